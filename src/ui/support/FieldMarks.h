#pragma once

#include <QColor>
#include <QString>

class QPalette;
class QWidget;

namespace ledgora::ui {

// Marks a field whose content cannot be used: its background turns to a red of the palette's
// own lightness (readable on light and dark desktops) and its tool tip and accessible
// description name the problem. An empty problem takes the mark away and gives the field back
// its own tool tip.
void markField(QWidget& field, const QString& problem);
bool isMarked(const QWidget& field);
// The problem a marked field shows; empty when it is not marked.
QString markOf(const QWidget& field);

// Colours that read well on the palette's base colour, light or dark: red for refused and
// spent amounts, green for income.
QColor refusedColour(const QPalette& palette);
QColor incomeColour(const QPalette& palette);
QColor spentColour(const QPalette& palette);
// Whether the palette is a dark one (light text on a dark base).
bool isDarkPalette(const QPalette& palette);

}  // namespace ledgora::ui
