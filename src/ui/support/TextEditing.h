#pragma once

class QLineEdit;

namespace ledgora {
class NotificationCenter;
}

namespace ledgora::ui {

// Posts "the user finished editing" for `field` whenever its editing ends (Return, or the
// focus leaving a changed field), to every observer of the notification centre.
void postEndOfEditing(QLineEdit& field, NotificationCenter& center);

}  // namespace ledgora::ui
