#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace ledgora::ui {

// A question or a notice shown on a window: title, message and up to three buttons. The
// handler receives 1 for the default button, 0 for the alternate and -1 for the other.
struct Alert {
    QString title;
    QString message;
    QString defaultButton;
    QString alternateButton;  // none when empty
    QString otherButton;      // none when empty
    QMessageBox::Icon icon = QMessageBox::Question;
};

inline constexpr int kAlertDefaultReturn = 1;
inline constexpr int kAlertAlternateReturn = 0;
inline constexpr int kAlertOtherReturn = -1;

// Every alert of the app goes through here, so that a test can answer it.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // Shows `alert` on `window` (window-modal; application-modal without a window) and calls
    // `didEnd` with the button's return code once the user has answered.
    virtual void beginSheet(QWidget* window, const Alert& alert,
                            std::function<void(int returnCode)> didEnd) = 0;
};

// Window-modal message boxes.
class MessageBoxPresenter final : public AlertPresenter {
public:
    void beginSheet(QWidget* window, const Alert& alert,
                    std::function<void(int returnCode)> didEnd) override;
};

}  // namespace ledgora::ui
