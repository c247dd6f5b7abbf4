#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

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
    // `didEnd` with the button's return code once the user has answered. While notices are
    // gathered (see NoticeGathering), a notice (one button, nothing to call back) waits and is
    // shown together with the others as one alert.
    void beginSheet(QWidget* window, const Alert& alert,
                    std::function<void(int returnCode)> didEnd);

protected:
    // Shows one alert.
    virtual void present(QWidget* window, const Alert& alert,
                         std::function<void(int returnCode)> didEnd) = 0;

private:
    friend class NoticeGathering;
    void endGathering();

    int gathering_ = 0;
    QWidget* gatheredWindow_ = nullptr;
    std::vector<Alert> gathered_;
};

// While one lives, the notices of one piece of work (a failed save reported by the book and
// by the window that asked for it) make one alert: the last notice's title and button, every
// message once, in order, and the gravest icon. It is shown when the last gathering ends.
class NoticeGathering {
public:
    explicit NoticeGathering(AlertPresenter& alerts);
    ~NoticeGathering();
    NoticeGathering(const NoticeGathering&) = delete;
    NoticeGathering& operator=(const NoticeGathering&) = delete;

private:
    AlertPresenter& alerts_;
};

// `text` with word joiners (U+2060) where a line must not break in Japanese: inside runs of
// kanji, of katakana and of hiragana, and between a kanji and the kana that follow it, so that
// a line breaks only after a phrase (after its particles) or after punctuation. Other text is
// left alone.
QString keepJapaneseWordsTogether(const QString& text);

// Window-modal message boxes.
class MessageBoxPresenter final : public AlertPresenter {
protected:
    void present(QWidget* window, const Alert& alert,
                 std::function<void(int returnCode)> didEnd) override;
};

}  // namespace ledgora::ui
