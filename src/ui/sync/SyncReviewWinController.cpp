/*
 * Finds the conflict copies in the data folder and lets the user review and merge them one at a
 * time. The watcher holds the current list and signals when its names change; the window takes its
 * own copy of that list, and the row chosen in it decides which copy is reviewed. A review fills
 * the changes tree and the result table and turns Merge on if the copy can be merged. Merging goes
 * through the controller and ends with a new scan, which brings the window up to date through the
 * same signal.
 */
#include "ui/sync/SyncReviewWinController.h"

#include "app/Book.h"
#include "app/KController.h"
#include "model/NotificationCenter.h"
#include "ui/support/AmountText.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/RecordPreview.h"
#include "ui/support/Texts.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

using Kind = MergeChange::Kind;

// The engines write a copy in several steps; the folder is scanned once it has settled.
constexpr int kSettleMilliseconds = 400;

// The model's strings are std::string and are read as UTF-8 here.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QString monthTitle(int year, int month) {
    return QLocale().toString(
        QDate(year, month, 1),
        texts::SyncWindow::tr("MMMM yyyy", "the format of a month's title, as QDate takes it"));
}

// A copy without a month holds the lists of names. The bracket has the engine alone when no device
// is known: "March 2024 (engine)", else "March 2024 (engine, device)".
QString copyTitle(const ConflictCopy& copy) {
    const QString what = copy.month ? monthTitle(copy.month->year, copy.month->month)
                                    : texts::SyncWindow::tr("Lists of names");
    const QString device =
        copy.device.empty() ? qt(copy.engine)
                            : texts::SyncWindow::tr("%1, %2").arg(qt(copy.engine), qt(copy.device));
    return texts::SyncWindow::tr("%1 (%2)").arg(what, device);
}

// MergeSide::File is this device's own file, so it reads as "here"; any other side is the other
// device. A conflict concerns both, so its text ignores the side.
QString kindText(Kind kind, MergeSide side) {
    const bool here = side == MergeSide::File;
    switch (kind) {
        case Kind::Added:
            return here ? texts::SyncWindow::tr("Added here")
                        : texts::SyncWindow::tr("Added on the other device");
        case Kind::Removed:
            return here ? texts::SyncWindow::tr("Deleted here")
                        : texts::SyncWindow::tr("Deleted on the other device");
        case Kind::Changed:
            return here ? texts::SyncWindow::tr("Changed here")
                        : texts::SyncWindow::tr("Changed on the other device");
        case Kind::Conflict:
            return texts::SyncWindow::tr("Changed on both: both kept");
        case Kind::Review:
            return here ? texts::SyncWindow::tr("Only here: to review")
                        : texts::SyncWindow::tr("Only on the other device: to review");
    }
    return {};
}

// All five values go into one arg() call, which replaces the markers in a single pass. With
// chained calls, details such as "%4 off" would have their own "%4" replaced by the amount.
QString recordText(const RecordValues& r, const QStringList& categories,
                   const QStringList& payways) {
    const QDate date(r.year, r.month, r.date);
    return texts::SyncWindow::tr("%1  %2  %3  %4  %5")
        .arg(date.isValid() ? QLocale().toString(date, QLocale::ShortFormat)
                            : QStringLiteral("%1/%2/%3").arg(r.year).arg(r.month).arg(r.date),
             nameAt(categories, r.category), qt(r.details), amountText(r.amount),
             nameAt(payways, r.payway));
}

}  // namespace

// --- SyncWatcher ----------------------------------------------------------------------------

SyncWatcher::SyncWatcher(KController& controller) : controller_(controller) {
    // Each start() begins the single-shot interval again, so a burst of changes ends in one scan.
    // Changes at 0, 100 and 300 ms give a scan at about 700 ms. No folder is watched until the
    // first rescan.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &SyncWatcher::rescan);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    // A book change goes through the same timer, so a merge that both touches the folder and posts
    // this notification does not cause two delayed scans when they fall close together.
    token_ = controller_.notificationCenter().addObserver(
        NotificationName::ListPreferenceHasUpdated, nullptr,
        [this](const Notification&) { settle_.start(); });
}

SyncWatcher::~SyncWatcher() = default;

void SyncWatcher::rescan() {
    const std::string& folder = controller_.dataFolder();
    // The watched path follows the controller's data folder, which can change during the run. An
    // empty path stands for no folder and is neither added nor removed.
    if (folder != watched_) {
        if (!watched_.empty()) {
            watcher_.removePath(qt(watched_));
        }
        watched_ = folder;
        if (!folder.empty()) {
            watcher_.addPath(qt(folder));
        }
    }
    std::vector<ConflictCopy> found = controller_.book().conflictCopies();
    const auto names = [](const std::vector<ConflictCopy>& copies) {
        std::vector<std::string> list;
        for (const ConflictCopy& copy : copies) {
            list.push_back(copy.name);
        }
        return list;
    };
    // Only the names are compared, in order, so a scan that finds the same names stays silent and
    // an open review is not rebuilt. The new list is stored before the signal, because the
    // receivers read it through copies().
    const bool changed = names(found) != names(copies_);
    copies_ = std::move(found);
    if (changed) {
        emit copiesChanged();
    }
}

// Copies of the lists of names have no month, so they match no year and month.
bool SyncWatcher::waitsFor(int year, int month) const {
    return std::any_of(copies_.begin(), copies_.end(), [&](const ConflictCopy& copy) {
        return copy.month && copy.month->year == year && copy.month->month == month;
    });
}

// --- SyncReviewWinController -------------------------------------------------------------------

SyncReviewWinController::SyncReviewWinController(WindowServices services, SyncWatcher& watcher)
    : watcher_(watcher),
      skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("SyncReviewWindow"),
                            .size = QSize(960, 620),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = [this] { reloadCopies(); },
                            .shouldClose = {},
                            .willClose = {},
                            .commands = {}}) {
    // The signal may come before the window is made; reloadCopies then returns at once, and
    // didLoad fills the list later.
    connect(&watcher_, &SyncWatcher::copiesChanged, this, [this] { reloadCopies(); });
}

SyncReviewWinController::~SyncReviewWinController() = default;

QMainWindow& SyncReviewWinController::window() {
    return skeleton_.window();
}

bool SyncReviewWinController::isVisible() const {
    return skeleton_.isVisible();
}

// Creates the widgets that the member pointers refer to, without filling them. didLoad does that
// through reloadCopies once the window is built, so showReview can use every pointer unchecked.
// The null result means the window has no menu of its own.
QMenu* SyncReviewWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::SyncWindow::tr("Ledgora - Other Devices' Changes"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* intro = new QLabel(
        texts::SyncWindow::tr(
            "Another device changed these months before the sync engine could pass the "
            "changes on, so it kept its version beside the file. Merge takes every record "
            "either device added, each change made on one device, and each deletion made on "
            "one device only; a record changed on both is kept in both versions."),
        central);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* split = new QSplitter(Qt::Vertical, central);
    auto* top = new QWidget(split);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* copiesPart = new QWidget(top);
    auto* copiesLayout = new QVBoxLayout(copiesPart);
    copiesLayout->setContentsMargins(0, 0, 0, 0);
    auto* copiesLabel = new QLabel(texts::SyncWindow::tr("&Waiting:"), copiesPart);
    copies_ = new QListWidget(copiesPart);
    copies_->setObjectName(QStringLiteral("copies"));
    copiesLabel->setBuddy(copies_);
    copiesLayout->addWidget(copiesLabel);
    copiesLayout->addWidget(copies_, 1);
    auto* changesPart = new QWidget(top);
    auto* changesLayout = new QVBoxLayout(changesPart);
    changesLayout->setContentsMargins(0, 0, 0, 0);
    auto* changesLabel = new QLabel(texts::SyncWindow::tr("&Changes:"), changesPart);
    changes_ = new QTreeWidget(changesPart);
    changes_->setObjectName(QStringLiteral("changes"));
    changes_->setColumnCount(2);
    changes_->setHeaderLabels({texts::SyncWindow::tr("Change"), texts::SyncWindow::tr("Record")});
    changes_->setRootIsDecorated(false);
    changes_->setAllColumnsShowFocus(true);
    changesLabel->setBuddy(changes_);
    changesLayout->addWidget(changesLabel);
    changesLayout->addWidget(changes_, 1);
    // The changes get three times the width of the list of copies, as each line there can hold up
    // to three whole records.
    topLayout->addWidget(copiesPart, 1);
    topLayout->addWidget(changesPart, 3);

    auto* bottom = new QWidget(split);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    resultLabel_ = new QLabel(bottom);
    resultLabel_->setObjectName(QStringLiteral("resultLabel"));
    resultLabel_->setWordWrap(true);
    result_ = makeRecordPreview(bottom, QStringLiteral("result"),
                                texts::SyncWindow::tr("The month as the merge leaves it"));
    resultLabel_->setBuddy(result_);
    bottomLayout->addWidget(resultLabel_);
    bottomLayout->addWidget(result_, 1);
    split->addWidget(top);
    split->addWidget(bottom);
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    statusLabel_ = new QLabel(central);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);
    statusLabel_->hide();
    layout->addWidget(statusLabel_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(texts::SyncWindow::tr("Close"), central);
    merge_ = new QPushButton(texts::SyncWindow::tr("&Merge"), central);
    merge_->setObjectName(QStringLiteral("mergeButton"));
    merge_->setDefault(true);
    buttons->addWidget(close);
    buttons->addWidget(merge_);
    layout->addLayout(buttons);
    window.setCentralWidget(central);

    connect(copies_, &QListWidget::currentRowChanged, this, [this] { showReview(); });
    connect(merge_, &QPushButton::clicked, this, [this] { mergeChosen(); });
    connect(close, &QPushButton::clicked, &window, &QWidget::close);
    // Only a plain Escape closes the window; with a modifier the key is left alone.
    window.setUnhandledKey([&window](const QKeyEvent& event) {
        if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
            window.close();
            return true;
        }
        return false;
    });
    return nullptr;
}

// The wanted month is set before anything loads, since reloadCopies picks the row from it. A
// window already made is reloaded here; a new one is loaded inside show(), through didLoad. Focus
// comes last because copies_ is null until then. A message from an earlier merge is hidden.
void SyncReviewWinController::showMonth(int year, int month) {
    wantedYear_ = year;
    wantedMonth_ = month;
    if (statusLabel_) {
        statusLabel_->hide();
    }
    if (skeleton_.isLoaded()) {
        reloadCopies();
    }
    skeleton_.show();
    copies_->setFocus(Qt::OtherFocusReason);
}

void SyncReviewWinController::reloadCopies() {
    if (!copies_) {
        return;
    }
    // Row i of the list is shown_[i]. The window keeps its own copy because the watcher can
    // replace its list without a signal when the names are the same.
    shown_ = watcher_.copies();
    // Clearing and selecting would each emit currentRowChanged and start a review of a half-filled
    // list. The signals stay blocked to the end, and showReview is called once by hand.
    const QSignalBlocker quiet(copies_);
    // Read before clear(), which leaves no current row.
    const int before = copies_->currentRow();
    copies_->clear();
    int wanted = -1;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        copies_->addItem(copyTitle(shown_[i]));
        copies_->item(static_cast<int>(i))->setToolTip(qt(shown_[i].name));
        if (wanted < 0 && shown_[i].month && shown_[i].month->year == wantedYear_ &&
            shown_[i].month->month == wantedMonth_) {
            wanted = static_cast<int>(i);
        }
    }
    if (!shown_.empty()) {
        // The wanted month comes first, then the earlier row, kept within the list: row 3 of a
        // list that now has two entries becomes row 1, and no row (-1) becomes row 0. The check
        // for an empty list keeps the upper bound from falling below 0.
        copies_->setCurrentRow(wanted >= 0 ? wanted : std::clamp(before, 0, copies_->count() - 1));
    }
    showReview();
}

// Everything from the previous copy is dropped and Merge turned off first, so each early return
// leaves no old review for mergeChosen to act on. Merge is turned on again only at the end of a
// review that succeeded.
void SyncReviewWinController::showReview() {
    changes_->clear();
    result_->setRowCount(0);
    review_.reset();
    const int row = copies_->currentRow();
    merge_->setEnabled(false);
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) {
        resultLabel_->setText(texts::SyncWindow::tr("No other device's changes wait."));
        return;
    }
    KController& controller = skeleton_.services().controller;
    auto review = controller.book().reviewConflict(shown_[static_cast<std::size_t>(row)]);
    if (!review) {
        resultLabel_->setText(
            texts::SyncWindow::tr("This copy cannot be merged, and is kept as it is: %1")
                .arg(qt(review.error().describe())));
        return;
    }
    review_ = std::move(*review);
    const QStringList categories = categoryNames(controller);
    const QStringList payways = paywayNames(controller);
    // A side without a record reads "(deleted)", which lets a change show an edit against a
    // deletion.
    const auto text = [&](const std::optional<RecordValues>& r) {
        return r ? recordText(*r, categories, payways) : texts::SyncWindow::tr("(deleted)");
    };
    // Lists of names have no records to preview, so the result table stays empty and each
    // differing list gets one line with its sizes, such as "12 here, 14 on the other device".
    if (!review_->copy.month) {
        for (const ListMerge& list : review_->lists) {
            if (!list.differ) {
                continue;
            }
            new QTreeWidgetItem(
                changes_, {list.mergedSize ? texts::SyncWindow::tr("Entries added on one device")
                                           : texts::SyncWindow::tr("Changed on both devices"),
                           texts::SyncWindow::tr("%1: %2 here, %3 on the other device")
                               .arg(qt(list.key))
                               .arg(list.fileSize)
                               .arg(list.copySize)});
        }
        resultLabel_->setText(
            review_->mergeable
                ? texts::SyncWindow::tr("Merge adds the other device's new entries.")
                : texts::SyncWindow::tr("The lists were changed on both devices: make them "
                                        "the same in the preferences on one device, then "
                                        "merge again."));
        merge_->setEnabled(review_->mergeable);
        return;
    }
    // The kind decides which values are read: before for a removal, before and after for a change,
    // and other as well for a conflict. Added and Review take the default branch and show after
    // alone.
    for (const MergeChange& change : review_->merge.changes) {
        QString record;
        switch (change.kind) {
            case Kind::Removed:
                record = text(change.before);
                break;
            case Kind::Changed:
                record =
                    texts::SyncWindow::tr("%1 → %2").arg(text(change.before), text(change.after));
                break;
            case Kind::Conflict:
                record = texts::SyncWindow::tr("%1 → %2 | %3")
                             .arg(text(change.before), text(change.after), text(change.other));
                break;
            default:
                record = text(change.after);
        }
        new QTreeWidgetItem(changes_, {kindText(change.kind, change.side), record});
    }
    changes_->resizeColumnToContents(0);
    const MonthMerge& merge = review_->merge;
    // The count is passed as n so that the translation can choose its plural form.
    QString label = texts::SyncWindow::tr("After the merge, %n record(s):", nullptr,
                                          static_cast<int>(merge.records.size()));
    if (!merge.hasAncestor) {
        label += QLatin1Char(' ') +
                 texts::SyncWindow::tr(
                     "no version both devices shared was found, so every record only one "
                     "of them has is kept, to review.");
    }
    if (merge.noteConflict) {
        label += QLatin1Char(' ') + texts::SyncWindow::tr("Both notes are kept.");
    }
    resultLabel_->setText(label);
    std::vector<PreviewRow> rows;
    rows.reserve(merge.records.size());
    for (const RecordValues& r : merge.records) {
        rows.push_back({r.year, r.month, r.date, r.category, qt(r.details), r.amount, r.payway});
    }
    showRecordsInPreview(*result_, rows, categories, payways);
    merge_->setEnabled(true);
}

void SyncReviewWinController::mergeChosen() {
    if (!review_) {
        return;
    }
    // Taken by value, because review_ is reset whenever the list is reloaded, and the copy is
    // still needed for the message.
    const ConflictCopy copy = review_->copy;
    auto merged = skeleton_.services().controller.mergeConflict(copy);
    if (!merged) {
        statusLabel_->setText(qt(merged.error().describe()));
    } else {
        statusLabel_->setText(
            texts::SyncWindow::tr(
                "%1 is merged. The copy is kept in the backups; Restore from Backup undoes "
                "the merge.")
                .arg(copyTitle(copy)));
    }
    statusLabel_->show();
    // Scans at once instead of waiting for the timer. If the merged copy is gone, the changed
    // names reload the list and the next copy is reviewed; if the names are the same, as after a
    // merge that left the folder alone, the review stays. Neither path touches statusLabel_, so
    // the message remains visible.
    watcher_.rescan();
}

}  // namespace ledgora::ui
