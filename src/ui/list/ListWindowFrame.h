#pragma once

#include "ui/list/ListWinController.h"

#include <QCloseEvent>
#include <QMainWindow>

namespace ledgora::ui {

// The list window itself: tells its controller when it closes, so that the note being typed
// and the window's frame are kept.
class ListWindowFrame final : public QMainWindow {
public:
    explicit ListWindowFrame(ListWinController& controller) : controller_(controller) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        controller_.windowWillClose();
        event->accept();
    }

private:
    ListWinController& controller_;
};

}  // namespace ledgora::ui
