/*
 * Loads the two application icons from SVG files in the Qt resources.
 */
#include "ui/support/AppIcons.h"

namespace ledgora::ui {

QIcon duveOpenIcon() {
    return QIcon(QStringLiteral(":/icons/DuveOpen.svg"));
}

QIcon duveIcon() {
    return QIcon(QStringLiteral(":/icons/DuveIcon.svg"));
}

}  // namespace ledgora::ui
