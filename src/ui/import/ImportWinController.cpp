#include "ui/import/ImportWinController.h"

#include "app/Book.h"
#include "app/KController.h"
#include "store/AtomicFile.h"
#include "store/UserDefaults.h"
#include "ui/import/UnreadableText.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/AmountText.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

enum Column { LineColumn, DateColumn, CategoryColumn, DetailsColumn, AmountColumn, StatusColumn };

QString nameOf(const QStringList& names, int index) {
    return index >= 0 && index < names.size() ? names[index] : QStringLiteral("?");
}

}  // namespace

ImportWinController::ImportWinController(WindowServices services)
    : skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("ImportWindow"),
                            .size = QSize(960, 600),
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

QMenu* ImportWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::ImportWindow::tr("Ledgora - Import Statement"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    fileLabel_ = new QLabel(central);
    fileLabel_->setWordWrap(true);
    layout->addWidget(fileLabel_);
    auto* options = new QHBoxLayout;
    auto* orderLabel = new QLabel(texts::ImportWindow::tr("&Dates:"), central);
    dateOrder_ = new QComboBox(central);
    dateOrder_->addItem(texts::ImportWindow::tr("year/month/day"), int(DateOrder::YMD));
    dateOrder_->addItem(texts::ImportWindow::tr("day/month/year"), int(DateOrder::DMY));
    dateOrder_->addItem(texts::ImportWindow::tr("month/day/year"), int(DateOrder::MDY));
    orderLabel->setBuddy(dateOrder_);
    decimalComma_ = new QCheckBox(texts::ImportWindow::tr("Decimal &comma"), central);
    expensesPositive_ =
        new QCheckBox(texts::ImportWindow::tr("&Expenses are positive amounts"), central);
    auto* fallbackLabel = new QLabel(texts::ImportWindow::tr("Category of the &others:"), central);
    fallback_ = new QComboBox(central);
    fallbackLabel->setBuddy(fallback_);
    options->addWidget(orderLabel);
    options->addWidget(dateOrder_);
    options->addWidget(decimalComma_);
    options->addWidget(expensesPositive_);
    options->addStretch(1);
    options->addWidget(fallbackLabel);
    options->addWidget(fallback_);
    layout->addLayout(options);

    auto* split = new QSplitter(Qt::Vertical, central);
    table_ = new QTableWidget(0, 6, split);
    table_->setHorizontalHeaderLabels(
        {texts::ImportWindow::tr("Line"), texts::ImportWindow::tr("Date"),
         texts::ImportWindow::tr("Category"), texts::ImportWindow::tr("Details"),
         texts::ImportWindow::tr("Amount"), texts::ImportWindow::tr("Status")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(DetailsColumn, QHeaderView::Stretch);
    table_->setAccessibleName(texts::ImportWindow::tr("Records to import"));
    unreadable_ = new QListWidget(split);
    unreadable_->setAccessibleName(texts::ImportWindow::tr("Lines that cannot be read"));
    split->addWidget(table_);
    split->addWidget(unreadable_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(central);
    status_->setWordWrap(true);
    auto* other = new QPushButton(texts::ImportWindow::tr("&Open Other File..."), central);
    import_ = new QPushButton(central);
    import_->setDefault(true);
    undo_ = new QPushButton(texts::ImportWindow::tr("&Undo Import"), central);
    undo_->hide();
    bottom->addWidget(status_, 1);
    bottom->addWidget(undo_);
    bottom->addWidget(other);
    bottom->addWidget(import_);
    layout->addLayout(bottom);
    window.setCentralWidget(central);

    connect(dateOrder_, &QComboBox::currentIndexChanged, this, [this] { reread(); });
    connect(decimalComma_, &QCheckBox::toggled, this, [this] { reread(); });
    connect(expensesPositive_, &QCheckBox::toggled, this, [this] { reread(); });
    connect(fallback_, &QComboBox::currentIndexChanged, this, [this] { showPreview(); });
    connect(table_, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) {
            updateButton();
        }
    });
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

bool ImportWinController::openFile(const QString& path) {
    window();
    const FileContents contents = readWholeFile(path.toStdString());
    if (path != path_) {
        chosenByLine_.clear();
    }
    path_ = path;
    if (contents.failure) {
        preview_ = {};
        bytes_.clear();
        fileLabel_->setText(path);
        showPreview();
        status_->setText(QString::fromStdString(contents.failure->error.describe()));
        skeleton_.show();
        return false;
    }
    bytes_.assign(contents.bytes.begin(), contents.bytes.end());
    KController& controller = skeleton_.services().controller;
    auto read = previewStatement(bytes_, controller.book(), skeleton_.services().defaults, {});
    filling_ = true;
    fallback_->clear();
    fallback_->addItem(texts::ImportWindow::tr("(choose)"), -1);
    const QStringList categories = categoryNames(controller);
    for (int i = 0; i + 1 < categories.size(); ++i) {
        fallback_->addItem(categories[i], i);
    }
    if (read) {
        preview_ = std::move(*read);
        dateOrder_->setCurrentIndex(dateOrder_->findData(int(preview_.mapping.dateOrder)));
        decimalComma_->setChecked(preview_.mapping.decimalSeparator == ',');
        expensesPositive_->setChecked(!preview_.mapping.incomePositive);
    } else {
        preview_ = {};
    }
    const bool csv = read && preview_.encoding != "OFX";
    for (QWidget* w :
         std::initializer_list<QWidget*>{dateOrder_, decimalComma_, expensesPositive_}) {
        w->setEnabled(csv);
    }
    filling_ = false;
    fileLabel_->setText(read ? texts::ImportWindow::tr("%1 (read as %2)")
                                   .arg(path, QString::fromStdString(preview_.encoding))
                             : path);
    showPreview();
    if (!read) {
        status_->setText(QString::fromStdString(read.error().message));
    }
    skeleton_.show();
    return read.ok();
}

void ImportWinController::reread() {
    if (filling_ || bytes_.empty() || preview_.encoding == "OFX") {
        return;
    }
    StatementOptions options;
    ImportMapping mapping = preview_.mapping;
    mapping.dateOrder = static_cast<DateOrder>(dateOrder_->currentData().toInt());
    mapping.decimalSeparator = decimalComma_->isChecked() ? ',' : '.';
    mapping.thousandsSeparator = decimalComma_->isChecked() ? '.' : ',';
    mapping.incomePositive = !expensesPositive_->isChecked();
    options.mapping = mapping;
    auto read = previewStatement(bytes_, skeleton_.services().controller.book(),
                                 skeleton_.services().defaults, options);
    if (read) {
        preview_ = std::move(*read);
    }
    showPreview();
}

void ImportWinController::showPreview() {
    if (!table_) {
        return;
    }
    KController& controller = skeleton_.services().controller;
    const QStringList categories = categoryNames(controller);
    const int fallback = fallback_->currentData().toInt();
    // Called while openFile fills the controls too, which must stay guarded until it is done.
    const bool wasFilling = filling_;
    filling_ = true;
    table_->setRowCount(static_cast<int>(preview_.rows.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const ImportRow& row = preview_.rows[static_cast<std::size_t>(r)];
        auto* line = new QTableWidgetItem(QString::number(row.line));
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(row.include ? Qt::Checked : Qt::Unchecked);
        table_->setItem(r, LineColumn, line);
        table_->setItem(r, DateColumn,
                        new QTableWidgetItem(QStringLiteral("%1/%2/%3")
                                                 .arg(row.date.year)
                                                 .arg(row.date.month)
                                                 .arg(row.date.day)));
        const int category = row.category >= 0 ? row.category : chosenCategory(row.line, fallback);
        table_->setItem(r, CategoryColumn, new QTableWidgetItem(nameOf(categories, category)));
        if (row.category < 0) {
            auto* box = new QComboBox(table_);
            box->addItem(texts::ImportWindow::tr("(choose)"), -1);
            for (int i = 0; i + 1 < categories.size(); ++i) {
                box->addItem(categories[i], i);
            }
            box->setCurrentIndex(std::max(0, box->findData(category)));
            box->setAccessibleName(texts::ImportWindow::tr("Category of line %1").arg(row.line));
            connect(box, &QComboBox::currentIndexChanged, this, [this, box, r, line = row.line] {
                chosenByLine_[line] = box->currentData().toInt();
                const int chosen = chosenCategory(line, fallback_->currentData().toInt());
                if (QTableWidgetItem* status = table_->item(r, StatusColumn);
                    status && !preview_.rows[static_cast<std::size_t>(r)].duplicate) {
                    status->setText(chosen >= 0 ? texts::ImportWindow::tr("New")
                                                : texts::ImportWindow::tr("Needs a category"));
                }
                updateButton();
            });
            table_->setCellWidget(r, CategoryColumn, box);
        } else {
            table_->removeCellWidget(r, CategoryColumn);
        }
        table_->setItem(r, DetailsColumn,
                        new QTableWidgetItem(QString::fromStdString(row.details)));
        auto* amount = new QTableWidgetItem(amountText(row.amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, AmountColumn, amount);
        QString status = row.duplicate  ? texts::ImportWindow::tr("Duplicate")
                         : category < 0 ? texts::ImportWindow::tr("Needs a category")
                         : row.income   ? texts::ImportWindow::tr("Income")
                                        : texts::ImportWindow::tr("New");
        table_->setItem(r, StatusColumn, new QTableWidgetItem(status));
        if (row.duplicate) {
            for (int c = 0; c < table_->columnCount(); ++c) {
                table_->item(r, c)->setForeground(
                    table_->palette().color(QPalette::PlaceholderText));
            }
        }
    }
    for (const int fitted : {LineColumn, DateColumn, CategoryColumn, AmountColumn, StatusColumn}) {
        table_->resizeColumnToContents(fitted);
    }
    unreadable_->clear();
    for (const UnreadableLine& bad : preview_.unreadable) {
        unreadable_->addItem(texts::ImportWindow::tr("Line %1 cannot be read: %2")
                                 .arg(bad.line)
                                 .arg(unreadableReasonText(bad)));
    }
    filling_ = wasFilling;
    updateButton();
}

ImportPreview ImportWinController::chosenRows() const {
    ImportPreview chosen = preview_;
    const int fallback = fallback_ ? fallback_->currentData().toInt() : -1;
    for (int r = 0; table_ && r < table_->rowCount(); ++r) {
        ImportRow& row = chosen.rows[static_cast<std::size_t>(r)];
        row.include = table_->item(r, LineColumn)->checkState() == Qt::Checked;
        if (row.category < 0) {
            row.category = chosenCategory(row.line, fallback);
        }
    }
    return chosen;
}

int ImportWinController::chosenCategory(int line, int fallback) const {
    const auto found = chosenByLine_.find(line);
    return found != chosenByLine_.end() && found->second >= 0 ? found->second : fallback;
}

void ImportWinController::updateButton() {
    const ImportPreview chosen = chosenRows();
    const auto count = static_cast<int>(chosen.included());
    import_->setText(texts::ImportWindow::tr("&Import %n Record(s)", nullptr, count));
    const std::size_t missing = chosen.uncategorised();
    import_->setEnabled(count > 0 && missing == 0);
    if (missing > 0) {
        status_->setText(
            texts::ImportWindow::tr("%n row(s) need a category: choose one in the row or "
                                    "the category of the others, or uncheck them.",
                                    nullptr, static_cast<int>(missing)));
    } else if (!preview_.unreadable.empty()) {
        status_->setText(
            texts::ImportWindow::tr("The lines listed below cannot be read and are "
                                    "not imported."));
    } else {
        status_->clear();
    }
}

bool ImportWinController::importChecked() {
    const ImportPreview chosen = chosenRows();
    if (chosen.uncategorised() > 0 || chosen.included() == 0) {
        return false;
    }
    KController& controller = skeleton_.services().controller;
    const auto filed = controller.book().importRecords(recordsToFile(chosen));
    if (!filed) {
        status_->setText(QString::fromStdString(filed.error().describe()));
        return false;
    }
    rememberMapping(skeleton_.services().defaults, preview_.layout, preview_.mapping);
    const auto count = static_cast<int>(chosen.included());
    openFile(path_);
    undoSnapshot_ = filed->sequence;
    undoCount_ = count;
    undo_->show();
    status_->setText(texts::ImportWindow::tr("%n record(s) imported. Undo Import takes them back "
                                             "(snapshot %1).",
                                             nullptr, count)
                         .arg(filed->sequence));
    return true;
}

void ImportWinController::undoImport() {
    if (!undoSnapshot_) {
        return;
    }
    Alert alert;
    alert.icon = QMessageBox::Question;
    alert.title = texts::ImportWindow::tr("Undo the import?");
    alert.message = texts::ImportWindow::tr(
                        "The book goes back to how it was before the %n record(s) were "
                        "imported (snapshot %1): changes made since then are undone "
                        "too. File ▸ Restore from Backup… keeps what this replaces.",
                        nullptr, undoCount_)
                        .arg(*undoSnapshot_);
    alert.defaultButton = texts::ImportWindow::tr("Undo Import");
    alert.alternateButton = texts::ImportWindow::tr("Cancel");
    skeleton_.services().alerts.beginSheet(&window(), alert, [this](int answer) {
        if (answer == kAlertDefaultReturn) {
            undoImportNow();
        }
    });
}

bool ImportWinController::undoImportNow() {
    if (!undoSnapshot_) {
        return false;
    }
    const auto restored = skeleton_.services().controller.restoreSnapshot(*undoSnapshot_);
    if (!restored) {
        status_->setText(QString::fromStdString(restored.error().describe()));
        return false;
    }
    const std::uint64_t undone = *undoSnapshot_;
    undoSnapshot_.reset();
    undo_->hide();
    if (!path_.isEmpty()) {
        openFile(path_);
    }
    status_->setText(texts::ImportWindow::tr("The import is undone: snapshot %1 is restored, and "
                                             "what it replaced is snapshot %2.")
                         .arg(undone)
                         .arg(restored->sequence));
    return true;
}

}  // namespace ledgora::ui
