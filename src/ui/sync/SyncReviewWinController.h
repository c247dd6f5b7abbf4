#pragma once

#include "app/SyncMerge.h"
#include "ui/support/WindowSkeleton.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QMainWindow;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace ledgora::ui {

// Watches the data folder for the conflict copies that sync engines leave there: a scan at
// start, and another a moment after the folder last changed (the engines write in bursts),
// or after the book changed (a merge, a restore, another data folder).
class SyncWatcher final : public QObject {
    Q_OBJECT
public:
    explicit SyncWatcher(KController& controller);
    ~SyncWatcher() override;

    // Scans now and watches the data folder in use.
    void rescan();
    const std::vector<ConflictCopy>& copies() const { return copies_; }
    // Whether a copy of that month waits to be merged.
    bool waitsFor(int year, int month) const;

signals:
    void copiesChanged();

private:
    KController& controller_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::string watched_;
    std::vector<ConflictCopy> copies_;
    ObserverToken token_;
};

// The review of other devices' changes: each conflict copy waiting, what each side added,
// removed and changed since the version they last shared, the proposed result, and Merge
// (one step after a snapshot, the copy kept in the backups; so Restore from Backup undoes it).
class SyncReviewWinController final : public QObject {
    Q_OBJECT
public:
    SyncReviewWinController(WindowServices services, SyncWatcher& watcher);
    ~SyncReviewWinController() override;

    QMainWindow& window();
    bool isVisible() const;
    // Shows the window on the first copy of (year, month), or the first copy.
    void showMonth(int year, int month);
    // Merges the copy chosen.
    void mergeChosen();

    // The parts a user works with, for tests and screenshots; null before the window is made.
    QListWidget* copies() const { return copies_; }
    QTreeWidget* changes() const { return changes_; }
    QTableWidget* result() const { return result_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QPushButton* mergeButton() const { return merge_; }

private:
    QMenu* buildWindow(ManagedWindow& window);
    void reloadCopies();
    void showReview();

    SyncWatcher& watcher_;
    std::vector<ConflictCopy> shown_;
    std::optional<ConflictReview> review_;
    int wantedYear_ = 0;
    int wantedMonth_ = 0;

    QListWidget* copies_ = nullptr;
    QTreeWidget* changes_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QTableWidget* result_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* merge_ = nullptr;
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
