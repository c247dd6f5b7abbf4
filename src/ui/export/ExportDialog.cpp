/*
 * Asks which records to export and in which format, then writes them to a file the user picks. The
 * constructor builds the widgets from the scope and then restores the last choices from the
 * defaults. The export button leads through chooseFileAndExport() to exportTo(), which gathers the
 * records, refuses the data folder, writes the file and remembers the choices, in that order. A
 * failure there puts its reason in the status label and leaves the dialog open.
 */
#include "ui/export/ExportDialog.h"

#include "app/Book.h"
#include "app/Export.h"
#include "app/KController.h"
#include "app/Search.h"
#include "store/AtomicFile.h"
#include "store/Config.h"
#include "ui/support/Texts.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <string_view>
#include <vector>

namespace ledgora::ui {

namespace {

// How the defaults name each choice and format.
constexpr std::array<std::pair<ExportDialog::Choice, std::string_view>, 4> kChoiceNames{{
    {ExportDialog::Choice::Month, "month"},
    {ExportDialog::Choice::Year, "year"},
    {ExportDialog::Choice::Range, "range"},
    {ExportDialog::Choice::Filtered, "filtered"},
}};
constexpr std::string_view kJournalName = "journal";
constexpr std::string_view kCsvName = "csv";

// A stored year × 100 + month as the first of that month; invalid outside the editors' range.
QDate storedMonth(std::int64_t value) {
    // 202403 splits into year 2024 and month 3. A value of 0 gives month 0, which makes no valid
    // date, so it comes back invalid just like a year outside 1970 to 2100.
    const QDate date(static_cast<int>(value / 100), static_cast<int>(value % 100), 1);
    return date.isValid() && date.year() >= 1970 && date.year() <= 2100 ? date : QDate();
}

// The inverse of storedMonth(): any day of March 2024 gives 202403.
std::int64_t monthValue(const QDate& date) {
    return std::int64_t{date.year()} * 100 + date.month();
}

}  // namespace

ExportDialog::ExportDialog(KController& controller, ExportScope scope, QWidget* parent)
    : QDialog(parent), controller_(controller), scope_(std::move(scope)) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(texts::ExportDialog::tr("Ledgora - Export"));
    auto* layout = new QVBoxLayout(this);
    auto* what = new QLabel(texts::ExportDialog::tr("Export:"), this);
    layout->addWidget(what);
    // 0 means that the scope has no month; the month choice is then disabled and the year becomes
    // the default.
    const int shownMonth = scope_.month;
    month_ = new QRadioButton(shownMonth ? texts::ExportDialog::tr("The &month shown (%1/%2)")
                                               .arg(scope_.year)
                                               .arg(shownMonth, 2, 10, QLatin1Char('0'))
                                         : texts::ExportDialog::tr("The &month shown"),
                              this);
    month_->setEnabled(shownMonth != 0);
    year_ = new QRadioButton(texts::ExportDialog::tr("The &year %1").arg(scope_.year), this);
    range_ = new QRadioButton(texts::ExportDialog::tr("A &range of months:"), this);
    // With a month shown, both ends of the range start on it; without one, the range starts as
    // January to December of the scope's year.
    const QDate first(scope_.year, shownMonth ? shownMonth : 1, 1);
    from_ = new QDateEdit(first, this);
    to_ = new QDateEdit(QDate(scope_.year, shownMonth ? shownMonth : 12, 1), this);
    for (QDateEdit* edit : {from_, to_}) {
        edit->setDisplayFormat(QStringLiteral("yyyy/MM"));
        edit->setDateRange(QDate(1970, 1, 1), QDate(2100, 12, 31));
        edit->setEnabled(false);
    }
    from_->setAccessibleName(texts::ExportDialog::tr("First month"));
    to_->setAccessibleName(texts::ExportDialog::tr("Last month"));
    // A missing list counts as 0 and disables the choice, while a list that is present but empty
    // also shows 0 and can still be chosen.
    const int filteredCount = scope_.filtered ? static_cast<int>(scope_.filtered->size()) : 0;
    filtered_ = new QRadioButton(
        texts::ExportDialog::tr("The list window's &filtered records (%n)", nullptr, filteredCount),
        this);
    filtered_->setEnabled(scope_.filtered.has_value());
    layout->addWidget(month_);
    layout->addWidget(year_);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(range_);
    rangeRow->addWidget(from_);
    rangeRow->addWidget(new QLabel(texts::ExportDialog::tr("to"), this));
    rangeRow->addWidget(to_);
    rangeRow->addStretch(1);
    layout->addLayout(rangeRow);
    layout->addWidget(filtered_);
    (shownMonth ? month_ : year_)->setChecked(true);
    // Connected before restoreLastChoice() runs at the end, so that restoring the range choice
    // enables the two editors as well.
    connect(range_, &QRadioButton::toggled, this, [this](bool on) {
        from_->setEnabled(on);
        to_->setEnabled(on);
    });

    auto* form = new QFormLayout;
    format_ = new QComboBox(this);
    // Each entry carries its Format as item data, and the format is set and read through that
    // data, so nothing depends on the order of the entries.
    format_->addItem(texts::ExportDialog::tr("CSV (UTF-8)"), int(Format::Csv));
    format_->addItem(texts::ExportDialog::tr("Accounting journal (ledger, hledger)"),
                     int(Format::Journal));
    auto* formatLabel = new QLabel(texts::ExportDialog::tr("F&ormat:"), this);
    formatLabel->setBuddy(format_);
    form->addRow(formatLabel, format_);
    layout->addLayout(form);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    export_ =
        buttons->addButton(texts::ExportDialog::tr("&Export..."), QDialogButtonBox::AcceptRole);
    export_->setDefault(true);
    layout->addWidget(buttons);
    // Accepting is the file dialog's success, not the button's.
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    connect(export_, &QPushButton::clicked, this, &ExportDialog::chooseFileAndExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    restoreLastChoice();
}

// A stored name that matches no entry of kChoiceNames leaves the button checked that the
// constructor chose.
void ExportDialog::restoreLastChoice() {
    const UserDefaults& defaults = controller_.defaults();
    const std::string choice = stringSetting(defaults, Setting::ExportChoice);
    for (const auto& [which, name] : kChoiceNames) {
        if (name == choice) {
            // The remembered choice may not be on offer this time: "filtered" without a filtered
            // list falls back to the month, and without a month to the year.
            QRadioButton* button = choiceButton(which);
            (button->isEnabled() ? button : month_->isEnabled() ? month_ : year_)->setChecked(true);
        }
    }
    // Any stored text other than kJournalName gives CSV.
    setFormat(stringSetting(defaults, Setting::ExportFormat) == kJournalName ? Format::Journal
                                                                             : Format::Csv);
    const QDate from = storedMonth(integerSetting(defaults, Setting::ExportRangeFrom));
    const QDate to = storedMonth(integerSetting(defaults, Setting::ExportRangeTo));
    // Both ends are taken or neither, so that a stored month is not paired with a default one.
    if (from.isValid() && to.isValid()) {
        from_->setDate(from);
        to_->setDate(to);
    }
}

// exportTo() calls this only after the file is written, so a cancelled or failed export changes no
// setting.
void ExportDialog::rememberChoice(const QString& path) {
    UserDefaults& defaults = controller_.defaults();
    const Choice chosen = choice();
    for (const auto& [which, name] : kChoiceNames) {
        if (which == chosen) {
            setSetting(defaults, Setting::ExportChoice, PlistValue(std::string(name)));
        }
    }
    const bool journal = format_->currentData().toInt() == int(Format::Journal);
    setSetting(defaults, Setting::ExportFormat,
               PlistValue(std::string(journal ? kJournalName : kCsvName)));
    // The range is stored whatever the choice was, and as the editors show it, even with the later
    // month first; exportTo() puts the ends in order at each export.
    setSetting(defaults, Setting::ExportRangeFrom, PlistValue(monthValue(from_->date())));
    setSetting(defaults, Setting::ExportRangeTo, PlistValue(monthValue(to_->date())));
    setSetting(defaults, Setting::ExportFolder,
               PlistValue(QFileInfo(path).absolutePath().toStdString()));
}

QString ExportDialog::suggestedPath() const {
    const bool csv = format_->currentData().toInt() == int(Format::Csv);
    const QString name = QStringLiteral("ledgora-%1.%2")
                             .arg(scope_.year)
                             .arg(csv ? QStringLiteral("csv") : QStringLiteral("journal"));
    const QString folder =
        QString::fromStdString(stringSetting(controller_.defaults(), Setting::ExportFolder));
    // An empty name would make QDir stand for the current directory and a relative one would
    // depend on it; both, like a folder that no longer exists, give way to the home folder.
    const QDir last(folder);
    return (!folder.isEmpty() && last.isAbsolute() && last.exists() ? last : QDir::home())
        .filePath(name);
}

ExportDialog::~ExportDialog() = default;

QRadioButton* ExportDialog::choiceButton(Choice choice) const {
    switch (choice) {
        case Choice::Month:
            return month_;
        case Choice::Year:
            return year_;
        case Choice::Range:
            return range_;
        case Choice::Filtered:
            return filtered_;
    }
    return year_;
}

// Radio buttons with the same parent exclude each other, so checking one unchecks the rest. This
// includes range_, which sits in a layout row of its own but has the dialog as its parent.
void ExportDialog::setChoice(Choice choice) {
    choiceButton(choice)->setChecked(true);
}

// Year is the answer whenever none of the other three buttons is checked.
ExportDialog::Choice ExportDialog::choice() const {
    return month_->isChecked()      ? Choice::Month
           : range_->isChecked()    ? Choice::Range
           : filtered_->isChecked() ? Choice::Filtered
                                    : Choice::Year;
}

void ExportDialog::setFormat(Format format) {
    format_->setCurrentIndex(format_->findData(int(format)));
}

// Sets the dates only; exportTo() ignores them unless the Range choice is checked too.
void ExportDialog::setRange(int fromYear, int fromMonth, int toYear, int toMonth) {
    from_->setDate(QDate(fromYear, fromMonth, 1));
    to_->setDate(QDate(toYear, toMonth, 1));
}

void ExportDialog::chooseFileAndExport() {
    const bool csv = format_->currentData().toInt() == int(Format::Csv);
    const QString path = QFileDialog::getSaveFileName(
        this, texts::ExportDialog::tr("Export"), suggestedPath(),
        csv ? texts::ExportDialog::tr("CSV files (*.csv);;All files (*)")
            : texts::ExportDialog::tr("Journals (*.journal *.ledger *.txt);;All files (*)"));
    // An empty path means that the file dialog was cancelled; this dialog then stays open, as it
    // does after a failed export.
    if (!path.isEmpty() && exportTo(path)) {
        accept();
    }
}

// Exports the current choice to `path` without asking anything, and returns true only once the
// file is written.
bool ExportDialog::exportTo(const QString& path) {
    RecordArray records;
    const Choice chosen = choice();
    if (chosen == Choice::Filtered) {
        // These records come from the scope as they are, with no new search of the book.
        records = scope_.filtered.value_or(RecordArray{});
    } else {
        // The bounds start as the whole of the scope's year, which is what the Year choice uses;
        // Month and Range overwrite them. Month needs a scope month other than 0.
        SearchQuery query;
        int fromYear = scope_.year;
        int fromMonth = 1;
        int toYear = scope_.year;
        int toMonth = 12;
        if (chosen == Choice::Month) {
            fromMonth = toMonth = scope_.month;
        } else if (chosen == Choice::Range) {
            QDate first = from_->date();
            QDate last = to_->date();
            // The ends may be entered either way round: 2024/05 to 2024/02 is exported as 1
            // February to 31 May. The days held by the editors do not count, since the query runs
            // from the first of one month to the end of the other.
            if (last < first) {
                std::swap(first, last);
            }
            fromYear = first.year();
            fromMonth = first.month();
            toYear = last.year();
            toMonth = last.month();
        }
        query.from = CivilDate{fromYear, fromMonth, 1};
        query.to = CivilDate{toYear, toMonth, daysInMonth(toYear, toMonth)};
        SearchResult found = searchBook(controller_.book(), query);
        // One unreadable item stops the whole export, as the file would otherwise lack records
        // without saying so. The message names the first one only.
        if (!found.unreadable.empty()) {
            status_->setText(texts::ExportDialog::tr("Nothing was exported: %1 cannot be read.")
                                 .arg(QString::fromStdString(found.unreadable.front())));
            return false;
        }
        records = std::move(found.records);
    }
    // Never into the data folder, where a file of that name would be read as the book's.
    const QFileInfo target(path);
    // Canonical paths have symbolic links and ".." resolved, so the data folder is recognised when
    // it is reached by another route.
    if (QDir(target.absolutePath()).canonicalPath() ==
        QDir(QString::fromStdString(controller_.book().folder())).canonicalPath()) {
        status_->setText(
            texts::ExportDialog::tr("%1 is in the data folder; choose another folder.").arg(path));
        return false;
    }
    const ExportLists lists{controller_.categoryList(), controller_.paywayList()};
    const std::string text = format_->currentData().toInt() == int(Format::Csv)
                                 ? exportCsv(records, lists)
                                 : exportJournal(records, lists);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (Status written = writeFileAtomically(target.absoluteFilePath().toStdString(), bytes);
        !written) {
        // Both texts go in with a single arg() call; with chained calls, a "%2" inside the path
        // would be replaced by the error message.
        status_->setText(texts::ExportDialog::tr("%1 cannot be written: %2")
                             .arg(path, QString::fromStdString(written.error().message)));
        return false;
    }
    rememberChoice(path);
    status_->setText(texts::ExportDialog::tr("%n record(s) exported to %1.", nullptr,
                                             static_cast<int>(records.size()))
                         .arg(path));
    return true;
}

}  // namespace ledgora::ui
