#pragma once

#include "app/MenuCommand.h"
#include "ui/support/WindowCommands.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <utility>

class QAction;
class QMainWindow;
class QMenu;
class QUndoStack;
class QWidget;

namespace ledgora {
class KController;
}

namespace ledgora::ui {

// What the application's menus do; each window's menu bar shows the same actions.
struct AppCommands {
    std::function<void()> showInputWindow;
    std::function<void()> showListWindow;
    std::function<void()> showGraphWindow;
    std::function<void()> showBalanceWindow;
    std::function<void()> showPrefWindow;
    std::function<void()> showRestoreWindow;
    std::function<void()> showSyncReviewWindow;
    std::function<void()> showSearchWindow;
    std::function<void()> showImportWindow;
    std::function<void()> showExportDialog;
    std::function<void()> undoImport;
    std::function<void()> quit;
    std::function<void()> about;
};

// The menus a desktop user expects: File, Edit, the window's own menu, Window and Help. The
// controller says which commands can be chosen: some need a running account book.
class AppMenus final : public QObject {
    Q_OBJECT
public:
    AppMenus(const KController& controller, AppCommands commands, QObject* parent = nullptr);

    // Gives `window` a menu bar with the application's menus and, after Edit, `windowMenu`.
    void install(QMainWindow& window, QMenu* windowMenu, const WindowCommands& commands = {});
    // Enables every item as the controller says.
    void validate();

    QAction* newRecordAction() const { return newRecord_; }
    QAction* listAction() const { return list_; }
    QAction* restoreAction() const { return restore_; }
    QAction* otherDevicesAction() const { return otherDevices_; }
    QAction* findInAllMonthsAction() const { return findAll_; }
    QAction* importAction() const { return import_; }
    QAction* exportAction() const { return export_; }
    // Edit ▸ Undo Import, its text naming how many records the last import filed.
    QAction* undoImportAction() const { return undoImport_; }
    QAction* undoAction() const { return edit_[0]; }
    QAction* redoAction() const { return edit_[1]; }

private:
    QAction* make(const QString& text, MenuCommand which, const std::function<void()>& command);
    QAction* makeEdit(const QString& text, void (*edit)(QWidget&));
    // The commands of the active window, or none.
    const WindowCommands* activeCommands() const;
    void undoOrRedo(bool undo);

    const KController& controller_;
    AppCommands commands_;
    // The actions the controller enables, each with its command.
    QList<std::pair<QAction*, MenuCommand>> commandActions_;
    QAction* newRecord_ = nullptr;
    QAction* print_ = nullptr;
    QAction* restore_ = nullptr;
    QAction* otherDevices_ = nullptr;
    QAction* findAll_ = nullptr;
    QAction* import_ = nullptr;
    QAction* export_ = nullptr;
    QAction* undoImport_ = nullptr;
    QAction* closeWindow_ = nullptr;
    QAction* quit_ = nullptr;
    QList<QAction*> edit_;
    QAction* preferences_ = nullptr;
    QAction* list_ = nullptr;
    QAction* chart_ = nullptr;
    QAction* balance_ = nullptr;
    QAction* about_ = nullptr;
    QHash<const QWidget*, WindowCommands> windowCommands_;
};

}  // namespace ledgora::ui
