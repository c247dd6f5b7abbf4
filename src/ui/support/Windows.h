#pragma once

#include <QList>

class QMainWindow;

namespace ledgora::ui {

// The application's windows that are on screen now (not panels or alerts).
QList<QMainWindow*> visibleWindows();

}  // namespace ledgora::ui
