#include "ui/support/TextEditing.h"

#include "model/NotificationCenter.h"

#include <QLineEdit>

namespace ledgora::ui {

void postEndOfEditing(QLineEdit& field, NotificationCenter& center) {
    QObject::connect(&field, &QLineEdit::editingFinished, &field, [&field, &center] {
        center.post(NotificationName::ControlTextDidEndEditing, &field);
    });
}

}  // namespace ledgora::ui
