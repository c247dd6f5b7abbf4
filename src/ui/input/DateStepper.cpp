/*
 * A spin box reduced to its two arrows, with its text field hidden. A click, or an Increase or
 * Decrease from an assistive tool, ends in stepBy(), which emits stepped() and leaves the value
 * alone; whoever listens moves the date and stores the new value.
 */
#include "ui/input/DateStepper.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace ledgora::ui {

namespace {

// What assistive tools see of a stepper: a spin box whose Increase and Decrease press its
// arrows, as a click does.
class DateStepperAccessible final : public QAccessibleWidget {
public:
    explicit DateStepperAccessible(DateStepper* stepper)
        : QAccessibleWidget(stepper, QAccessible::SpinBox) {}

    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        auto* stepper = static_cast<DateStepper*>(widget());
        // Actions reach this object without passing through the widget's event handling, so the
        // enabled state is checked here.
        if (!stepper->isEnabled()) {
            return;
        }
        if (actionName == increaseAction()) {
            stepper->stepBy(1);
        } else if (actionName == decreaseAction()) {
            stepper->stepBy(-1);
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }
};

QAccessibleInterface* accessibleStepper(const QString& className, QObject* object) {
    if (className == QLatin1String(DateStepper::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new DateStepperAccessible(static_cast<DateStepper*>(object));
    }
    // A null answer lets Qt go on to other factories for this object.
    return nullptr;
}

}  // namespace

DateStepper::DateStepper(QWidget* parent) : QAbstractSpinBox(parent) {
    // The static initializer runs once, however many steppers are made, so the factory is
    // installed a single time.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleStepper);
        return true;
    }();
    (void)accessible;
    setButtonSymbols(UpDownArrows);
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    lineEdit()->hide();
}

void DateStepper::stepBy(int steps) {
    emit stepped(steps);
}

QSize DateStepper::sizeHint() const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect up =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    // As wide as the up arrow plus 4 pixels, since the hidden text needs no room.
    return {up.width() + 4, QAbstractSpinBox::sizeHint().height()};
}

}  // namespace ledgora::ui
