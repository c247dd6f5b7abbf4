// Why a statement's line cannot be read, as the import window says it: every kind in English
// with the values of the line, and every kind in Japanese.
#include "support/Translation.h"
#include "support/UiTest.h"

#include "app/ImportStatement.h"
#include "ui/import/UnreadableText.h"

#include <QTest>

#include <memory>
#include <vector>

namespace ledgora::ui {

namespace {

using K = UnreadableKind;

// One row of the test: its name, the line as a statement reader would report it, and the exact
// English reason expected.
struct Case {
    const char* name;
    UnreadableLine line;
    const char* english;
};

// Designated initializers must follow the order in which UnreadableLine declares its members, and
// those left out keep their defaults. The first date row names no order and is read as
// year/month/day. With .transaction set, .line counts transactions and the text begins with
// "transaction 4:". A new kind is tested only once it has a row here.
std::vector<Case> cases() {
    return {
        {"quote",
         {.line = 2, .kind = K::quoteOutOfPlace, .text = "libcsv's words"},
         "a quotation mark out of place"},
        {"open quote",
         {.line = 2, .kind = K::quoteNotClosed},
         "a quoted field is not closed before the end of the file"},
        {"no columns", {.line = 2, .kind = K::noColumns}, "no date or amount column is chosen"},
        {"short line",
         {.line = 2, .kind = K::tooFewFields, .fields = 2, .needed = 3},
         "it has 2 fields, 3 are needed"},
        {"date, year first",
         {.line = 2, .kind = K::notADate, .text = "2005/2/30"},
         "\"2005/2/30\" is not a date (year/month/day)"},
        {"date, day first",
         {.line = 2, .kind = K::notADate, .text = "32.3.2005", .order = DateOrder::DMY},
         "\"32.3.2005\" is not a date (day/month/year)"},
        {"date, month first",
         {.line = 2, .kind = K::notADate, .text = "13/1/2005", .order = DateOrder::MDY},
         "\"13/1/2005\" is not a date (month/day/year)"},
        {"no amount", {.line = 2, .kind = K::noAmount}, "no amount"},
        {"not an amount",
         {.line = 2, .kind = K::notAnAmount, .text = "."},
         "\".\" is not an amount"},
        {"decimal",
         {.line = 2, .kind = K::notWithDecimal, .text = "3O,00", .decimal = ','},
         "\"3O,00\" is not an amount written with \",\" as decimal point"},
        {"refused",
         {.line = 2,
          .kind = K::amountRefused,
          .text = "99999999",
          .amountProblem = AmountProblem::beyondStoredRange},
         "\"99999999\": The amount is beyond 16,777,216, the largest a month file holds to the "
         "unit."},
        {"neither debit nor credit",
         {.line = 2, .kind = K::noDebitOrCredit},
         "neither the debit nor the credit column holds an amount"},
        {"zero", {.line = 2, .kind = K::zeroAmount}, "the amount is zero"},
        {"not storable",
         {.line = 2, .kind = K::amountNotStorable, .amountProblem = AmountProblem::notFinite},
         "The result is no finite number (a division by zero?)."},
        {"OFX without a date",
         {.line = 4, .kind = K::noDate, .transaction = true},
         "transaction 4: it has no date"},
        {"OFX without an amount",
         {.line = 4, .kind = K::noTransactionAmount, .transaction = true},
         "transaction 4: it has no amount"},
        {"OFX before 1970",
         {.line = 4, .kind = K::dateOutOfRange, .transaction = true},
         "transaction 4: its date is outside 1970 to 2100"},
    };
}

}  // namespace

class UnreadableTextTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every row, so each one has a home of its own.
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    // Destroys the home before the next init() makes another, so that two never exist at once.
    void cleanup() { home_.reset(); }

    // Passes only an index, because QFETCH needs a type known to Qt's meta-type system and Case is
    // not registered with it. The test builds cases() again, which gives the same order each time.
    void eachKindInEnglishAndJapanese_data() {
        QTest::addColumn<int>("index");
        const auto all = cases();
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            QTest::newRow(all[static_cast<std::size_t>(i)].name) << i;
        }
    }

    void eachKindInEnglishAndJapanese() {
        QFETCH(int, index);
        const Case c = cases()[static_cast<std::size_t>(index)];
        // Both languages are asked about this one object, so a difference between the texts can
        // only come from the language.
        const UnreadableLine line = unreadableLine(c.line);
        const QString english = unreadableReasonText(line);
        // The whole sentence is compared, so a change in the wording of a reason needs the same
        // change in cases().
        QCOMPARE(english, QString::fromUtf8(c.english));
        // Japanese applies from here to the end of the function, so the English text has to be
        // made above this line.
        const test::ScopedLanguage japanese(Language::Japanese);
        QVERIFY(japanese.loaded());
        const QString translated = unreadableReasonText(line);
        // Qt falls back to the source text where a translation is missing, so equal texts reveal a
        // kind left untranslated.
        QVERIFY2(translated != english, qPrintable(translated));
        // The values of the line are in the translation too.
        for (const QString& value :
             {QString::fromStdString(line.text), line.fields ? QString::number(line.fields) : "",
              line.transaction ? QString::number(line.line) : ""}) {
            // Empty values are passed over: a line without text, a field count of 0, or a line
            // that is no transaction. For the short line, "2" must appear in the Japanese text;
            // for the OFX rows, "4". The text of quoteOutOfPlace is left out because the reason
            // does not quote it in English either.
            if (!value.isEmpty() && line.kind != K::quoteOutOfPlace) {
                QVERIFY2(translated.contains(value), qPrintable(translated));
            }
        }
    }

private:
    std::unique_ptr<test::PrivateHome> home_;
};

}  // namespace ledgora::ui

// The macro defines main(), which must stand outside the namespace, hence the qualified class
// name. The moc file is included below because a class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(ledgora::ui::UnreadableTextTest)
#include "UnreadableTextTest.moc"
