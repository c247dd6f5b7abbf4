/*
 * Shows alerts as message boxes, and can hold back plain notices during a piece of work to show
 * them as one. beginSheet either presents an alert or stores it, depending on the count of living
 * NoticeGathering objects; when the last of these goes, endGathering merges what was stored and
 * presents it. MessageBoxPresenter does the presenting: it prepares the texts for Japanese line
 * breaking, opens the box without waiting, and reports the answer through the callback.
 */
#include "ui/support/AlertPresenter.h"

#include <QPushButton>
#include <QStringList>

namespace ledgora::ui {

namespace {

// How grave an icon is: the merged alert shows the gravest.
int gravity(QMessageBox::Icon icon) {
    // Question and no icon share 0, so the three named icons outrank them.
    switch (icon) {
        case QMessageBox::Critical:
            return 3;
        case QMessageBox::Warning:
            return 2;
        case QMessageBox::Information:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

namespace {

// Other takes in everything scriptOf does not list, such as Latin letters, digits and spaces, and
// counts as not Japanese.
enum class Script { Other, Kanji, Hiragana, Katakana, OpeningPunctuation, ClosingPunctuation };

// Needs whole code points: the kanji from 0x20000 up do not fit in one UTF-16 unit.
Script scriptOf(char32_t c) {
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005 ||
        c == 0x3006 || (c >= 0x20000 && c <= 0x2FFFF)) {
        return Script::Kanji;
    }
    if (c >= 0x3041 && c <= 0x309F) {
        return Script::Hiragana;
    }
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F)) {
        return Script::Katakana;
    }
    switch (c) {
        case 0x300C:  // 「
        case 0x300E:  // 『
        case 0xFF08:  // （
        case 0x3010:  // 【
        case 0xFF3B:  // ［
        case 0x201C:  // “
            return Script::OpeningPunctuation;
        case 0x3001:  // 、
        case 0x3002:  // 。
        case 0x300D:  // 」
        case 0x300F:  // 』
        case 0xFF09:  // ）
        case 0x3011:  // 】
        case 0xFF3D:  // ］
        case 0xFF0C:  // ，
        case 0xFF0E:  // ．
        case 0xFF01:  // ！
        case 0xFF1F:  // ？
        case 0xFF1A:  // ：
        case 0x201D:  // ”
            return Script::ClosingPunctuation;
        default:
            return Script::Other;
    }
}

bool isJapanese(Script script) {
    return script != Script::Other;
}

// Whether a line may break between two characters of Japanese text: after a phrase, that is
// after its kana and before the next kanji, katakana or opening bracket; after punctuation;
// never before closing punctuation.
bool mayBreakBetween(Script before, Script after) {
    // This test comes first so that 」 followed by 。 stays together, although a break after 」 is
    // otherwise allowed.
    if (after == Script::ClosingPunctuation || before == Script::OpeningPunctuation) {
        return false;
    }
    if (before == Script::ClosingPunctuation) {
        return true;
    }
    return before == Script::Hiragana && after != Script::Hiragana;
}

}  // namespace

// Puts an invisible word joiner (U+2060) wherever two Japanese characters must not be parted. 月の記録
// gets one inside 月の and one inside 記録, leaving の and 記 free to part. Next to other text nothing
// is added. The result is for display: it no longer equals the text given.
QString keepJapaneseWordsTogether(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    QString result;
    result.reserve(text.size() + text.size() / 2);
    Script previous = Script::Other;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const auto c = static_cast<char32_t>(characters[i]);
        const Script script = scriptOf(c);
        if (i > 0 && isJapanese(previous) && isJapanese(script) &&
            !mayBreakBetween(previous, script)) {
            result += QChar(0x2060);
        }
        result += QString::fromUcs4(&c, 1);
        previous = script;
    }
    return result;
}

// A notice has no callback and only its default button, so nothing waits for an answer and it can
// be held back. A question is presented at once, even while notices are being gathered.
void AlertPresenter::beginSheet(QWidget* window, const Alert& alert,
                                std::function<void(int)> didEnd) {
    const bool notice = !didEnd && alert.alternateButton.isEmpty() && alert.otherButton.isEmpty();
    if (gathering_ == 0 || !notice) {
        present(window, alert, std::move(didEnd));
        return;
    }
    gathered_.push_back(alert);
    // The last window given wins; a notice without one does not erase it.
    if (window) {
        gatheredWindow_ = window;
    }
}

// Gatherings may be nested: with two, the count goes from 2 to 1 and nothing is shown, then from 1
// to 0 and the notices appear.
void AlertPresenter::endGathering() {
    if (--gathering_ > 0 || gathered_.empty()) {
        return;
    }
    // The stored state is emptied before presenting, so a gathering begun from there starts
    // afresh.
    std::vector<Alert> notices;
    notices.swap(gathered_);
    QWidget* window = gatheredWindow_;
    gatheredWindow_ = nullptr;
    // The title and button come from the last notice; the icon is raised below to the gravest of
    // all.
    Alert merged = notices.back();
    QStringList messages;
    for (const Alert& notice : notices) {
        if (!notice.message.isEmpty() && !messages.contains(notice.message)) {
            messages.append(notice.message);
        }
        if (gravity(notice.icon) > gravity(merged.icon)) {
            merged.icon = notice.icon;
        }
    }
    // The last notice tells what the work came to; what led to it follows.
    if (messages.contains(merged.message)) {
        // Messages A, B and C become C, A, B. If the last notice has no message, the others keep
        // their order.
        messages.removeAll(merged.message);
        messages.prepend(merged.message);
    }
    merged.message = messages.join(QStringLiteral("\n\n"));
    present(window, merged, {});
}

// Keeps a reference, so the presenter must outlive this object.
NoticeGathering::NoticeGathering(AlertPresenter& alerts) : alerts_(alerts) {
    ++alerts_.gathering_;
}

// Runs on an early return or an exception too, so the count is brought back down.
NoticeGathering::~NoticeGathering() {
    alerts_.endGathering();
}

void MessageBoxPresenter::present(QWidget* window, const Alert& alert,
                                  std::function<void(int)> didEnd) {
    auto* box = new QMessageBox(alert.icon, alert.title, keepJapaneseWordsTogether(alert.title),
                                QMessageBox::NoButton, window);
    // The box deletes itself once closed, as this method returns while it is still open.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(keepJapaneseWordsTogether(alert.message));
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);

    QPushButton* defaultButton = box->addButton(alert.defaultButton, QMessageBox::AcceptRole);
    QPushButton* alternateButton =
        alert.alternateButton.isEmpty()
            ? nullptr
            : box->addButton(alert.alternateButton, QMessageBox::DestructiveRole);
    QPushButton* otherButton = alert.otherButton.isEmpty()
                                   ? nullptr
                                   : box->addButton(alert.otherButton, QMessageBox::RejectRole);
    box->setDefaultButton(defaultButton);
    // Escape answers the way that changes nothing: the other button, else the default one.
    box->setEscapeButton(otherButton ? otherButton : defaultButton);

    // The box is also the context of the connection: if it is destroyed with its window before it
    // finishes, didEnd is not called.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, defaultButton, alternateButton, didEnd = std::move(didEnd)](int) {
                         QAbstractButton* clicked = box->clickedButton();
                         // Stands for the other button, and also for a box that finished without a
                         // button being clicked.
                         int code = kAlertOtherReturn;
                         if (clicked == defaultButton) {
                             code = kAlertDefaultReturn;
                         } else if (alternateButton && clicked == alternateButton) {
                             code = kAlertAlternateReturn;
                         }
                         // Merged notices come with an empty callback, and calling that would
                         // throw.
                         if (didEnd) {
                             didEnd(code);
                         }
                     });
    box->open();
}

}  // namespace ledgora::ui
