/*
 * Runs the import window: a statement is read into preview_, shown through the mapping controls
 * and the table, and filed into the book. openFile reads a file and keeps its bytes; a changed
 * control leads to reread, which parses those bytes again with the mapping shown. importChecked
 * files the checked rows, remembers the mapping and the rules learned, and opens the file again.
 * filling_ marks the times when code, not the user, sets the controls. Messages go to status_
 * last, because showPreview ends in updateButton, which rewrites it.
 */
#include "ui/import/ImportWinController.h"

#include "app/Book.h"
#include "app/KController.h"
#include "store/AtomicFile.h"
#include "store/UserDefaults.h"
#include "ui/import/ColumnMappingPanel.h"
#include "ui/import/ImportPreviewModel.h"
#include "ui/import/RulesDialog.h"
#include "ui/import/UndoImport.h"
#include "ui/import/UnreadableText.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/PopUpCellDelegate.h"
#include "ui/support/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

// The fields of a CSV statement's first line, which name its columns. Only the beginning of
// the text is split: a long statement is not split twice for one line.
QStringList firstLineOf(const std::string& bytes, const ImportPreview& preview) {
    // Text that cannot be decoded gives no fields, and the columns then have no names to show.
    auto decoded = decodeStatementText(bytes, preview.encoding);
    if (!decoded) {
        return {};
    }
    std::string_view text = decoded->text;
    constexpr std::size_t kBeginning = 64 * 1024;
    if (text.size() > kBeginning) {
        // The cut falls after the last line break at or before position 65,536: with a break at
        // 65,000, the first 65,001 bytes are kept. Without any break there the whole text is
        // parsed, so a line is not cut in the middle.
        if (const std::size_t end = text.rfind('\n', kBeginning); end != std::string_view::npos) {
            text = text.substr(0, end + 1);
        }
    }
    const CsvTable table = parseCsv(text, preview.delimiter);
    QStringList fields;
    if (!table.rows.empty()) {
        for (const std::string& field : table.rows.front().fields) {
            fields.append(QString::fromStdString(field));
        }
    }
    return fields;
}

}  // namespace

// The widget members are filled by buildWindow, which the skeleton gets here as a callback.
// Methods that may run before the window exists therefore call window() first or test a pointer.
ImportWinController::ImportWinController(WindowServices services)
    : skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("ImportWindow"),
                            .size = QSize(1040, 640),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = {},
                            .shouldClose = {},
                            .willClose = {},
                            .commands = {}}) {}

ImportWinController::~ImportWinController() = default;

QMainWindow& ImportWinController::window() {
    return skeleton_.window();
}

bool ImportWinController::isVisible() const {
    return skeleton_.isVisible();
}

// Creates the widgets first and connects them last, so that the signals of the first fill reach no
// handler. No menu is made, hence the null result.
QMenu* ImportWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::ImportWindow::tr("Ledgora - Import Statement"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    fileLabel_ = new QLabel(central);
    fileLabel_->setWordWrap(true);
    layout->addWidget(fileLabel_);
    mapping_ = new ColumnMappingPanel(central);
    layout->addWidget(mapping_);
    auto* options = new QHBoxLayout;
    auto* orderLabel = new QLabel(texts::ImportWindow::tr("&Date order:"), central);
    dateOrder_ = new QComboBox(central);
    dateOrder_->addItem(texts::ImportWindow::tr("year/month/day"), int(DateOrder::YMD));
    dateOrder_->addItem(texts::ImportWindow::tr("day/month/year"), int(DateOrder::DMY));
    dateOrder_->addItem(texts::ImportWindow::tr("month/day/year"), int(DateOrder::MDY));
    orderLabel->setBuddy(dateOrder_);
    decimalComma_ = new QCheckBox(texts::ImportWindow::tr("Decimal &comma"), central);
    auto* thousandsLabel = new QLabel(texts::ImportWindow::tr("Thousa&nds:"), central);
    thousands_ = new QComboBox(central);
    // The entry's data is the character's code, 0 for no separator; chosenMapping turns it back
    // into a char.
    thousands_->addItem(texts::ImportWindow::tr("1,000 (comma)"), int(','));
    thousands_->addItem(texts::ImportWindow::tr("1.000 (point)"), int('.'));
    thousands_->addItem(texts::ImportWindow::tr("(none)"), 0);
    thousands_->setToolTip(
        texts::ImportWindow::tr("The thousands separator; spaces and apostrophes between "
                                "digits are always passed over"));
    thousandsLabel->setBuddy(thousands_);
    expensesPositive_ =
        new QCheckBox(texts::ImportWindow::tr("E&xpenses are positive amounts"), central);
    auto* fallbackLabel = new QLabel(texts::ImportWindow::tr("Category of the &others:"), central);
    fallback_ = new QComboBox(central);
    fallbackLabel->setBuddy(fallback_);
    options->addWidget(orderLabel);
    options->addWidget(dateOrder_);
    options->addWidget(decimalComma_);
    options->addWidget(thousandsLabel);
    options->addWidget(thousands_);
    options->addWidget(expensesPositive_);
    options->addStretch(1);
    options->addWidget(fallbackLabel);
    options->addWidget(fallback_);
    layout->addLayout(options);

    auto* split = new QSplitter(Qt::Vertical, central);
    model_ = new ImportPreviewModel(this);
    table_ = new QTableView(split);
    table_->setModel(model_);
    // The delegate is set to store the name, which is what the model's setData looks up for this
    // column.
    table_->setItemDelegateForColumn(
        ImportPreviewModel::CategoryColumn,
        new PopUpCellDelegate([this] { return model_->expenseNames(); },
                              PopUpCellDelegate::Stores::Name, table_));
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Rows of one height, columns of fixed widths: a statement of many thousands of rows is
    // shown without measuring each.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The line above sets all sections, so the exception for the details must follow it. The model
    // has to be set by then, as its columns are the sections named here.
    table_->horizontalHeader()->setSectionResizeMode(ImportPreviewModel::DetailsColumn,
                                                     QHeaderView::Stretch);
    table_->setAccessibleName(texts::ImportWindow::tr("Records to import"));
    table_->horizontalHeader()->setAccessibleName(texts::ImportWindow::tr("Record columns"));
    unreadable_ = new QListWidget(split);
    unreadable_->setAccessibleName(texts::ImportWindow::tr("Lines that cannot be read"));
    unreadable_->setUniformItemSizes(true);
    split->addWidget(table_);
    split->addWidget(unreadable_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(central);
    status_->setWordWrap(true);
    auto* rules = new QPushButton(texts::ImportWindow::tr("Ru&les..."), central);
    rules->setToolTip(texts::ImportWindow::tr("The rules that give rows their category"));
    auto* other = new QPushButton(texts::ImportWindow::tr("O&pen Other File..."), central);
    import_ = new QPushButton(central);
    import_->setDefault(true);
    undo_ = new QPushButton(texts::ImportWindow::tr("&Undo Import"), central);
    // An import from an earlier session can be undone too, if the controller still knows of one.
    undo_->setVisible(skeleton_.services().controller.lastImport().has_value());
    bottom->addWidget(status_, 1);
    bottom->addWidget(undo_);
    bottom->addWidget(rules);
    bottom->addWidget(other);
    bottom->addWidget(import_);
    layout->addLayout(bottom);
    window.setCentralWidget(central);

    connect(mapping_, &ColumnMappingPanel::changed, this, [this] {
        if (!filling_) {
            // Entries are labelled differently with and without a header, so they are rebuilt when
            // the check box departs from the mapping in use. setColumns keeps the chosen column
            // numbers, which reread then picks up.
            if (mapping_->headerBox()->isChecked() != preview_.mapping.hasHeader) {
                mapping_->setColumns(firstLine_, mapping_->headerBox()->isChecked());
            }
            reread();
        }
    });
    connect(dateOrder_, &QComboBox::currentIndexChanged, this, [this] { reread(); });
    connect(decimalComma_, &QCheckBox::toggled, this, [this](bool comma) {
        // Thousands are grouped with the other mark.
        if (!filling_ && thousands_->currentData().toInt() != 0) {
            filling_ = true;
            thousands_->setCurrentIndex(thousands_->findData(int(comma ? '.' : ',')));
            filling_ = false;
        }
        reread();
    });
    connect(thousands_, &QComboBox::currentIndexChanged, this, [this] {
        // One mark cannot be both: the decimal point takes the other.
        const int mark = thousands_->currentData().toInt();
        // Choosing "," while the decimal comma is on switches it off; choosing "." while it is off
        // switches it on. "(none)" has the value 0 and matches neither mark.
        if (!filling_ && mark == int(decimalComma_->isChecked() ? ',' : '.')) {
            filling_ = true;
            decimalComma_->setChecked(mark == '.');
            filling_ = false;
        }
        reread();
    });
    connect(expensesPositive_, &QCheckBox::toggled, this, [this] { reread(); });
    // A new fallback needs no new reading: the model works out the categories again, and its
    // choicesChanged brings the button up to date.
    connect(fallback_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) {
            model_->setFallback(fallback_->currentData().toInt());
        }
    });
    connect(model_, &ImportPreviewModel::choicesChanged, this, [this] {
        if (!filling_) {
            updateButton();
        }
    });
    connect(rules, &QPushButton::clicked, this, [this] { editRules(); });
    connect(other, &QPushButton::clicked, this, &ImportWinController::chooseFile);
    connect(import_, &QPushButton::clicked, this, &ImportWinController::importChecked);
    connect(undo_, &QPushButton::clicked, this, &ImportWinController::undoImport);
    return nullptr;
}

void ImportWinController::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(
        &window(), texts::ImportWindow::tr("Import Statement"), QString(),
        texts::ImportWindow::tr("Statements (*.csv *.txt *.ofx *.qfx);;All files (*)"));
    if (!path.isEmpty()) {
        openFile(path);
    }
}

// Returns true only when the statement was read. A file that cannot be opened or understood still
// becomes the current one, with an empty preview and the reason shown; a cancelled reading leaves
// the current one in place.
bool ImportWinController::openFile(const QString& path) {
    // Called for its effect: the widgets used below must exist.
    window();
    const FileContents contents = readWholeFile(path.toStdString());
    if (contents.failure) {
        // Choices are keyed by line number alone and would land on unrelated rows of another file.
        // Opening the same path again keeps them.
        if (path != path_) {
            model_->forgetChoices();
        }
        path_ = path;
        preview_ = {};
        bytes_.clear();
        firstLine_.clear();
        fileLabel_->setText(path);
        resetFallback();
        showMapping();
        showPreview();
        // Set after showPreview, which would overwrite the reason.
        status_->setText(QString::fromStdString(contents.failure->error.describe()));
        skeleton_.show();
        return false;
    }
    skeleton_.show();
    std::string bytes(contents.bytes.begin(), contents.bytes.end());
    // Default options are passed, so that nothing set in the controls for the file before carries
    // over. The members are still untouched here, which is what lets a cancelled reading return
    // without undoing anything.
    auto read = readStatement(bytes, path, {});
    if (!read && read.error().cancelled()) {
        // What was shown stays, the file is not taken.
        status_->setText(
            texts::ImportWindow::tr("Reading %1 was cancelled.").arg(QFileInfo(path).fileName()));
        return false;
    }
    if (path != path_) {
        model_->forgetChoices();
    }
    path_ = path;
    bytes_ = std::move(bytes);
    // The category of the others was picked for the rows shown before, so each opening starts
    // again at "(choose)".
    resetFallback();
    preview_ = read ? std::move(*read) : ImportPreview{};
    // An encoding of "OFX" marks a statement that has no CSV columns: it gets no first line, and
    // the mapping controls are disabled.
    const bool csv = read && preview_.encoding != "OFX";
    firstLine_ = csv ? firstLineOf(bytes_, preview_) : QStringList();
    showMapping();
    for (QWidget* w : std::initializer_list<QWidget*>{mapping_, dateOrder_, decimalComma_,
                                                      thousands_, expensesPositive_}) {
        w->setEnabled(csv);
    }
    fileLabel_->setText(read ? texts::ImportWindow::tr("%1 (read as %2)")
                                   .arg(path, QString::fromStdString(preview_.encoding))
                             : path);
    showPreview();
    if (!read) {
        status_->setText(QString::fromStdString(read.error().message));
    }
    return read.ok();
}

// Fills the pop-up with the expense categories and sets the model back to -1. filling_ is on
// because clear() and addItem() change the current index, which would otherwise reach the
// handlers.
void ImportWinController::resetFallback() {
    filling_ = true;
    fallback_->clear();
    fallback_->addItem(texts::ImportWindow::tr("(choose)"), -1);
    const QStringList categories = categoryNames(skeleton_.services().controller);
    // The last name, income, is left out: five names give the entries 0 to 3. The data is the
    // category's number, the same numbering the model uses.
    for (int i = 0; i + 1 < categories.size(); ++i) {
        fallback_->addItem(categories[i], i);
    }
    model_->setFallback(-1);
    filling_ = false;
}

// Makes the dialog for both long tasks. The caller owns it, and destroying it is what takes it off
// the screen.
std::unique_ptr<QProgressDialog> ImportWinController::progressWindow(const QString& text,
                                                                     bool cancellable) {
    auto progress = std::make_unique<QProgressDialog>(
        text, cancellable ? texts::ImportWindow::tr("Cancel") : QString(), 0, 100, &window());
    progress->setObjectName(QStringLiteral("importProgress"));
    progress->setWindowTitle(texts::ImportWindow::tr("Ledgora - Import Statement"));
    if (cancellable) {
        // Reading runs here, between the window's events, so that Cancel can be clicked: no
        // other window may change the book or end the app meanwhile.
        progress->setWindowModality(Qt::ApplicationModal);
    } else {
        // Filing is not modal, so that showing the progress handles no events of its own:
        // importChecked lets it paint and nothing else.
        progress->setCancelButton(nullptr);
    }
    // A task that is done sooner than this shows no dialog at all.
    progress->setMinimumDuration(progressDelay_);
    // Reaching the maximum neither hides nor resets the dialog, so it stays until its owner drops
    // it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    return progress;
}

// Parses `bytes` against the book and the defaults, with a progress window that can be cancelled.
// The callback refers to locals of this method, so it must not be called after previewStatement
// has returned.
Result<ImportPreview> ImportWinController::readStatement(const std::string& bytes,
                                                         const QString& path,
                                                         StatementOptions options) {
    std::unique_ptr<QProgressDialog> progress;
    options.progress = [&](std::size_t done, std::size_t total) {
        // The window is made at the first report, so a reading that reports nothing makes none.
        if (!progress) {
            progress = progressWindow(
                texts::ImportWindow::tr("Reading %1…").arg(QFileInfo(path).fileName()), true);
        }
        // Byte counts are scaled to thousandths, which fit an int whatever the size: 3 of 8 gives
        // 375. A total of 0 gives 0 instead of a division by zero.
        const auto scale = [total](std::size_t n) {
            return total == 0 ? 0
                              : static_cast<int>(std::min<std::size_t>(n, total) * 1000 / total);
        };
        progress->setMaximum(1000);
        progress->setValue(scale(done));
        // Returning false tells the reader to stop; both callers tell that outcome from other
        // errors by cancelled().
        return !progress->wasCanceled();
    };
    return previewStatement(bytes, skeleton_.services().controller.book(),
                            skeleton_.services().defaults, options);
}

// Sets the controls from preview_.mapping. setColumns comes before showMapping because it makes
// the entries the latter selects. filling_ keeps the controls from starting a reread, which would
// read them while only half are set.
void ImportWinController::showMapping() {
    filling_ = true;
    const ImportMapping& mapping = preview_.mapping;
    mapping_->setColumns(firstLine_, mapping.hasHeader);
    mapping_->showMapping(mapping);
    dateOrder_->setCurrentIndex(dateOrder_->findData(int(mapping.dateOrder)));
    decimalComma_->setChecked(mapping.decimalSeparator == ',');
    thousands_->setCurrentIndex(std::max(0, thousands_->findData(int(mapping.thousandsSeparator))));
    // The check box states the opposite of the field, here and in chosenMapping.
    expensesPositive_->setChecked(!mapping.incomePositive);
    filling_ = false;
}

// Starts from the preview's mapping, so whatever in it has no control here is carried along
// unchanged.
ImportMapping ImportWinController::chosenMapping() const {
    ImportMapping mapping = mapping_->applyTo(preview_.mapping);
    mapping.dateOrder = static_cast<DateOrder>(dateOrder_->currentData().toInt());
    mapping.decimalSeparator = decimalComma_->isChecked() ? ',' : '.';
    mapping.thousandsSeparator = static_cast<char>(thousands_->currentData().toInt());
    mapping.incomePositive = !expensesPositive_->isChecked();
    return mapping;
}

// Parses the kept bytes, not the file on disk, so a change made to the file meanwhile shows only
// after openFile. With no bytes there is nothing to read.
void ImportWinController::reread() {
    if (filling_ || bytes_.empty()) {
        return;
    }
    StatementOptions options;
    // The encoding and delimiter of the current preview are passed back along with the controls'
    // mapping. An OFX statement gets default options, as its mapping controls are disabled.
    if (preview_.encoding != "OFX") {
        options.encoding = preview_.encoding;
        options.delimiter = preview_.delimiter;
        options.mapping = chosenMapping();
    }
    auto read = readStatement(bytes_, path_, options);
    if (!read && read.error().cancelled()) {
        // The preview stays as it was, and so do the controls that read it.
        showMapping();
        status_->setText(texts::ImportWindow::tr("Reading the statement again was cancelled."));
        return;
    }
    // After an error that is no cancellation the old rows stay on show, with the error's text as
    // the status.
    if (read) {
        preview_ = std::move(*read);
    }
    showPreview();
    if (!read) {
        status_->setText(QString::fromStdString(read.error().message));
    }
}

// Fills the table and the list of unreadable lines from preview_, then brings the button and the
// status up to date.
void ImportWinController::showPreview() {
    if (!table_) {
        return;
    }
    // The earlier value is put back instead of false, so that a call made while the controls are
    // being filled does not end that state.
    const bool wasFilling = filling_;
    filling_ = true;
    model_->setRows(preview_.rows, categoryNames(skeleton_.services().controller));
    // Brings the model in line with the pop-up; an unchanged value does nothing.
    model_->setFallback(fallback_->currentData().toInt());
    // Widths from the header and a typical cell, not from measuring every row.
    const QFontMetrics metrics(table_->font());
    // The wider of header and sample counts, plus 36 pixels of room: 40 and 70 give 106. The
    // details column is not fitted, because it stretches.
    const auto fit = [&](int column, const QString& sample) {
        const int header = table_->horizontalHeader()->fontMetrics().horizontalAdvance(
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        table_->setColumnWidth(column,
                               std::max(header, metrics.horizontalAdvance(sample)) + 3 * 12);
    };
    QString widestCategory;
    for (const QString& name : categoryNames(skeleton_.services().controller)) {
        if (metrics.horizontalAdvance(name) > metrics.horizontalAdvance(widestCategory)) {
            widestCategory = name;
        }
    }
    fit(ImportPreviewModel::LineColumn, QStringLiteral("00000"));
    fit(ImportPreviewModel::DateColumn, QStringLiteral("0000/00/00"));
    fit(ImportPreviewModel::CategoryColumn, widestCategory);
    fit(ImportPreviewModel::AmountColumn, QStringLiteral("-0,000,000.00"));
    fit(ImportPreviewModel::StatusColumn, texts::ImportWindow::tr("Needs a category"));
    unreadable_->clear();
    unreadable_->setVisible(!preview_.unreadable.empty());
    for (const UnreadableLine& bad : preview_.unreadable) {
        unreadable_->addItem(texts::ImportWindow::tr("Line %1 cannot be read: %2")
                                 .arg(bad.line)
                                 .arg(unreadableReasonText(bad)));
    }
    filling_ = wasFilling;
    // setRows emits no choicesChanged, so the count of checked rows has to be renewed here.
    updateButton();
}

// A copy of the preview as the user left it: the model's rows with their check marks, and each
// row's category replaced by the effective one. preview_ itself is not changed.
ImportPreview ImportWinController::chosenRows() const {
    ImportPreview chosen = preview_;
    if (!model_) {
        return chosen;
    }
    chosen.rows = model_->rows();
    for (ImportRow& row : chosen.rows) {
        row.category = model_->categoryOf(row);
    }
    return chosen;
}

// Collects a rule for each checked expense row whose category was chosen by hand and differs from
// the one it came with. Rows filled by the fallback have no choice of their own and teach nothing.
// The model's rows are read, not those of chosenRows, where the row's own category is already
// overwritten.
std::vector<CategoryRule> ImportWinController::correctedRules() const {
    const QStringList categories = categoryNames(skeleton_.services().controller);
    std::vector<CategoryRule> rules;
    for (const ImportRow& row : model_->rows()) {
        const int chosen = model_->choiceOf(row.line);
        // Choosing the category the row already had is no correction, and blank details give a
        // rule nothing to match.
        if (!row.include || row.income || chosen < 0 || chosen == row.category ||
            chosen >= categories.size() ||
            QString::fromStdString(row.details).trimmed().isEmpty()) {
            continue;
        }
        const CategoryRule rule{learnedRuleText(row.details), categories[chosen].toStdString()};
        // Several rows can lead to the same rule; it is kept once, at the place of the first.
        if (std::find(rules.begin(), rules.end(), rule) == rules.end()) {
            rules.push_back(rule);
        }
    }
    return rules;
}

// Only checked rows count: with 12 checked and 2 of them lacking a category the button reads 12
// but is disabled until the 2 are settled or unchecked. The status names missing categories before
// unreadable lines, and is cleared when there is neither.
void ImportWinController::updateButton() {
    int count = 0;
    int missing = 0;
    for (const ImportRow& row : model_->rows()) {
        if (row.include) {
            ++count;
            missing += model_->categoryOf(row) < 0 ? 1 : 0;
        }
    }
    import_->setText(texts::ImportWindow::tr("&Import %n Record(s)", nullptr, count));
    import_->setEnabled(count > 0 && missing == 0);
    if (missing > 0) {
        status_->setText(
            texts::ImportWindow::tr("%n row(s) need a category: choose one in the row or "
                                    "the category of the others, or uncheck them.",
                                    nullptr, missing));
    } else if (!preview_.unreadable.empty()) {
        status_->setText(
            texts::ImportWindow::tr("The lines listed below cannot be read and are "
                                    "not imported."));
    } else {
        status_->clear();
    }
}

// Opens the rules dialog, or raises the one already open, so that two copies are not edited side
// by side. open() returns at once; the outcome arrives through accepted.
RulesDialog* ImportWinController::editRules() {
    if (rules_) {
        rules_->raise();
        return rules_;
    }
    const QStringList categories = categoryNames(skeleton_.services().controller);
    rules_ = new RulesDialog(categoryRules(skeleton_.services().defaults),
                             categories.mid(0, std::max<qsizetype>(0, categories.size() - 1)),
                             &window());
    rules_->setAttribute(Qt::WA_DeleteOnClose);
    connect(rules_, &QDialog::accepted, this, [this] {
        // Stored before reread, which hands the defaults to the parser and so gives the rows the
        // new rules.
        storeCategoryRules(skeleton_.services().defaults, rules_->rules());
        reread();
    });
    rules_->open();
    return rules_;
}

// Files the checked rows and returns true once they are in the book. If filing fails, the preview,
// the choices and the rules stay as they were, and the status tells why.
bool ImportWinController::importChecked() {
    const ImportPreview chosen = chosenRows();
    // The same conditions disable the button, but they are tested again here for a call that does
    // not come from it.
    if (chosen.uncategorised() > 0 || chosen.included() == 0) {
        return false;
    }
    // Taken before filing, because openFile below replaces the model's rows from which the
    // corrections are read.
    const std::vector<CategoryRule> learned = correctedRules();
    const RecordArray records = recordsToFile(chosen);
    std::unique_ptr<QProgressDialog> progress;
    KController& controller = skeleton_.services().controller;
    const auto filed = controller.importRecords(records, [&](std::size_t done, std::size_t total) {
        if (!progress) {
            progress = progressWindow(texts::ImportWindow::tr("Filing %n record(s)…", nullptr,
                                                              static_cast<int>(records.size())),
                                      false);
        }
        // The total is capped so that it fits an int.
        progress->setMaximum(static_cast<int>(std::min<std::size_t>(total, 1'000'000)));
        progress->setValue(static_cast<int>(std::min(done, total)));
        // Events are handled only once the dialog is on screen; a quick import handles none here.
        if (progress->isVisible()) {
            // The months are being written: the window paints, but no click, script call or
            // timer may reach the book before they are all in place.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::ExcludeSocketNotifiers |
                                            QEventLoop::X11ExcludeTimers);
        }
    });
    progress.reset();
    if (!filed) {
        status_->setText(QString::fromStdString(filed.error().describe()));
        return false;
    }
    UserDefaults& defaults = skeleton_.services().defaults;
    rememberMapping(defaults, preview_.layout, preview_.mapping);
    rememberFiledTransactions(defaults, chosen);
    // Each correction made in a row becomes a rule, so that the next statement with the same
    // details takes the same category.
    for (auto rule = learned.rbegin(); rule != learned.rend(); ++rule) {
        learnCategoryRule(defaults, *rule);
    }
    const auto count = static_cast<int>(chosen.included());
    // Must come before openFile: setRows would otherwise put the old check marks back on rows that
    // have just been filed. The chosen categories stay, as the path is the same.
    model_->forgetInclusions();
    // Reads the file again, so that the preview is made against the book with the new records in
    // it.
    openFile(path_);
    undo_->show();
    QString said = texts::ImportWindow::tr(
                       "%n record(s) imported. Undo Import takes them back "
                       "(snapshot %1).",
                       nullptr, count)
                       .arg(filed->sequence);
    if (!learned.empty()) {
        said += QLatin1Char(' ') + texts::ImportWindow::tr(
                                       "%n rule(s) learned from the categories chosen in the rows.",
                                       nullptr, static_cast<int>(learned.size()));
    }
    // Written after openFile, which sets the status itself.
    status_->setText(said);
    return true;
}

// Leaves the question to askToUndoImport and shows the result in the callback.
void ImportWinController::undoImport() {
    // After a switch of the folder, say, there is none left to undo.
    undo_->setVisible(skeleton_.services().controller.lastImport().has_value());
    askToUndoImport(skeleton_.services().controller, skeleton_.services().alerts, &window(),
                    [this](const LastImport& undone, const Result<Snapshot>& restored) {
                        showUndoneImport(undone, restored);
                    });
}

// Undoes without asking. The last import is copied first, since its snapshot number is needed for
// the message afterwards; without one nothing is undone and the result is false.
bool ImportWinController::undoImportNow() {
    KController& controller = skeleton_.services().controller;
    const auto last = controller.lastImport();
    return last && showUndoneImport(*last, controller.undoLastImport());
}

bool ImportWinController::showUndoneImport(const LastImport& undone,
                                           const Result<Snapshot>& restored) {
    // The undo may come from outside this window, so the labels must be made to exist before they
    // are written to.
    window();
    if (!restored) {
        status_->setText(QString::fromStdString(restored.error().describe()));
        return false;
    }
    // Hidden only after success: when restoring fails, the button stays as it was.
    undo_->hide();
    // A window closed before the menu's undo shows its file again when it is opened again.
    if (!path_.isEmpty() && isVisible()) {
        openFile(path_);
    }
    // Comes after openFile, which would replace this text. `undone` gives the snapshot gone back
    // to, `restored` the one holding the state that was replaced.
    status_->setText(texts::ImportWindow::tr("The import is undone: snapshot %1 is restored, and "
                                             "what it replaced is snapshot %2.")
                         .arg(undone.snapshot)
                         .arg(restored->sequence));
    return true;
}

}  // namespace ledgora::ui
