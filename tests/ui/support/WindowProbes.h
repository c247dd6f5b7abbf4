#pragma once

#include <QDialogButtonBox>
#include <QString>
#include <QStringList>

class QComboBox;
class QMainWindow;
class QWidget;

namespace ledgora::ui {
class InputRow;
}

namespace ledgora::ui::test {

// Reading what a window shows, as a user or a screen reader would. Each answers what it found
// and leaves the verdict to the test.

// The application window or panel of that object name that is on screen, or null.
QWidget* visibleTopLevel(const QString& name);
// The text of the label that names `control` to screen readers (its buddy), or empty.
QString labelNaming(const QWidget& control);
// The items a pop-up or combo box offers, in order.
QStringList itemsOf(const QComboBox& combo);
// Every text a window shows the user: its title, labels, buttons, check boxes, its menus'
// titles, and the placeholders and tool tips of its fields.
QStringList textsOf(const QMainWindow& window);

// The controls on screen in `window` (buttons, fields, pop-ups, steppers, tables, text areas)
// that assistive tools find no name for, each as its class and object name.
QStringList unnamedControls(const QWidget& window);

// Saves a picture of `window` as NAME.png in the folder LEDGORA_SCREENSHOTS names, laid out as
// the event loop would before painting; nothing when the variable is not set.
void saveScreenshot(QWidget& window, const QString& name);

// The object names of a row's controls in the order of their tags.
QStringList tagsOf(const InputRow& row);
// A row's date as "month/day", as its fields show it.
QString dateOf(const InputRow& row);
// The input window's header date as "year/month/day".
QString headerDateOf(const QMainWindow& inputWindow);

// Types `password` into the password panel on screen and presses `button`; false when no
// panel is on screen.
[[nodiscard]] bool answerPasswordPanel(const QString& password,
                                       QDialogButtonBox::StandardButton button);

}  // namespace ledgora::ui::test
