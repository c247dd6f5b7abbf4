/*
 * Shows, for one month, the kept versions of its file and the snapshots of the whole folder,
 * previews the records of the chosen row and restores it after a question. The state shared by the
 * methods is the month (year_, month_), the lists versions_ and snapshots_, and the tree's current
 * row. A row carries only a kind and a sequence number, with which showPreview finds its entry in
 * those lists again. Changing the month or hearing ListPreferenceHasUpdated runs reloadChoices,
 * which refills the lists and the tree and ends in showPreview. A restore goes from restoreChosen
 * through the question to restore, which does not refill the tree itself but relies on that
 * notification.
 */
#include "ui/restore/RestoreWinController.h"

#include "app/Book.h"
#include "app/KController.h"
#include "model/CivilDate.h"
#include "model/PaymentData.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/AmountText.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/RecordPreview.h"
#include "ui/support/Texts.h"

#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace ledgora::ui {

namespace {

// The item data that make a tree row a choice: its Choice::Kind as an int, and its sequence
// number. Headings and placeholder rows never get them, and choiceOf tells the rows apart by that.
constexpr int kKindRole = Qt::UserRole;
constexpr int kSequenceRole = Qt::UserRole + 1;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The bare file name of a month, cut from the path the store builds for an empty folder. Taking it
// from monthFilePath keeps it equal to the names the store uses, which the lookup of versions and
// the search in a snapshot's files both depend on.
std::string monthFileName(int year, int month) {
    return std::filesystem::path(monthFilePath("", year, month)).filename().string();
}

// A kept file's UTC time ("2025-03-14T10:15:02Z") in the user's local time and format.
QString timeText(const std::string& time) {
    // The trailing Z makes Qt read the time as UTC, so toLocalTime really converts it. A text that
    // does not parse is shown unchanged rather than as an empty cell.
    const QDateTime parsed = QDateTime::fromString(qt(time), Qt::ISODate);
    if (!parsed.isValid()) {
        return qt(time);
    }
    return QLocale().toString(parsed.toLocalTime(), QLocale::ShortFormat);
}

// The third column of a row. A file that cannot be read still gets its row, with words in place of
// a count; %n lets the translation choose the plural form.
QString recordsText(const Result<DecodedMonth>& month) {
    if (!month) {
        return texts::RestoreWindow::tr("cannot be read");
    }
    return texts::RestoreWindow::tr("%n record(s)", nullptr,
                                    static_cast<int>(month->records.size()));
}

// Why a snapshot was taken, in words; a reason this version does not know is shown as it is.
QString reasonText(const std::string& reason) {
    // The compared strings are the stored reasons and must match them to the letter; only the
    // returned texts are translated.
    if (reason == "convert-categories") {
        return texts::RestoreWindow::tr("before the categories were renumbered");
    }
    if (reason == "convert-payways") {
        return texts::RestoreWindow::tr("before the payment methods were renumbered");
    }
    if (reason == "convert-lists") {
        return texts::RestoreWindow::tr("before the lists were changed");
    }
    if (reason == "resave") {
        return texts::RestoreWindow::tr("before every month was written again");
    }
    if (reason == "before-restore") {
        return texts::RestoreWindow::tr("before a restore");
    }
    return qt(reason);
}

}  // namespace

// The callbacks capture this, so the controller must stay at its address for as long as skeleton_
// can call them. The notification may come before the window is built; reloadChoices then finds no
// tree and returns.
RestoreWinController::RestoreWinController(WindowServices services)
    : skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("RestoreWindow"),
                            .size = QSize(920, 540),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = [this] { windowDidLoad(); },
                            .shouldClose = {},
                            .willClose = {},
                            .commands = {}}) {
    // A restore elsewhere, a conversion or another data folder: the kept files are others now.
    skeleton_.observe(NotificationName::ListPreferenceHasUpdated,
                      [this](const Notification&) { reloadChoices(); });
}

RestoreWinController::~RestoreWinController() = default;

QMainWindow& RestoreWinController::window() {
    return skeleton_.window();
}

bool RestoreWinController::isVisible() const {
    return skeleton_.isVisible();
}

// Builds the widgets and connects them, but fills in no data; that is left to windowDidLoad. The
// widgets belong to their Qt parents, so the members are plain pointers that are never deleted
// here. The null result means that the window brings no menu of its own.
QMenu* RestoreWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::RestoreWindow::tr("Ledgora - Restore from Backup"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);

    auto* header = new QHBoxLayout;
    previous_ = new QToolButton(central);
    previous_->setObjectName(QStringLiteral("previousMonth"));
    previous_->setArrowType(Qt::LeftArrow);
    previous_->setAccessibleName(texts::RestoreWindow::tr("Previous month"));
    previous_->setToolTip(texts::RestoreWindow::tr("Previous month (Ctrl+PgUp)"));
    monthLabel_ = new QLabel(central);
    monthLabel_->setObjectName(QStringLiteral("monthLabel"));
    QFont bold = monthLabel_->font();
    bold.setBold(true);
    monthLabel_->setFont(bold);
    next_ = new QToolButton(central);
    next_->setObjectName(QStringLiteral("nextMonth"));
    next_->setArrowType(Qt::RightArrow);
    next_->setAccessibleName(texts::RestoreWindow::tr("Next month"));
    next_->setToolTip(texts::RestoreWindow::tr("Next month (Ctrl+PgDown)"));
    header->addWidget(previous_);
    header->addWidget(monthLabel_);
    header->addWidget(next_);
    header->addStretch(1);
    layout->addLayout(header);

    // The list above, the records of the row chosen below, each as wide as the window.
    auto* split = new QSplitter(Qt::Vertical, central);
    auto* listPart = new QWidget(split);
    auto* listLayout = new QVBoxLayout(listPart);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* choicesLabel =
        new QLabel(texts::RestoreWindow::tr("&Kept versions and snapshots:"), listPart);
    choices_ = new QTreeWidget(listPart);
    choices_->setObjectName(QStringLiteral("choices"));
    choices_->setColumnCount(3);
    choices_->setHeaderLabels({texts::RestoreWindow::tr("Kept"), texts::RestoreWindow::tr("Saved"),
                               texts::RestoreWindow::tr("Records of the month")});
    choices_->setRootIsDecorated(false);
    choices_->setAllColumnsShowFocus(true);
    choices_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The buddy makes the mnemonic of the label, Alt+K in the English text, move the focus to the
    // tree.
    choicesLabel->setBuddy(choices_);
    listLayout->addWidget(choicesLabel);
    listLayout->addWidget(choices_, 1);

    auto* previewPart = new QWidget(split);
    auto* previewLayout = new QVBoxLayout(previewPart);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLabel_ = new QLabel(previewPart);
    previewLabel_->setObjectName(QStringLiteral("previewLabel"));
    previewLabel_->setWordWrap(true);
    preview_ = makeRecordPreview(previewPart, QStringLiteral("preview"),
                                 texts::RestoreWindow::tr("Records of the chosen version"));
    previewLabel_->setBuddy(preview_);
    previewLayout->addWidget(previewLabel_);
    previewLayout->addWidget(preview_, 1);
    // The order of these two calls puts the list above the preview, and the indexes 0 and 1 of the
    // stretch factors below refer to it.
    split->addWidget(listPart);
    split->addWidget(previewPart);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    auto* note = new QLabel(
        texts::RestoreWindow::tr("A restore first keeps what it replaces: the month as it is now "
                                 "becomes its newest version, and the whole folder a snapshot "
                                 "before a snapshot is restored. So a restore is undone by "
                                 "restoring what it kept."),
        central);
    note->setWordWrap(true);
    layout->addWidget(note);
    statusLabel_ = new QLabel(central);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);
    statusLabel_->hide();
    layout->addWidget(statusLabel_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    close_ = new QPushButton(texts::RestoreWindow::tr("Close"), central);
    close_->setObjectName(QStringLiteral("closeButton"));
    restore_ = new QPushButton(texts::RestoreWindow::tr("&Restore..."), central);
    restore_->setObjectName(QStringLiteral("restoreButton"));
    restore_->setDefault(true);
    buttons->addWidget(close_);
    buttons->addWidget(restore_);
    layout->addLayout(buttons);
    window.setCentralWidget(central);

    // Each call places its second widget right after its first, so the calls must stay in the
    // order of the chain: tree, preview, Restore, Close, previous month, next month. The month
    // buttons come last although they stand at the top, so that Tab leads from the list to its
    // records and then to the restore.
    QWidget::setTabOrder(choices_, preview_);
    QWidget::setTabOrder(preview_, restore_);
    QWidget::setTabOrder(restore_, close_);
    QWidget::setTabOrder(close_, previous_);
    QWidget::setTabOrder(previous_, next_);

    connect(previous_, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(next_, &QToolButton::clicked, this, [this] { stepMonth(1); });
    auto* earlier = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), &window);
    connect(earlier, &QShortcut::activated, this, [this] { stepMonth(-1); });
    auto* later = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), &window);
    connect(later, &QShortcut::activated, this, [this] { stepMonth(1); });
    // Follows the keyboard as well as the mouse. reloadChoices blocks this signal while it refills
    // the tree and calls showPreview itself at its end.
    connect(choices_, &QTreeWidget::currentItemChanged, this, [this] { showPreview(); });
    // Return (or a double click) on a row restores it, after the question.
    connect(choices_, &QTreeWidget::itemActivated, this, [this] { restoreChosen(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restoreChosen(); });
    connect(close_, &QPushButton::clicked, &window, &QWidget::close);
    // Only a plain Escape closes the window; with a modifier held the key is left unhandled.
    window.setUnhandledKey([&window](const QKeyEvent& event) {
        if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
            window.close();
            return true;
        }
        return false;
    });
    return nullptr;
}

// A year of 0 means that no month was asked for yet, and the window then opens on today's month.
// When showMonth caused the loading, it has set the year already and its month is kept.
void RestoreWinController::windowDidLoad() {
    if (year_ == 0) {
        const CivilDate today = skeleton_.services().controller.today();
        year_ = today.year;
        month_ = today.month;
    }
    reloadChoices();
    choices_->setFocus(Qt::OtherFocusReason);
}

// Sets the month before the window is shown, because show() may load it and windowDidLoad then
// lists whatever year_ and month_ hold. The focus is set last, since choices_ exists only once the
// window has been built.
void RestoreWinController::showMonth(int year, int month) {
    // stepMonth passes months outside 1 to 12: a step forward from December 2025 arrives as (2025,
    // 13), a step back from January 2025 as (2025, 0). Both year_ and month_ are therefore taken
    // from the normalized date, never from the arguments.
    const CivilDate shown = normalizedDate(year, month, 1);
    year_ = shown.year;
    month_ = shown.month;
    if (statusLabel_) {
        // The message tells of a restore made earlier, so it goes away when a month is asked for.
        // The label is null as long as the window has not been built.
        statusLabel_->hide();
    }
    // A window not yet loaded is filled by windowDidLoad instead.
    if (skeleton_.isLoaded()) {
        reloadChoices();
    }
    skeleton_.show();
    choices_->setFocus(Qt::OtherFocusReason);
}

// Adds the step without regard to the ends of the year; showMonth brings the sum back into range.
void RestoreWinController::stepMonth(int step) {
    showMonth(year_, month_ + step);
}

QString RestoreWinController::monthTitle() const {
    // The translation gives the order of the year and the month: "2005年3月" in Japanese.
    return QLocale().toString(
        QDate(year_, month_, 1),
        texts::RestoreWindow::tr("MMMM yyyy", "the format of a month's title, as QDate takes it"));
}

// The choice a row stands for, or nothing for a null item, a heading or a placeholder. Data never
// set under a role come back as an invalid QVariant, which is what the test looks for.
std::optional<RestoreWinController::Choice> RestoreWinController::choiceOf(
    const QTreeWidgetItem* item) {
    if (!item || !item->data(0, kKindRole).isValid()) {
        return std::nullopt;
    }
    return Choice{static_cast<Choice::Kind>(item->data(0, kKindRole).toInt()),
                  item->data(0, kSequenceRole).toULongLong()};
}

std::optional<RestoreWinController::Choice> RestoreWinController::chosen() const {
    return choices_ ? choiceOf(choices_->currentItem()) : std::nullopt;
}

// Makes the row with this kind and sequence the current one, or returns false and leaves the
// current row alone. Both values are compared, because a version and a snapshot may bear the same
// number. Unless signals are blocked, the change of row also refreshes the preview.
bool RestoreWinController::choose(Choice choice) {
    if (!choices_) {
        return false;
    }
    for (QTreeWidgetItem* group : {versionGroup_, snapshotGroup_}) {
        // The groups are null until the first reloadChoices has made them.
        for (int i = 0; group && i < group->childCount(); ++i) {
            const auto found = choiceOf(group->child(i));
            if (found && found->kind == choice.kind && found->sequence == choice.sequence) {
                choices_->setCurrentItem(group->child(i));
                return true;
            }
        }
    }
    return false;
}

// Reads the kept files from the backup store again and rebuilds the tree, keeping the chosen row
// where it still exists. Each listed version, and each snapshot that holds the month, has its
// month file read to count the records, so the work grows with the number of kept files.
void RestoreWinController::reloadChoices() {
    if (!choices_) {
        return;
    }
    monthLabel_->setText(monthTitle());
    // Must be taken before clear(), which deletes the items. A Choice is a copy of two values and
    // outlives them.
    const std::optional<Choice> before = chosen();
    const BackupStore store = skeleton_.services().controller.backups();
    versions_ = store.versionsOf(monthFileName(year_, month_));
    snapshots_ = store.snapshots();

    // Blocks the tree's signals to the end of the function. Otherwise clear() and setCurrentItem
    // would run showPreview in between, while versionGroup_ and snapshotGroup_ may still point to
    // deleted items and the tree is half filled.
    const QSignalBlocker quiet(choices_);
    choices_->clear();
    const auto group = [this](const QString& title) {
        auto* item = new QTreeWidgetItem(choices_, {title});
        // Enabled but not selectable: the heading looks normal, yet is not picked as a row. Should
        // it become the current row all the same, it has no kind, so chosen() gives nothing and
        // Restore is disabled.
        item->setFlags(Qt::ItemIsEnabled);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        item->setFirstColumnSpanned(true);
        return item;
    };
    const auto placeholder = [](QTreeWidgetItem* parent, const QString& text) {
        auto* item = new QTreeWidgetItem(parent, {text});
        // Without any flags the row is greyed out and can be neither selected nor activated.
        item->setFlags(Qt::NoItemFlags);
        item->setFirstColumnSpanned(true);
    };
    versionGroup_ = group(texts::RestoreWindow::tr("Versions of %1").arg(monthTitle()));
    // The newest first: the one a user most often wants back.
    for (auto version = versions_.rbegin(); version != versions_.rend(); ++version) {
        auto* item = new QTreeWidgetItem(
            versionGroup_,
            {texts::RestoreWindow::tr("Version %1").arg(version->sequence), timeText(version->time),
             recordsText(Book::readKeptMonth(version->path))});
        item->setData(0, kKindRole, static_cast<int>(Choice::Kind::Version));
        // Stored as qulonglong to match the toULongLong in choiceOf, so that large numbers come
        // back unchanged.
        item->setData(0, kSequenceRole, QVariant::fromValue<qulonglong>(version->sequence));
    }
    if (versions_.empty()) {
        placeholder(versionGroup_, texts::RestoreWindow::tr("No kept versions of this month"));
    }
    snapshotGroup_ = group(texts::RestoreWindow::tr("Snapshots of the whole folder"));
    const std::string name = monthFileName(year_, month_);
    for (auto snapshot = snapshots_.rbegin(); snapshot != snapshots_.rend(); ++snapshot) {
        // Looked up in the snapshot's own file list before anything is read, so that a month the
        // snapshot lacks says "not in it" and not "cannot be read".
        const bool holdsMonth = std::find(snapshot->files.begin(), snapshot->files.end(), name) !=
                                snapshot->files.end();
        auto* item = new QTreeWidgetItem(
            snapshotGroup_,
            {texts::RestoreWindow::tr("Snapshot %1, %2")
                 .arg(snapshot->sequence)
                 .arg(reasonText(snapshot->reason)),
             timeText(snapshot->time),
             holdsMonth ? recordsText(Book::readKeptMonth(snapshot->path + "/" + name))
                        : texts::RestoreWindow::tr("not in it")});
        item->setData(0, kKindRole, static_cast<int>(Choice::Kind::Snapshot));
        item->setData(0, kSequenceRole, QVariant::fromValue<qulonglong>(snapshot->sequence));
    }
    if (snapshots_.empty()) {
        placeholder(snapshotGroup_, texts::RestoreWindow::tr("No snapshots"));
    }
    choices_->expandAll();
    for (int column = 0; column < choices_->columnCount(); ++column) {
        choices_->resizeColumnToContents(column);
    }
    // A chosen snapshot stays chosen while the user steps through the months, since the list of
    // snapshots does not depend on the month: with snapshot 7 chosen in March, a step to April
    // shows April as snapshot 7 holds it. If the earlier choice is gone, or there was none, the
    // newest version is taken, then the newest snapshot, then no row at all.
    if (!before || !choose(*before)) {
        QTreeWidgetItem* first =
            versionGroup_->childCount() > 0 && choiceOf(versionGroup_->child(0))
                ? versionGroup_->child(0)
            : snapshotGroup_->childCount() > 0 && choiceOf(snapshotGroup_->child(0))
                ? snapshotGroup_->child(0)
                : nullptr;
        choices_->setCurrentItem(first);
    }
    // Needed because the signal that normally does this is still blocked.
    showPreview();
}

// Fills the lower table and its label from the current row, and lets Restore be pressed only while
// that row is a choice. The file is read anew each time; nothing decoded is kept from the counting
// in reloadChoices.
void RestoreWinController::showPreview() {
    if (!preview_) {
        return;
    }
    // Emptied before anything else, so that no early return below leaves the records of another
    // row on show.
    preview_->setRowCount(0);
    const std::optional<Choice> choice = chosen();
    restore_->setEnabled(choice.has_value());
    if (!choice) {
        previewLabel_->setText(
            texts::RestoreWindow::tr("Choose a kept version or a snapshot to see its records."));
        return;
    }
    std::string path;
    QString title;
    if (choice->kind == Choice::Kind::Version) {
        const auto version =
            std::find_if(versions_.begin(), versions_.end(),
                         [&](const BackupVersion& v) { return v.sequence == choice->sequence; });
        if (version == versions_.end()) {
            return;
        }
        path = version->path;
        title = texts::RestoreWindow::tr("Version %1 of %2, saved %3:")
                    .arg(version->sequence)
                    .arg(monthTitle(), timeText(version->time));
    } else {
        const auto snapshot =
            std::find_if(snapshots_.begin(), snapshots_.end(),
                         [&](const Snapshot& s) { return s.sequence == choice->sequence; });
        if (snapshot == snapshots_.end()) {
            return;
        }
        const std::string name = monthFileName(year_, month_);
        // Every file of the snapshot except the settings file counts as a month file: two month
        // files and the settings file give 2. The number fills %n and chooses the plural.
        const auto months = static_cast<int>(
            std::count_if(snapshot->files.begin(), snapshot->files.end(),
                          [](const std::string& file) { return file != kSettingsFileName; }));
        // tr() itself replaces %n. The first arg() fills %1, and the last one fills %2 and %3 in a
        // single pass, so the text of the time is not searched for markers.
        title = texts::RestoreWindow::tr(
                    "Snapshot %1, saved %2: restoring it puts back %n month file(s) and the "
                    "lists of names. %3 as it holds it:",
                    nullptr, months)
                    .arg(snapshot->sequence)
                    .arg(timeText(snapshot->time), monthTitle());
        // Restoring stays possible here: the snapshot can put back its other months even if it has
        // nothing for the one shown.
        if (std::find(snapshot->files.begin(), snapshot->files.end(), name) ==
            snapshot->files.end()) {
            previewLabel_->setText(
                title + QLatin1Char(' ') +
                texts::RestoreWindow::tr("it holds no file of this month, which a restore of it "
                                         "leaves as it is."));
            return;
        }
        path = snapshot->path + "/" + name;
    }
    const auto month = Book::readKeptMonth(path);
    if (!month) {
        previewLabel_->setText(title + QLatin1Char('\n') + qt(month.error().describe()));
        return;
    }
    previewLabel_->setText(
        title + QLatin1Char(' ') +
        texts::RestoreWindow::tr("%n record(s)", nullptr, static_cast<int>(month->records.size())));
    const KController& controller = skeleton_.services().controller;
    const QStringList categories = categoryNames(controller);
    const QStringList payways = paywayNames(controller);
    std::vector<PreviewRow> rows;
    rows.reserve(month->records.size());
    for (const RecordPtr& record : month->records) {
        // The values are given by position, so their order must follow the fields of PreviewRow.
        rows.push_back({record->year(), record->month(), record->date(), record->category(),
                        qt(record->details()), record->amount(), record->payway()});
    }
    showRecordsInPreview(*preview_, rows, categories, payways);
}

// Reached from the Restore button and from an activated row. An activated heading has no choice
// and ends here without a word.
void RestoreWinController::restoreChosen() {
    const std::optional<Choice> choice = chosen();
    if (!choice) {
        return;
    }
    // Refused before anything is asked while the folder is not this app's.
    if (Status open = skeleton_.services().controller.book().checkOpen(); !open) {
        refuse(qt(open.error().describe()));
        return;
    }
    // The two questions differ because the two restores reach differently far: a version replaces
    // one month, a snapshot every month file it holds and the lists of names.
    Alert question;
    question.icon = QMessageBox::Question;
    if (choice->kind == Choice::Kind::Version) {
        question.title = texts::RestoreWindow::tr("Restore version %1 of %2?")
                             .arg(choice->sequence)
                             .arg(monthTitle());
        question.message = texts::RestoreWindow::tr(
            "The month as it is now is kept as its newest version first, so "
            "you can restore it again.");
    } else {
        question.title = texts::RestoreWindow::tr("Restore snapshot %1?").arg(choice->sequence);
        question.message = texts::RestoreWindow::tr(
            "Every month file and the lists of names it holds are put back; months it does "
            "not hold stay as they are. The folder as it is now is kept as a snapshot "
            "first, so you can restore it again.");
    }
    question.defaultButton = texts::RestoreWindow::tr("Restore");
    question.alternateButton = texts::RestoreWindow::tr("Cancel");
    // The choice is captured by value, as a kind and a number. The tree may be refilled while the
    // question is open, which would delete the item it came from. Any answer but the default
    // button changes nothing.
    skeleton_.services().alerts.beginSheet(&window(), question, [this, choice](int code) {
        if (code == kAlertDefaultReturn) {
            restore(*choice);
        }
    });
}

// Carries out the confirmed restore. A failure is reported through refuse and leaves the status
// line as it was; a success is told in the status line, with the number needed to find the kept
// files again.
void RestoreWinController::restore(const Choice& choice) {
    KController& controller = skeleton_.services().controller;
    QString done;
    if (choice.kind == Choice::Kind::Version) {
        const auto restored = controller.restoreMonthVersion(year_, month_, choice.sequence);
        if (!restored) {
            refuse(qt(restored.error().describe()));
            return;
        }
        done = texts::RestoreWindow::tr(
                   "Version %1 of %2 is restored; the month it replaced is now its newest "
                   "version.")
                   .arg(restored->sequence)
                   .arg(monthTitle());
    } else {
        // The result describes the snapshot made of the replaced folder, not the restored one, so
        // the message takes its first number from the choice and its second from here. If
        // restoring snapshot 3 returns number 8, it reads "Snapshot 3 is restored; the folder it
        // replaced is snapshot 8."
        const auto before = controller.restoreSnapshot(choice.sequence);
        if (!before) {
            refuse(qt(before.error().describe()));
            return;
        }
        done = texts::RestoreWindow::tr(
                   "Snapshot %1 is restored; the folder it replaced is snapshot %2.")
                   .arg(choice.sequence)
                   .arg(before->sequence);
    }
    // The announcement of the restore listed the kept files again already.
    statusLabel_->setText(done);
    // Refilling the tree does not touch this label, so the message stays until showMonth hides it.
    statusLabel_->show();
}

// Tells why a restore did not take place, both for the check before the question and for a failure
// after it. There is only one button, so the answer is ignored.
void RestoreWinController::refuse(const QString& message) {
    Alert alert;
    alert.icon = QMessageBox::Warning;
    alert.title = texts::RestoreWindow::tr("The backup could not be restored");
    alert.message = message;
    alert.defaultButton = texts::RestoreWindow::tr("OK");
    skeleton_.services().alerts.beginSheet(&window(), alert, [](int) {});
}

}  // namespace ledgora::ui
