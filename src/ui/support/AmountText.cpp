/*
 * Turns amounts into text for the windows and fits that text into read-only fields. Stored floats
 * pass through storedAmountText, which hands finite ones to amountText and marks the others; a
 * result typed as an expression goes through evaluatedAmountText, whose output has to be readable
 * by the evaluator again. showTotal takes finished text and measures it with widthToShow before it
 * decides between widening the field and shortening the text. No state is kept here except what
 * showTotal leaves in the field itself.
 */
#include "ui/support/AmountText.h"

#include "calc/NumberUtility.h"
#include "ui/support/Texts.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace ledgora::ui {

namespace {

constexpr auto kErrorMark = u"\u26A0";

// The number of decimals of `amount` as plainNumberText writes it: at most six.
int decimalsOf(double amount) {
    // Counted from the text rather than by arithmetic, so binary rounding noise adds no digits:
    // "1234.5" has 6 characters and its point at 4, which gives 1.
    const std::string plain = plainNumberText(amount);
    const auto point = plain.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(plain.size() - point - 1);
}

}  // namespace

QString amountText(double amount) {
    // NaN and infinities count as whole, so they get no decimals. A fraction is rounded to two:
    // 1234.999 reads "1,235.00" in an English locale.
    const bool whole = !std::isfinite(amount) || std::trunc(amount) == amount;
    return QLocale().toString(amount, 'f', whole ? 0 : 2);
}

bool isUnreadableAmount(float amount) {
    return !std::isfinite(amount);
}

QString storedAmountText(float amount) {
    if (!isUnreadableAmount(amount)) {
        return amountText(static_cast<double>(amount));
    }
    return QString::fromUtf16(kErrorMark) + QLatin1Char(' ') +
           QString::fromStdString(plainNumberText(static_cast<double>(amount)));
}

QString evaluatedAmountText(double amount) {
    const QLocale locale;
    const bool readable = locale.decimalPoint() == QLatin1String(".") &&
                          (locale.groupSeparator() == QLatin1String(",") ||
                           (locale.numberOptions() & QLocale::OmitGroupSeparator));
    // Locale text with other separators could not be read back, so those locales get the plain
    // number.
    if (!readable || !std::isfinite(amount)) {
        return QString::fromStdString(plainNumberText(amount));
    }
    const int decimals = decimalsOf(amount);
    // At least two decimals once there is a fraction, but more when the value has them: 1234.5
    // gives "1,234.50" and 0.125 gives "0.125".
    QString text = locale.toString(amount, 'f', decimals == 0 ? 0 : std::max(decimals, 2));
    // The sign as the evaluator reads it, whatever dash the locale writes.
    if (text.startsWith(locale.negativeSign()) && locale.negativeSign() != QLatin1String("-")) {
        text.replace(0, locale.negativeSign().size(), QLatin1Char('-'));
    }
    return text;
}

QString amountProblemMessage(AmountProblem problem) {
    switch (problem) {
        case AmountProblem::none:
            return {};
        case AmountProblem::empty:
            return texts::Amounts::tr("No amount.");
        case AmountProblem::notANumber:
            return texts::Amounts::tr("This is not a number.");
        case AmountProblem::misplacedOperator:
            return texts::Amounts::tr("An operator is out of place or missing.");
        case AmountProblem::unmatchedBrackets:
            return texts::Amounts::tr("The brackets do not match.");
        case AmountProblem::emptyBrackets:
            return texts::Amounts::tr("There is nothing between the brackets.");
        case AmountProblem::whiteSpace:
            return texts::Amounts::tr("There is white space inside the amount.");
        case AmountProblem::notFinite:
            return texts::Amounts::tr("The result is no finite number (a division by zero?).");
        // A float has 24 significant bits, so whole numbers are exact only up to 2^24 =
        // 16,777,216.
        case AmountProblem::beyondStoredRange:
            return texts::Amounts::tr(
                "The amount is beyond 16,777,216, the largest a month file holds to the unit.");
    }
    return {};
}

namespace {

// The width a line edit needs to show `text` whole, as its own size hint reckons it.
int widthToShow(const QLineEdit& field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    const QFontMetrics metrics = field.fontMetrics();
    const QMargins text_ = field.textMargins();
    const QMargins contents = field.contentsMargins();
    // The line edit's own margin of 2 on each side, and room for the cursor.
    const int width = metrics.horizontalAdvance(text) + 2 * 2 + 1 + text_.left() + text_.right() +
                      contents.left() + contents.right();
    const int height =
        metrics.height() + text_.top() + text_.bottom() + contents.top() + contents.bottom();
    // The style adds its frame to the contents, which makes the result comparable with the field's
    // minimum and maximum widths.
    return field.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), &field)
        .width();
}

}  // namespace

void showTotal(QLineEdit& field, const QString& text) {
    const int needed = widthToShow(field, text);
    // The minimum only ever grows, so a shorter total later does not shrink the field again.
    if (needed > field.minimumWidth() && needed <= field.maximumWidth()) {
        field.setMinimumWidth(needed);
    }
    QString shown = text;
    if (needed > field.maximumWidth()) {
        // The sign and the last digits, which tell the most: "-…4,567.80".
        const QLocale locale;
        const QString sign =
            text.startsWith(locale.negativeSign()) ? locale.negativeSign() : QString();
        const QString ellipsis(QChar(0x2026));
        qsizetype keep = text.size() - sign.size();
        // Drops one character at a time from the front, after the sign: "-1,234,567.80" is first
        // tried as "-…,234,567.80". It stops at one character even if that is still too wide.
        do {
            --keep;
            shown = sign + ellipsis + text.right(keep);
        } while (keep > 1 && widthToShow(field, shown) > field.maximumWidth());
    }
    field.setText(shown);
    // setText leaves the cursor at the end, and a line edit scrolls to its cursor; moving it to 0
    // keeps the sign in view.
    field.setCursorPosition(0);
    // Cleared when the text fits, or the tip of an earlier, longer total would stay.
    field.setToolTip(shown == text ? QString() : text);
}

}  // namespace ledgora::ui
