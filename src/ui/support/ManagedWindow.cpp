/*
 * Routes close requests and leftover key presses to optional callbacks.
 */
#include "ui/support/ManagedWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace ledgora::ui {

ManagedWindow::ManagedWindow(QWidget* parent) : QMainWindow(parent) {}

void ManagedWindow::closeEvent(QCloseEvent* event) {
    // A refusal returns before willClose, so listeners hear only of closes that go ahead.
    if (shouldClose_ && !shouldClose_()) {
        event->ignore();
        return;
    }
    emit willClose();
    event->accept();
}

void ManagedWindow::keyPressEvent(QKeyEvent* event) {
    // Without a handler, or when it declines, the key takes Qt's usual way.
    if (unhandledKey_ && unhandledKey_(*event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace ledgora::ui
