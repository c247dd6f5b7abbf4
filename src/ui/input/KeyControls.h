#pragma once

#include "model/CivilDate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace ledgora::ui {

// The controls of the input window. Every row control carries a tag, 10 × row + role, as its
// "tag" property and its object name; the input window finds rows and roles by it.
int tagOf(const QWidget* control);
void setTag(QWidget& control, int tag);

// A button that is always in the Tab order, whatever the desktop's focus policy for buttons.
class KeyButton : public QPushButton {
    Q_OBJECT
public:
    explicit KeyButton(const QString& text, QWidget* parent = nullptr);
};

// A pop-up that is always in the Tab order; the category pop-ups are of this class.
class KeyPopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit KeyPopUpButton(QWidget* parent = nullptr);
};

// The payway pop-up, the last control of a row: Tab past it when nothing follows in the
// rows asks for a new row, which takes the focus.
class LastPopUpButton : public KeyPopUpButton {
    Q_OBJECT
public:
    explicit LastPopUpButton(QWidget* parent = nullptr);

    // Asked whether Tab from this pop-up has somewhere to go; when it answers no,
    // `makeNewRow` is called instead of moving on.
    void setHasNextKeyView(std::function<bool(const LastPopUpButton&)> hasNext) {
        hasNextKeyView_ = std::move(hasNext);
    }
    void setMakeNewRow(std::function<void(LastPopUpButton&)> makeNewRow) {
        makeNewRow_ = std::move(makeNewRow);
    }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    std::function<bool(const LastPopUpButton&)> hasNextKeyView_;
    std::function<void(LastPopUpButton&)> makeNewRow_;
};

class KeyTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyTextField(QWidget* parent = nullptr);
};

// The amount fields. Pop-ups take the keyboard focus here, so the payway pop-up, not this
// field, ends a row.
class LastTextField : public KeyTextField {
    Q_OBJECT
public:
    explicit LastTextField(QWidget* parent = nullptr);
};

// A text field that holds a whole calendar date and shows one part of it. It takes digits only
// (full-width digits typed through an input method become ASCII ones), four for a year and two
// for a month or a day; what the user types is read back as that part's number.
class DateComponentField : public KeyTextField {
    Q_OBJECT
public:
    enum class Component { Year, Month, Day };
    explicit DateComponentField(Component component, QWidget* parent = nullptr);

    void setDateValue(const CivilDate& date);
    const CivilDate& dateValue() const { return date_; }
    // The number shown (or typed): the leading decimal number of the text, 0 when none.
    int intValue() const;
    Component component() const { return component_; }

private:
    Component component_;
    CivilDate date_;
};

}  // namespace ledgora::ui
