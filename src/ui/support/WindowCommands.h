#pragma once

#include <functional>

class QUndoStack;

namespace ledgora::ui {

// What a window adds to the shared menus: the changes Edit ▸ Undo and Redo reach when no text
// field takes them, and what File ▸ Print prints while the window is in front.
struct WindowCommands {
    QUndoStack* undoStack = nullptr;
    std::function<void()> print{};
};

}  // namespace ledgora::ui
