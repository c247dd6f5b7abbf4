#pragma once

#include "app/ImportStatement.h"
#include "ui/support/WindowSkeleton.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QTableWidget;

namespace ledgora::ui {

// File ▸ Import Statement…: a bank's CSV or OFX statement read into a preview of the records
// it would file, with the date order, the decimal comma and the sign convention to correct,
// the rows the book holds already marked and left out (a check box includes one), the lines
// that could not be read listed with their numbers and why, and a category chosen in the row
// (or one for all the others) for the rows that have none. Import files the checked rows in one
// step after an "import" snapshot; Undo Import (a button once the import is done) puts that
// snapshot back, after a confirmation.
class ImportWinController final : public QObject {
    Q_OBJECT
public:
    explicit ImportWinController(WindowServices services);
    ~ImportWinController() override;

    QMainWindow& window();
    bool isVisible() const;
    // Asks for a file, then shows it.
    void chooseFile();
    // Reads `path` and shows its preview; false (with the reason shown) when it cannot be read.
    bool openFile(const QString& path);
    // Files the checked rows.
    bool importChecked();
    // Asks, then puts back the snapshot the last import took.
    void undoImport();
    // Puts it back without asking; false (with the reason shown) when it fails.
    bool undoImportNow();
    const ImportPreview& preview() const { return preview_; }

    QTableWidget* table() const { return table_; }
    QListWidget* unreadableList() const { return unreadable_; }
    QComboBox* dateOrderBox() const { return dateOrder_; }
    QCheckBox* decimalCommaBox() const { return decimalComma_; }
    QCheckBox* expensesPositiveBox() const { return expensesPositive_; }
    QComboBox* fallbackBox() const { return fallback_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* undoButton() const { return undo_; }
    QLabel* statusLabel() const { return status_; }

private:
    QMenu* buildWindow(ManagedWindow& window);
    void reread();
    void showPreview();
    void updateButton();
    // The rows as filed: the check boxes and the categories chosen applied.
    ImportPreview chosenRows() const;
    // The category chosen for the row of `line` that has none, else the one for the others.
    int chosenCategory(int line, int fallback) const;

    QString path_;
    std::string bytes_;
    std::string layout_;
    ImportPreview preview_;
    bool filling_ = false;
    // The category chosen in the table for a row without one, by the row's line.
    std::map<int, int> chosenByLine_;
    QLabel* fileLabel_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    QCheckBox* decimalComma_ = nullptr;
    QCheckBox* expensesPositive_ = nullptr;
    QComboBox* fallback_ = nullptr;
    QTableWidget* table_ = nullptr;
    QListWidget* unreadable_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* undo_ = nullptr;
    // The snapshot the last import took, and how many records it filed.
    std::optional<std::uint64_t> undoSnapshot_;
    int undoCount_ = 0;
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
