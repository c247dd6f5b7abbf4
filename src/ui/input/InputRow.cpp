/*
 * Builds one row of entry controls and turns what they hold into a payment record. The constructor
 * tags the controls, lays them out and adds hidden name labels, which retranslate() fills by
 * position. dateProblem() and amountCheck() judge the typed text without changing it, while
 * toRecord() makes a record even from a row they refuse, so a caller checks first. The month and
 * day carry no year of their own; it is passed in.
 */
#include "ui/input/InputRow.h"

#include "ui/input/KeyControls.h"
#include "ui/support/FieldMarks.h"
#include "ui/support/Texts.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace ledgora::ui {

namespace {

// Matches the limits the window controller sets on its history, 5 recent and 8 common
// descriptions, so the full list opens without scrolling.
constexpr int kVisibleDescriptions = 5 + 8;

// A label that names `control` for screen readers and scripts without taking room.
QLabel* nameLabelFor(QWidget& control, QWidget& row) {
    auto* label = new QLabel(&row);
    label->setBuddy(&control);
    label->hide();
    return label;
}

}  // namespace

InputRow::InputRow(int row, QAbstractItemModel* descriptions, QWidget* parent)
    : QWidget(parent), row_(row) {
    // Row 2 has the base 20, so its category is tagged 21 and its separator 27.
    const int base = tagBase();
    setFixedHeight(kHeight);

    month_ = new DateComponentField(DateComponentField::Component::Month, this);
    setTag(*month_, base + MonthRole);
    month_->setFixedWidth(36);

    separator_ = new QLabel(QStringLiteral("/"), this);
    setTag(*separator_, base + SeparatorRole);
    separator_->setAlignment(Qt::AlignCenter);
    separator_->setFixedWidth(8);

    day_ = new DateComponentField(DateComponentField::Component::Day, this);
    setTag(*day_, base + DayRole);
    day_->setFixedWidth(36);

    category_ = new KeyPopUpButton(this);
    setTag(*category_, base + CategoryRole);
    category_->setFixedWidth(140);

    details_ = new QComboBox(this);
    setTag(*details_, base + DetailsRole);
    details_->setEditable(true);
    // Typed text must not become an item of the model, which the rows of the window share.
    details_->setInsertPolicy(QComboBox::NoInsert);
    details_->setModel(descriptions);
    details_->setMaxVisibleItems(kVisibleDescriptions);
    details_->setCurrentIndex(-1);
    details_->setMinimumWidth(180);
    details_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    amount_ = new LastTextField(this);
    setTag(*amount_, base + AmountRole);
    amount_->setFixedWidth(110);

    payway_ = new LastPopUpButton(this);
    setTag(*payway_, base + PaywayRole);
    payway_->setFixedWidth(120);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(month_);
    layout->addWidget(separator_);
    layout->addWidget(day_);
    layout->addSpacing(6);
    layout->addWidget(category_);
    layout->addWidget(details_, 1);
    layout->addWidget(amount_);
    layout->addWidget(payway_);

    // The labels are appended in tag order without the separator. retranslate() relies on this
    // order to pair them with its texts.
    for (QWidget* control : controlsByTag()) {
        if (control != separator_) {
            names_.append(nameLabelFor(*control, *this));
        }
    }
    retranslate();
}

// Links each control to the one before it. The separator takes no input and is left out, so Tab
// goes from the month straight to the day.
void InputRow::joinTabOrderAfter(QWidget* previous) {
    QWidget* chain[] = {previous, month_, day_, category_, details_, amount_, payway_};
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

QList<QWidget*> InputRow::controlsByTag() const {
    QList<QWidget*> controls{category_, details_, amount_, payway_, month_, day_, separator_};
    // Sorting by tag makes the result independent of the order in the list above, where the
    // controls are not placed as they appear on screen.
    std::sort(controls.begin(), controls.end(),
              [](const QWidget* a, const QWidget* b) { return tagOf(a) < tagOf(b); });
    return controls;
}

// Replacing the titles drops the row's choice and selects the first entry, the placeholder. A
// caller that wants to keep the choice reads it before and sets it again after.
void InputRow::setCategoryTitles(const QStringList& titles) {
    category_->clear();
    category_->addItems(titles);
    category_->setCurrentIndex(0);
}

namespace {

QStringList itemTitles(const QComboBox& popUp) {
    QStringList titles;
    for (int i = 0; i < popUp.count(); ++i) {
        titles.append(popUp.itemText(i));
    }
    return titles;
}

}  // namespace

QStringList InputRow::categoryTitles() const {
    return itemTitles(*category_);
}

QStringList InputRow::paywayTitles() const {
    return itemTitles(*payway_);
}

void InputRow::setPaywayTitles(const QStringList& titles) {
    payway_->clear();
    payway_->addItems(titles);
    payway_->setCurrentIndex(0);
}

// The date and payway do not count, since a new row already has them. An index of -1, from a list
// without entries, is treated like the placeholder.
bool InputRow::isUntouched() const {
    return details_->currentText().isEmpty() && amount_->text().isEmpty() &&
           category_->currentIndex() <= 0;
}

// Missing fields are reported before numbers are looked at, so an empty month is not called month
// 0. The month is checked before the day because daysInMonth() needs a valid one: for 2023, month
// 2 and day 29 give "Month 2 of 2023 has no day 29."
QString InputRow::dateProblem(int year) const {
    if (month_->text().isEmpty()) {
        return texts::InputWindow::tr("The month is missing.");
    }
    if (day_->text().isEmpty()) {
        return texts::InputWindow::tr("The day is missing.");
    }
    const int month = month_->intValue();
    if (month < 1 || month > 12) {
        return texts::InputWindow::tr("There is no month %1.").arg(month);
    }
    const int day = day_->intValue();
    if (day < 1 || day > daysInMonth(year, month)) {
        return texts::InputWindow::tr("Month %1 of %2 has no day %3.")
            .arg(month)
            .arg(year)
            .arg(day);
    }
    return {};
}

AmountCheck InputRow::amountCheck(const Localizer& localizer) const {
    const QString text = amount_->text();
    // Blanks alone count as empty. The value 0.0 makes the check pass, so callers that care must
    // look at the text themselves.
    if (text.trimmed().isEmpty()) {
        return AmountCheck{0.0, AmountProblem::none, {}};
    }
    return checkAmount(text.toStdString(), localizer);
}

RecordPtr InputRow::toRecord(int year, const Localizer& localizer) const {
    auto record = std::make_shared<PaymentData>(CivilDate{year, 1, 1});
    // The placeholder sits at index 0, so index 3 is category 2 and the placeholder becomes -1.
    record->setCategory(category_->currentIndex() - 1);
    record->setDetails(details_->currentText().toStdString());
    // A refused amount has no value and would be filed as 0, which is why the window turns such
    // rows back before it comes here.
    record->setAmount(static_cast<float>(amountCheck(localizer).value.value_or(0.0)));
    record->setPayway(payway_->currentIndex());
    // The date rule: the month is clamped into 1...12, then the day is read within that month
    // of `year`, where a day past the month's end keeps the day it rolls over to (31 in April
    // gives April 1). So the month goes in before the day.
    record->setMonth(month_->intValue());
    record->setDate(day_->intValue());
    record->setInitializing(false);
    return record;
}

void InputRow::clear() {
    category_->setCurrentIndex(0);
    payway_->setCurrentIndex(0);
    details_->setCurrentIndex(-1);
    // An editable box holds its text apart from the chosen index, so both are reset.
    details_->setEditText(QString());
    amount_->clear();
    // The row keeps its date: the next rows of a day are typed on it.
    for (QWidget* field : {static_cast<QWidget*>(amount_), static_cast<QWidget*>(month_),
                           static_cast<QWidget*>(day_)}) {
        // An empty text takes the mark off. The date fields lose theirs too although their text
        // stays; the next calculateSum() judges them again.
        markField(*field, QString());
    }
}

void InputRow::retranslate() {
    // In tag order, without the separator: category, details, amount, payway, month, day.
    static const char* const keys[] = {
        QT_TRANSLATE_NOOP("InputWindow", "Category, row %1"),
        QT_TRANSLATE_NOOP("InputWindow", "Details, row %1"),
        QT_TRANSLATE_NOOP("InputWindow", "Amount, row %1"),
        QT_TRANSLATE_NOOP("InputWindow", "Payway, row %1"),
        QT_TRANSLATE_NOOP("InputWindow", "Month, row %1"),
        QT_TRANSLATE_NOOP("InputWindow", "Day, row %1"),
    };
    // Label i gets text i, so a new control needs its text at the place its role has in the tag
    // order. For row 2, i = 2 gives "Amount, row 2".
    for (qsizetype i = 0; i < names_.size(); ++i) {
        names_[i]->setText(texts::InputWindow::tr(keys[i]).arg(row_));
    }
    month_->setToolTip(texts::InputWindow::tr("Month"));
    day_->setToolTip(texts::InputWindow::tr("Day"));
    amount_->setPlaceholderText(texts::InputWindow::tr("Amount"));
    details_->lineEdit()->setPlaceholderText(texts::InputWindow::tr("Details"));
}

}  // namespace ledgora::ui
