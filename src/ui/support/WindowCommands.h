#pragma once

#include <functional>
#include <vector>

class QAction;
class QUndoStack;

namespace ledgora::ui {

// What a window adds to the shared menus: the changes Edit ▸ Undo and Redo reach when no text
// field takes them, what File ▸ Print prints while the window is in front, and commands of its
// own in the File menu, after Print.
struct WindowCommands {
    QUndoStack* undoStack = nullptr;
    std::function<void()> print{};
    std::vector<QAction*> fileActions{};
};

}  // namespace ledgora::ui
