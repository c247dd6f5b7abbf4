#pragma once

#include "ui/input/InputWinController.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>

namespace ledgora::ui {

// The window itself: asks its controller before closing, and hands the Return key that no
// control took to the button chosen for it.
class InputWindowFrame final : public QMainWindow {
public:
    explicit InputWindowFrame(InputWinController& controller) : controller_(controller) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (!controller_.windowShouldClose()) {
            event->ignore();
            return;
        }
        controller_.windowWillClose();
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            controller_.returnKeyPressed();
            return;
        }
        QMainWindow::keyPressEvent(event);
    }

private:
    InputWinController& controller_;
};

}  // namespace ledgora::ui
