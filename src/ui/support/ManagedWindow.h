#pragma once

#include <QMainWindow>

#include <functional>

class QCloseEvent;
class QKeyEvent;

namespace ledgora::ui {

// The frame of every application window. It asks its controller before a close and tells it
// when the close happens, and hands the keys that no control took to the controller.
class ManagedWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit ManagedWindow(QWidget* parent = nullptr);

    // Asked before the window closes; false keeps it open. Without one, the window closes.
    void setShouldClose(std::function<bool()> shouldClose) {
        shouldClose_ = std::move(shouldClose);
    }
    // Offered each key press that no control took; true when it was handled.
    void setUnhandledKey(std::function<bool(const QKeyEvent&)> handler) {
        unhandledKey_ = std::move(handler);
    }

signals:
    // The window is closing: nothing can keep it open any more.
    void willClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool()> shouldClose_;
    std::function<bool(const QKeyEvent&)> unhandledKey_;
};

}  // namespace ledgora::ui
