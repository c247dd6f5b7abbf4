/*
 * Filters Qt's top-level widgets down to visible main windows, which leaves out dialogs, menus and
 * other plain widgets.
 */
#include "ui/support/Windows.h"

#include <QApplication>
#include <QMainWindow>

namespace ledgora::ui {

QList<QMainWindow*> visibleWindows() {
    QList<QMainWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible()) {
            windows.append(window);
        }
    }
    return windows;
}

}  // namespace ledgora::ui
