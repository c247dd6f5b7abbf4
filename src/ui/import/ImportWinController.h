#pragma once

#include "app/ImportStatement.h"
#include "app/LastImport.h"
#include "store/Backups.h"
#include "store/Result.h"
#include "ui/support/WindowSkeleton.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QProgressDialog;
class QPushButton;
class QTableView;

namespace ledgora::ui {

class ColumnMappingPanel;
class ImportPreviewModel;
class RulesDialog;

// File ▸ Import Statement…: a bank's CSV or OFX statement read into a preview of the records
// it would file, with the columns, the date order, the separators and the sign convention to
// correct, the rows the book holds already marked and left out (a check box includes one), the
// lines that could not be read listed with their numbers and why, and each expense row's
// category to correct in the row (one for all the others fills the rows that have none).
// The rules that give rows their category are edited in a dialog of their own, and each
// category corrected in a row becomes a rule when the rows are imported. Reading and filing
// show their progress (reading can be cancelled). Import files the checked rows in one step
// after an "import" snapshot; Undo Import (a button while the book has an import to undo, as
// Edit ▸ Undo Import) puts that snapshot back, after a confirmation.
class ImportWinController final : public QObject {
    Q_OBJECT
public:
    explicit ImportWinController(WindowServices services);
    ~ImportWinController() override;

    QMainWindow& window();
    bool isVisible() const;
    // Asks for a file, then shows it.
    void chooseFile();
    // Reads `path` and shows its preview; false (with the reason shown) when it cannot be read
    // or the reading was cancelled (which leaves the preview shown before).
    bool openFile(const QString& path);
    // Opens the rules dialog (window-modal); saving it reads the preview again.
    RulesDialog* editRules();
    // How long reading or filing runs before its progress window shows.
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }
    // Files the checked rows.
    bool importChecked();
    // Asks, then puts back the snapshot the book's last import took (UndoImport.h).
    void undoImport();
    // Puts it back without asking; false (with the reason shown) when it fails.
    bool undoImportNow();
    // Shows the outcome of an undo of the last import, made here or from the menu: the
    // statement read again, the button hidden; false (with the reason shown) when it failed.
    bool showUndoneImport(const LastImport& undone, const Result<Snapshot>& restored);
    const ImportPreview& preview() const { return preview_; }

    QTableView* table() const { return table_; }
    ImportPreviewModel* previewModel() const { return model_; }
    ColumnMappingPanel* mappingPanel() const { return mapping_; }
    QListWidget* unreadableList() const { return unreadable_; }
    QComboBox* dateOrderBox() const { return dateOrder_; }
    QCheckBox* decimalCommaBox() const { return decimalComma_; }
    QComboBox* thousandsBox() const { return thousands_; }
    QCheckBox* expensesPositiveBox() const { return expensesPositive_; }
    QComboBox* fallbackBox() const { return fallback_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* undoButton() const { return undo_; }
    QLabel* statusLabel() const { return status_; }

private:
    QMenu* buildWindow(ManagedWindow& window);
    void reread();
    void showPreview();
    // The controls set as the mapping of the preview says.
    void showMapping();
    // The mapping as the controls set it.
    ImportMapping chosenMapping() const;
    void updateButton();
    // The category of the others back to none, with the book's categories to choose from.
    void resetFallback();
    // The statement's rows, with a progress window that can cancel the reading.
    Result<ImportPreview> readStatement(const std::string& bytes, const QString& path,
                                        StatementOptions options);
    std::unique_ptr<QProgressDialog> progressWindow(const QString& text, bool cancellable);
    // The rows as filed: the check boxes and the categories chosen applied.
    ImportPreview chosenRows() const;
    // A rule (details → category) for each included row whose category was chosen in the
    // window and differs from the one found for it; rows without details teach nothing.
    std::vector<CategoryRule> correctedRules() const;

    QString path_;
    std::string bytes_;
    ImportPreview preview_;
    // The first line's fields, which name the columns.
    QStringList firstLine_;
    bool filling_ = false;
    QLabel* fileLabel_ = nullptr;
    ColumnMappingPanel* mapping_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    QCheckBox* decimalComma_ = nullptr;
    QComboBox* thousands_ = nullptr;
    QCheckBox* expensesPositive_ = nullptr;
    QComboBox* fallback_ = nullptr;
    ImportPreviewModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QListWidget* unreadable_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPointer<RulesDialog> rules_;
    int progressDelay_ = 400;
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
