/*
 * Hooks the action to Qt's end-of-editing signal and uses the field's modified flag to tell real
 * edits from mere focus changes.
 */
#include "ui/support/TextEditing.h"

#include <QLineEdit>

namespace ledgora::ui {

void onEndOfEditing(QLineEdit& field, std::function<void()> action) {
    QObject::connect(&field, &QLineEdit::editingFinished, &field,
                     [&field, action = std::move(action)] {
                         if (!field.isModified()) {
                             return;
                         }
                         // Cleared before the action runs, so a further editingFinished during it,
                         // say when a dialog takes the focus, does not run it twice.
                         field.setModified(false);
                         action();
                     });
}

}  // namespace ledgora::ui
