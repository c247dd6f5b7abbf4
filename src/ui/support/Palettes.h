#pragma once

#include <QPalette>

namespace ledgora::ui {

// A dark palette for desktops that do not tell Qt theirs: light text on dark grey, striped
// rows a shade apart, disabled text dimmed but readable, a blue highlight.
QPalette darkPalette();

}  // namespace ledgora::ui
