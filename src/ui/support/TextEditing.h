#pragma once

#include <functional>

class QLineEdit;

namespace ledgora::ui {

// Runs `action` when the user ends an edit that changed `field` (Return, or the focus leaving
// it). Leaving a field without typing into it is not an edit.
void onEndOfEditing(QLineEdit& field, std::function<void()> action);

}  // namespace ledgora::ui
