/*
 * Draws a spin box reduced to its arrows, with the line edit hidden, and turns each step into a
 * signal.
 */
#include "ui/input/DateStepper.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace ledgora::ui {

DateStepper::DateStepper(QWidget* parent) : QAbstractSpinBox(parent) {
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
    // As wide as the style's up arrow plus four pixels, since no text needs room.
    return {up.width() + 4, QAbstractSpinBox::sizeHint().height()};
}

}  // namespace ledgora::ui
