/*
 * Turns the finding about one unreadable statement line into a translated phrase.
 * unreadableReasonText() is the entry point: it has why() pick the wording from the line's kind,
 * then puts a transaction number in front when the line is a transaction. Details such as the
 * field counts, the date order and the decimal character come from the line itself.
 */
#include "ui/import/UnreadableText.h"

#include "ui/support/AmountText.h"
#include "ui/support/Texts.h"

namespace ledgora::ui {

namespace {

QString why(const UnreadableLine& line) {
    using texts::ImportWindow;
    const QString text = QString::fromStdString(line.text);
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added without a wording.
    switch (line.kind) {
        case UnreadableKind::quoteOutOfPlace:
            return ImportWindow::tr("a quotation mark out of place");
        case UnreadableKind::quoteNotClosed:
            return ImportWindow::tr("a quoted field is not closed before the end of the file");
        case UnreadableKind::noColumns:
            return ImportWindow::tr("no date or amount column is chosen");
        case UnreadableKind::tooFewFields:
            return ImportWindow::tr("it has %1 fields, %2 are needed")
                .arg(line.fields)
                .arg(line.needed);
        case UnreadableKind::notADate:
            switch (line.order) {
                case DateOrder::YMD:
                    return ImportWindow::tr("\"%1\" is not a date (year/month/day)").arg(text);
                case DateOrder::DMY:
                    return ImportWindow::tr("\"%1\" is not a date (day/month/year)").arg(text);
                case DateOrder::MDY:
                    return ImportWindow::tr("\"%1\" is not a date (month/day/year)").arg(text);
            }
            // A date order outside the three above leaves the switch for the fallback at the end.
            break;
        case UnreadableKind::noAmount:
            return ImportWindow::tr("no amount");
        case UnreadableKind::notAnAmount:
            return ImportWindow::tr("\"%1\" is not an amount").arg(text);
        case UnreadableKind::notWithDecimal:
            // Both values go in through one arg() call, so a "%2" inside the statement's own text
            // is not taken for a placeholder.
            return ImportWindow::tr("\"%1\" is not an amount written with \"%2\" as decimal point")
                .arg(text, QString(QChar::fromLatin1(line.decimal)));
        case UnreadableKind::amountRefused:
            return ImportWindow::tr("\"%1\": %2")
                .arg(text, amountProblemMessage(line.amountProblem));
        case UnreadableKind::noDebitOrCredit:
            return ImportWindow::tr("neither the debit nor the credit column holds an amount");
        case UnreadableKind::zeroAmount:
            return ImportWindow::tr("the amount is zero");
        case UnreadableKind::amountNotStorable:
            return amountProblemMessage(line.amountProblem);
        case UnreadableKind::noDate:
            return ImportWindow::tr("it has no date");
        case UnreadableKind::noTransactionAmount:
            return ImportWindow::tr("it has no amount");
        case UnreadableKind::dateOutOfRange:
            return ImportWindow::tr("its date is outside 1970 to 2100");
    }
    // Reached when no case returned: the engine's English reason serves as the text.
    return QString::fromStdString(line.reason);
}

}  // namespace

QString unreadableReasonText(const UnreadableLine& line) {
    const QString reason = why(line);
    // The reason goes in last, so percent signs within it are not replaced.
    return line.transaction
               ? texts::ImportWindow::tr("transaction %1: %2").arg(line.line).arg(reason)
               : reason;
}

}  // namespace ledgora::ui
