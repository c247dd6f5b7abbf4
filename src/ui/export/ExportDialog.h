#pragma once

#include "model/PaymentData.h"

#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ledgora {
class KController;
}

namespace ledgora::ui {

// What File ▸ Export… offers: the month (or year) the list window shows, and the records its
// filter lets through when it has a list.
struct ExportScope {
    int year = 0;
    int month = 0;  // 0: the list window shows a whole year
    std::optional<RecordArray> filtered;
};

// File ▸ Export…: the month shown, its year, a range of months or the list window's filtered
// records, written as CSV or as an accounting journal to a file the user names. It opens on
// what it last wrote (the choice, the format, the range's months, the folder), kept in the
// defaults by each export; a choice this opening does not offer (the filtered records without
// a list window, the month while the list window shows a year) falls back to the month, else
// the year.
class ExportDialog final : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Month, Year, Range, Filtered };
    enum class Format { Csv, Journal };

    ExportDialog(KController& controller, ExportScope scope, QWidget* parent = nullptr);
    ~ExportDialog() override;

    void setChoice(Choice choice);
    Choice choice() const;
    void setFormat(Format format);
    // The range's first and last month.
    void setRange(int fromYear, int fromMonth, int toYear, int toMonth);
    // Asks for the file, then writes it; closes the dialog once written.
    void chooseFileAndExport();
    // The file the save dialog suggests: ledgora-YEAR.csv (or .journal) in the folder last
    // written to, or in the home folder when that is gone.
    QString suggestedPath() const;
    // Writes the chosen records to `path`; false with the reason, naming the file, shown.
    bool exportTo(const QString& path);

    QLabel* statusLabel() const { return status_; }
    QRadioButton* choiceButton(Choice choice) const;
    QComboBox* formatBox() const { return format_; }

private:
    // What the defaults say the last export wrote, as far as this opening offers it.
    void restoreLastChoice();
    void rememberChoice(const QString& path);

    KController& controller_;
    ExportScope scope_;
    QRadioButton* month_ = nullptr;
    QRadioButton* year_ = nullptr;
    QRadioButton* range_ = nullptr;
    QRadioButton* filtered_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* format_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
};

}  // namespace ledgora::ui
