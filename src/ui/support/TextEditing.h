#pragma once

#include <functional>

class QLineEdit;

namespace ledgora {
class NotificationCenter;
}

namespace ledgora::ui {

// When the user ends an edit that changed `field` (Return, or the focus leaving it), runs
// `action` and then posts "the user finished editing" for the field to every observer of
// `center`. Leaving a field without typing into it is not an edit.
void postEndOfEditing(QLineEdit& field, NotificationCenter& center,
                      std::function<void()> action = {});

}  // namespace ledgora::ui
