/*
 * Reads the texts, names and dates that windows show, so that tests can compare them, and also
 * answers the password panel and saves pictures. The probes search the live widget tree by object
 * name or type, so they depend on the names the windows give their controls. Most report something
 * missing through their result, such as null, an empty string or a question mark, and do not fail
 * the test themselves.
 */
#include "support/WindowProbes.h"
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>

#include "ui/input/InputRow.h"
#include "ui/input/KeyControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ledgora::ui::test {

// Hidden widgets of the same name are passed over, so a panel that was closed but not yet deleted
// is not returned.
QWidget* visibleTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

QString labelNaming(const QWidget& control) {
    // Only labels below the control's own parent are searched; a buddy label elsewhere in the
    // window is not found. The text comes back as it was set, including any & that marks a
    // shortcut.
    const QWidget* scope = control.parentWidget() ? control.parentWidget() : &control;
    for (const QLabel* label : scope->findChildren<QLabel*>()) {
        if (label->buddy() == &control) {
            return label->text();
        }
    }
    return {};
}

QStringList itemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items.append(combo.itemText(i));
    }
    return items;
}

// Goes by the widget tree and not by visibility, so texts of hidden children are included.
// Duplicates stay in the list, and empty texts are dropped at the end.
QStringList textsOf(const QMainWindow& window) {
    QStringList texts{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts.append(button->text());
    }
    // What a field contains is left out, since that is data and not one of the window's own texts.
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        texts.append(field->placeholderText());
        texts.append(field->toolTip());
    }
    for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
        texts.append(itemsOf(*combo));
    }
    // These are the titles in the menu bar only; the entries inside the menus are not visited.
    for (const QAction* menu : window.menuBar()->actions()) {
        texts.append(menu->text());
    }
    texts.removeAll(QString());
    return texts;
}

QStringList unnamedControls(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool control =
            qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
            qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
            qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
        // A combo box's own line edit is named with the box.
        const bool part = qobject_cast<QComboBox*>(widget->parentWidget()) ||
                          qobject_cast<QAbstractSpinBox*>(widget->parentWidget());
        // isVisibleTo() asks whether the widget would show if the window did, so the check also
        // works on a window not yet shown. Controls on a hidden page are skipped.
        if (!control || part || !widget->isVisibleTo(&window)) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // A name made only of spaces counts as none. The control is then listed as, for example,
        // "QLineEdit yearTF".
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed.append(QString::fromLatin1(widget->metaObject()->className()) +
                           QLatin1Char(' ') + widget->objectName());
        }
    }
    return unnamed;
}

QStringList tagsOf(const InputRow& row) {
    QStringList tags;
    for (const QWidget* control : row.controlsByTag()) {
        tags.append(control->objectName());
    }
    return tags;
}

QString dateOf(const InputRow& row) {
    return row.monthField()->text() + "/" + row.dayField()->text();
}

QString headerDateOf(const QMainWindow& inputWindow) {
    const auto shown = [&inputWindow](const char* name) {
        const auto* field = inputWindow.findChild<QLineEdit*>(name);
        // The question mark tells a missing field from an empty one: without monthTF the result
        // reads like "2005/?/1", with an empty one "2005//1".
        return field ? field->text() : QString("?");
    };
    return shown("yearTF") + "/" + shown("monthTF") + "/" + shown("dateTF");
}

// Does not wait for a panel: it must already be on screen when this is called.
bool answerPasswordPanel(const QString& password, QDialogButtonBox::StandardButton button) {
    QWidget* panel = visibleTopLevel("ConfirmPassPanel");
    if (!panel) {
        return false;
    }
    panel->findChild<QLineEdit*>("passwordTF")->setText(password);
    // click() emits the button's signals before it returns, so directly connected handlers have
    // run by then. The panel may be gone afterwards and must not be used again.
    panel->findChild<QDialogButtonBox*>()->button(button)->click();
    return true;
}

void saveScreenshot(QWidget& window, const QString& name) {
    if (const char* folder = std::getenv("LEDGORA_SCREENSHOTS")) {
        // A button's new text widens the layout only once the posted events are handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The result of save() is not checked, so a picture that cannot be written does not fail
        // the test.
        window.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }
}

}  // namespace ledgora::ui::test
