/*
 * Marks fields with a problem and picks text colours that suit the palette. The mark lives in
 * dynamic properties of the widget itself, so there is no list to keep in step when a field is
 * deleted.
 */
#include "ui/support/FieldMarks.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ledgora::ui {

namespace {

constexpr const char* kMark = "ledgoraMark";
constexpr const char* kOwnToolTip = "ledgoraOwnToolTip";

// Linear blend: a share of 0 gives `a`, 1 gives `b`.
QColor mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

}  // namespace

bool isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Base).lightnessF() < palette.color(QPalette::Text).lightnessF();
}

QColor refusedColour(const QPalette& palette) {
    return isDarkPalette(palette) ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0x10, 0x10);
}

QColor spentColour(const QPalette& palette) {
    return refusedColour(palette);
}

QColor incomeColour(const QPalette& palette) {
    return isDarkPalette(palette) ? QColor(0x7c, 0xd9, 0x92) : QColor(0x1b, 0x7a, 0x3c);
}

void markField(QWidget& field, const QString& problem) {
    const bool marked = isMarked(field);
    if (problem.isEmpty()) {
        if (marked) {
            field.setPalette(QPalette());
            field.setToolTip(field.property(kOwnToolTip).toString());
            field.setAccessibleDescription(QString());
            // An invalid QVariant removes the property, which is what isMarked tests.
            field.setProperty(kMark, QVariant());
        }
        return;
    }
    // Saved on the first mark only; a second problem would otherwise store the first one's text as
    // the field's own tip.
    if (!marked) {
        field.setProperty(kOwnToolTip, field.toolTip());
    }
    field.setProperty(kMark, problem);
    // Starts from the application's palette, not the field's, so that marking twice does not
    // deepen the red. A white base becomes about (255, 199, 199).
    QPalette palette = QApplication::palette(&field);
    const QColor base = palette.color(QPalette::Base);
    const QColor red = isDarkPalette(palette) ? QColor(0xc0, 0x30, 0x30) : QColor(0xff, 0x60, 0x60);
    palette.setColor(QPalette::Base, mixed(base, red, isDarkPalette(palette) ? 0.45 : 0.35));
    field.setPalette(palette);
    field.setToolTip(problem);
    field.setAccessibleDescription(problem);
}

bool isMarked(const QWidget& field) {
    return field.property(kMark).isValid();
}

QString markOf(const QWidget& field) {
    return field.property(kMark).toString();
}

}  // namespace ledgora::ui
