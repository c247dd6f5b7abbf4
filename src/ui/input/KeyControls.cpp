/*
 * Equips the input window's controls for keyboard entry: tags, Tab order, a new row asked for when
 * Tab leaves the last pop-up, and digits-only date parts. A date field holds two things side by
 * side: the date last set from code, and its text, which typing changes without touching that
 * date.
 */
#include "ui/input/KeyControls.h"

#include "calc/StringUtility.h"

#include <QValidator>
#include <QVariant>

namespace ledgora::ui {

int tagOf(const QWidget* control) {
    // An untagged control yields an invalid QVariant, which toInt() turns into 0, the same answer
    // as for null.
    return control ? control->property("tag").toInt() : 0;
}

void setTag(QWidget& control, int tag) {
    control.setProperty("tag", tag);
    control.setObjectName(QString::number(tag));
}

KeyButton::KeyButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

KeyPopUpButton::KeyPopUpButton(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

LastPopUpButton::LastPopUpButton(QWidget* parent) : KeyPopUpButton(parent) {}

bool LastPopUpButton::focusNextPrevChild(bool next) {
    // Shift+Tab never makes a row. With no hasNextKeyView_ set, nothing is taken to follow; with
    // no makeNewRow_, Tab moves on as usual.
    if (next && makeNewRow_ && !(hasNextKeyView_ && hasNextKeyView_(*this))) {
        makeNewRow_(*this);
        return true;
    }
    return KeyPopUpButton::focusNextPrevChild(next);
}

KeyTextField::KeyTextField(QWidget* parent) : QLineEdit(parent) {}

LastTextField::LastTextField(QWidget* parent) : KeyTextField(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

namespace {

// Digits only, at most `digits` of them; full-width digits are taken as their ASCII forms.
class DigitsValidator final : public QValidator {
public:
    DigitsValidator(int digits, QObject* parent) : QValidator(parent), digits_(digits) {}

    State validate(QString& input, int&) const override {
        // Converted first, so that the checks below see ASCII: U+FF15 becomes '0' + 5, '5'. Empty
        // text is Acceptable, so a part can be erased.
        fixup(input);
        if (input.size() > digits_) {
            return Invalid;
        }
        for (const QChar c : input) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return Invalid;
            }
        }
        return Acceptable;
    }

    void fixup(QString& input) const override {
        for (QChar& c : input) {
            if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) {
                c = QChar(u'0' + (c.unicode() - 0xFF10));
            }
        }
    }

private:
    int digits_;
};

}  // namespace

DateComponentField::DateComponentField(Component component, QWidget* parent)
    : KeyTextField(parent), component_(component) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new DigitsValidator(component == Component::Year ? 4 : 2, this));
}

void DateComponentField::setDateValue(const CivilDate& date) {
    date_ = date;
    switch (component_) {
        case Component::Year:
            setText(QString::number(date.year));
            break;
        case Component::Month:
            setText(QString::number(date.month));
            break;
        case Component::Day:
            setText(QString::number(date.day));
            break;
    }
}

int DateComponentField::intValue() const {
    // Qualified because the member of the same name hides the free function.
    return ledgora::intValue(text().toStdString());
}

}  // namespace ledgora::ui
