#pragma once

#include "model/DataList.h"
#include "store/Backups.h"
#include "ui/support/WindowSkeleton.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ledgora::ui {

// File ▸ Restore from Backup…: the kept versions of one month (newest first, with the time
// each was saved and its records) and the snapshots of the whole folder, a preview of the
// records of the one chosen, and Restore. A restore keeps what it replaces first (the month as
// a new version, the folder as a snapshot), so it can itself be undone from here; every window
// then shows the restored lists. It is refused, with the reason, while the folder is not this
// app's (another process holds it).
class RestoreWinController final : public QObject {
    Q_OBJECT
public:
    // What a row of the list stands for.
    struct Choice {
        enum class Kind { Version, Snapshot } kind = Kind::Version;
        std::uint64_t sequence = 0;
    };

    explicit RestoreWinController(WindowServices services);
    ~RestoreWinController() override;

    QMainWindow& window();
    bool isVisible() const;
    // Shows the window on the versions of (year, month) and the snapshots.
    void showMonth(int year, int month);
    int year() const { return year_; }
    int month() const { return month_; }

    // Chooses a row (false when there is none for it), as a click on it does.
    bool choose(Choice choice);
    std::optional<Choice> chosen() const;
    // Asks whether to restore what is chosen, then restores it.
    void restoreChosen();

    // The parts a user works with, for tests and screenshots; null before the window is made.
    QTreeWidget* choices() const { return choices_; }
    QTableWidget* preview() const { return preview_; }
    QLabel* previewLabel() const { return previewLabel_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QPushButton* restoreButton() const { return restore_; }

private:
    QMenu* buildWindow(ManagedWindow& window);
    void windowDidLoad();
    // Lists the versions and snapshots again, keeping the choice when it is still there.
    void reloadChoices();
    void showPreview();
    void stepMonth(int step);
    void restore(const Choice& choice);
    void refuse(const QString& message);
    QString monthTitle() const;
    static std::optional<Choice> choiceOf(const QTreeWidgetItem* item);

    int year_ = 0;
    int month_ = 0;
    std::vector<BackupVersion> versions_;
    std::vector<Snapshot> snapshots_;

    QLabel* monthLabel_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QTreeWidget* choices_ = nullptr;
    QTreeWidgetItem* versionGroup_ = nullptr;
    QTreeWidgetItem* snapshotGroup_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* close_ = nullptr;
    // Last, so that the window goes before the parts its controls use.
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
