#pragma once

#include "model/NotificationCenter.h"
#include "ui/support/WindowCommands.h"
#include "ui/support/WindowFrame.h"

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QMainWindow;
class QMenu;

namespace ledgora {
class KController;
class UserDefaults;
}  // namespace ledgora

namespace ledgora::ui {

class AlertPresenter;
class ManagedWindow;

// What every window needs of the application around it.
struct WindowServices {
    KController& controller;
    UserDefaults& defaults;
    AlertPresenter& alerts;
    // Puts the application's menus on a window, with the window's own menu after Edit and
    // the window's commands behind Undo, Redo and Print.
    std::function<void(QMainWindow&, QMenu* windowMenu, const WindowCommands&)> installMenus;
};

// What makes one window different from the others.
struct WindowParts {
    // The window's object name, and the name its frame is kept under in the defaults.
    QString frameName{};
    // The size of a window that has no stored frame yet.
    QSize size{};
    // Fills the new window with its content; answers the window's own menu, or null.
    std::function<QMenu*(ManagedWindow&)> build{};
    // The window is built, has its menus and stands where the user left it.
    std::function<void()> didLoad{};
    // Asked before a close; false keeps the window open. Null: the window always closes.
    std::function<bool()> shouldClose{};
    // The window is closing; its frame has just been stored.
    std::function<void()> willClose{};
    WindowCommands commands{};
};

// The part that every window controller has in common: the window made on first use, its
// frame kept in the defaults from one close to the next start, show/raise/activate, the
// application's menus, and the notifications the window follows for as long as it lives.
// A controller owns one and adds its content, its observations and its commands.
class WindowSkeleton {
public:
    WindowSkeleton(WindowServices services, WindowParts parts);
    ~WindowSkeleton();
    WindowSkeleton(const WindowSkeleton&) = delete;
    WindowSkeleton& operator=(const WindowSkeleton&) = delete;

    // The window, built and loaded on first use.
    ManagedWindow& window();
    // The window if it has been made, else null: what is not yet made needs no updates.
    ManagedWindow* loadedWindow() const { return window_; }
    bool isLoaded() const { return window_ != nullptr; }
    bool isVisible() const;
    // Makes the window if needed, shows it and brings it to the front, active.
    void show();

    // Follows `name` from any sender for the skeleton's life. The handler runs only once the
    // window is made: a window not yet made has nothing to bring up to date.
    void observe(NotificationName name, NotificationCenter::Handler handler);

    const WindowServices& services() const { return services_; }
    const QString& frameName() const { return parts_.frameName; }

private:
    void load();

    WindowServices services_;
    WindowParts parts_;
    WindowFrame frame_;
    std::vector<ObserverToken> observations_;
    ManagedWindow* window_ = nullptr;  // owned; deleted with the skeleton
};

}  // namespace ledgora::ui
