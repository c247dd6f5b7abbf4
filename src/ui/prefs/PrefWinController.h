#pragma once

#include "app/WindowHost.h"
#include "store/PropertyList.h"
#include "ui/support/WindowSkeleton.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace ledgora::ui {

class NameListModel;

// The preferences window: the category list with its colours and the payway list, each
// edited with a converter so that every stored record follows on OK; and the general
// settings: the data folder (changed at once), the windows opened at start, the closing day,
// the Return key of the input window and the password. Everything but the data folder and the
// password waits for OK; Cancel and the close button drop it.
class PrefWinController final : public QObject, public PrefWindow {
    Q_OBJECT
public:
    enum class ListKind { Categories, Payways };
    // The items of the Return-key pop-up carry the stored values.
    enum ReturnKeyTag { ReturnSaves = 1, ReturnSavesAndShowsList = 2, ReturnDoesNothing = 3 };

    explicit PrefWinController(WindowServices services);
    ~PrefWinController() override;

    QMainWindow& window();
    bool isVisible() const;

    // --- PrefWindow ----------------------------------------------------------------------
    void showWindow() override;
    // On a first start: every close of the window then shows the input window.
    void setFirstSetting(bool firstSetting) override;
    bool firstSetting() const { return firstSetting_; }

    // --- The lists -----------------------------------------------------------------------
    // Reloads both lists from the settings dictionary (discarding their edits) and the data
    // folder field.
    void readListFromDefault();
    NameListModel& model(ListKind kind);
    QTableView& table(ListKind kind);
    // Appends an entry under a free name and starts editing its name.
    void addItem(ListKind kind);
    // Deletes the selected entry after asking for the entry that takes its records; the only
    // entry of a list is refused with a message.
    void deleteItems(ListKind kind);
    // Moves the selected entries one row up (-1) or down (+1).
    void moveSelection(ListKind kind, int step);
    void changeColor(int row, const QColor& color);

    // --- General settings and the buttons ------------------------------------------------
    // Sets the controls from the user defaults.
    void readGeneralFromDefault();
    void selectFolder();
    // Makes `path` the data folder at once; false (with an alert) when it could not be.
    bool changeDataFolder(const QString& path);
    void setPassword();
    // Confirms everything and closes; a failed conversion keeps the window and its edits.
    bool handleOK();
    void handleCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* buildWindow(ManagedWindow& window);
    QWidget* buildListTab(ListKind kind, QWidget* parent);
    QWidget* buildGeneralTab(QWidget* parent);
    void windowDidLoad();
    void windowWillClose();
    void changeLastDate();
    void nameRefused(ListKind kind, int problem);
    void selectRows(ListKind kind, const std::vector<std::size_t>& rows);
    std::vector<std::size_t> selectedRows(ListKind kind) const;
    void showMessage(const QString& text);
    void showErrors(const QString& title, const std::vector<std::string>& lines);
    KController& controller() const { return skeleton_.services().controller; }

    bool firstSetting_ = false;
    bool closingHandled_ = false;
    std::string loadedFolder_;  // the folder whose lists are being edited
    std::string incomeName_;
    PlistValue incomeColor_;

    QLabel* welcomeLabel_ = nullptr;
    QTabWidget* tableTab_ = nullptr;
    QLineEdit* dataPathTF_ = nullptr;
    QButtonGroup* windowCBMatrix_ = nullptr;
    QCheckBox* setLastDateCB_ = nullptr;
    QSpinBox* lastDateTF_ = nullptr;
    QComboBox* returnInputPp_ = nullptr;
    QTableView* categoryTable_ = nullptr;
    QTableView* paywayTable_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    NameListModel* categoryModel_ = nullptr;
    NameListModel* paywayModel_ = nullptr;
    // Last, so that the window goes before the parts its controls use.
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
