#pragma once

#include "calc/AmountCheck.h"
#include "model/PaymentData.h"

#include <QWidget>

class QAbstractItemModel;
class QComboBox;
class QLabel;

namespace ledgora::ui {

class DateComponentField;
class KeyPopUpButton;
class LastPopUpButton;
class LastTextField;

// One row of the input window, a record in the making. Its controls carry the tags
// 10 × row + role (the roles are the last digit) as their names, by which they are found.
class InputRow : public QWidget {
    Q_OBJECT
public:
    enum Role {
        CategoryRole = 1,
        DetailsRole = 2,
        AmountRole = 3,
        PaywayRole = 4,
        MonthRole = 5,
        DayRole = 6,
        SeparatorRole = 7,
    };
    static constexpr int kHeight = 30;
    static constexpr int kPitch = 38;

    // Row number `row` (1 for the first), its description list drawn from `descriptions`.
    InputRow(int row, QAbstractItemModel* descriptions, QWidget* parent = nullptr);

    int row() const { return row_; }
    int tagBase() const { return row_ * 10; }

    KeyPopUpButton* categoryPopUp() const { return category_; }
    QComboBox* descriptionComboBox() const { return details_; }
    LastTextField* amountField() const { return amount_; }
    LastPopUpButton* paywayPopUp() const { return payway_; }
    DateComponentField* monthField() const { return month_; }
    DateComponentField* dayField() const { return day_; }
    QLabel* separatorLabel() const { return separator_; }

    // The row's controls in ascending order of their tags.
    QList<QWidget*> controlsByTag() const;

    void setCategoryTitles(const QStringList& titles);
    void setPaywayTitles(const QStringList& titles);
    QStringList categoryTitles() const;
    QStringList paywayTitles() const;
    // Puts the row's controls into the window's Tab order, in their order, after `previous`.
    void joinTabOrderAfter(QWidget* previous);
    // Untouched: no description, no amount, and the category placeholder.
    bool isUntouched() const;
    // True when `control` is one of the row's controls, or inside one.
    bool holds(const QWidget& control) const { return isAncestorOf(&control); }
    // Why the row's month and day make no date of `year`; empty when they do.
    QString dateProblem(int year) const;
    // The strict check of the amount as it stands in the field; an empty field is no problem
    // (the row files 0).
    AmountCheck amountCheck(const Localizer& localizer) const;
    // The record the row describes, in `year`: the chosen category (-1 for the placeholder)
    // and payway, the description, the checked amount (0 when refused or empty), and the
    // row's month and day.
    RecordPtr toRecord(int year, const Localizer& localizer) const;
    // Empties the row: placeholder category, first payway, no description or amount; the month
    // and day stay.
    void clear();
    // Updates the labels that name each control to people and assistive tools.
    void retranslate();

private:
    int row_;
    DateComponentField* month_;
    QLabel* separator_;
    DateComponentField* day_;
    KeyPopUpButton* category_;
    QComboBox* details_;
    LastTextField* amount_;
    LastPopUpButton* payway_;
    QList<QLabel*> names_;
};

}  // namespace ledgora::ui
