/*
 * Builds a window on first demand and ties its life to the skeleton's. The first call of window()
 * runs load(), which creates the window, lets the parts fill it, adds the menus and restores the
 * frame; a close stores the frame again. Observers may be registered before there is a window,
 * since their handlers are skipped until one exists.
 */
#include "ui/support/WindowSkeleton.h"

#include "app/KController.h"
#include "ui/support/ManagedWindow.h"

namespace ledgora::ui {

WindowSkeleton::WindowSkeleton(WindowServices services, WindowParts parts)
    : services_(std::move(services)),
      parts_(std::move(parts)),
      frame_(services_.defaults, parts_.frameName) {}

WindowSkeleton::~WindowSkeleton() {
    // No notification may reach a window that is being taken apart.
    observations_.clear();
    delete window_;
}

ManagedWindow& WindowSkeleton::window() {
    if (!window_) {
        load();
    }
    return *window_;
}

void WindowSkeleton::load() {
    // Set before the parts' callbacks run, so one that asks for window() gets this window instead
    // of starting a second load.
    window_ = new ManagedWindow;
    window_->setObjectName(parts_.frameName);
    QMenu* ownMenu = parts_.build ? parts_.build(*window_) : nullptr;
    if (services_.installMenus) {
        services_.installMenus(*window_, ownMenu, parts_.commands);
    }
    window_->setShouldClose(parts_.shouldClose);
    QObject::connect(window_, &ManagedWindow::willClose, window_, [this] {
        frame_.save(*window_);
        if (parts_.willClose) {
            parts_.willClose();
        }
    });
    // The default size comes first, so that a stored frame overrides it and it stays in force when
    // there is none.
    if (parts_.size.isValid()) {
        window_->resize(parts_.size);
    }
    frame_.restore(*window_);
    if (parts_.didLoad) {
        parts_.didLoad();
    }
}

bool WindowSkeleton::isVisible() const {
    return window_ && window_->isVisible();
}

void WindowSkeleton::show() {
    ManagedWindow& frame = window();
    frame.show();
    frame.raise();
    frame.activateWindow();
}

void WindowSkeleton::observe(NotificationName name, NotificationCenter::Handler handler) {
    observations_.push_back(services_.controller.notificationCenter().addObserver(
        name, nullptr, [this, handler = std::move(handler)](const Notification& notification) {
            if (window_) {
                handler(notification);
            }
        }));
}

}  // namespace ledgora::ui
