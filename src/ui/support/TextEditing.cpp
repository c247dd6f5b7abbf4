#include "ui/support/TextEditing.h"

#include "model/NotificationCenter.h"

#include <QLineEdit>

namespace ledgora::ui {

void postEndOfEditing(QLineEdit& field, NotificationCenter& center, std::function<void()> action) {
    QObject::connect(&field, &QLineEdit::editingFinished, &field,
                     [&field, &center, action = std::move(action)] {
                         if (!field.isModified()) {
                             return;
                         }
                         field.setModified(false);
                         if (action) {
                             action();
                         }
                         center.post(NotificationName::ControlTextDidEndEditing, &field);
                     });
}

}  // namespace ledgora::ui
