#pragma once

#include <QIcon>

namespace ledgora::ui {

// The application icon while the input window is open ("DuveOpen") and otherwise ("DuveIcon").
QIcon duveOpenIcon();
QIcon duveIcon();

}  // namespace ledgora::ui
