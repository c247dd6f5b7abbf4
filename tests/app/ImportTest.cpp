// Importing bank statements: encodings, fields, mappings, categories, duplicates, unreadable
// lines, and the filing as one step that a snapshot takes back.
#include "ControllerFixture.h"
#include "support/Files.h"

#include "app/DescriptionHistory.h"
#include "app/ImportStatement.h"
#include "store/AtomicFile.h"
#include "store/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;

// The bytes come back as the file holds them, with no conversion, because finding the encoding is
// part of what the tests check.
std::string fixture(const std::string& name) {
    return test::contentsOf(std::string(LEDGORA_TEST_DATA_DIR) + "/import/" + name);
}

// "line: reason" of each unreadable line, its line number first.
std::vector<int> unreadableLines(const ImportPreview& preview) {
    // Only the line numbers are collected, in the order the preview lists them, so a comparison
    // with {5, 6, 7} checks order as well as content. Tests that care about a reason look at
    // `preview.unreadable` themselves.
    std::vector<int> lines;
    for (const UnreadableLine& line : preview.unreadable) {
        lines.push_back(line.line);
    }
    return lines;
}

// Every file of the folder (not the backups) and its bytes.
std::map<std::string, std::string> folderContents(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The iterator does not go into subfolders, and names starting with a dot are skipped, so
        // a change in either place does not show when two results are compared. What is compared
        // is names and bytes, not file times.
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
            files[entry.path().filename().string()] = test::contentsOf(entry.path().string());
        }
    }
    return files;
}

TEST(StatementText, FindsTheEncodingOfEachFixtureAndConvertsToUtf8) {
    struct Case {
        std::string file;
        std::string encoding;
        std::string contains;
    };
    for (const Case& c : {Case{"shiftjis-bank.csv", "CP932", "日付,摘要"},
                          Case{"european-latin1.csv", "", "Bäckerei Müller"},
                          Case{"debit-credit-bom.csv", "UTF-8", "Date,Description"}}) {
        SCOPED_TRACE(c.file);
        const auto decoded = decodeStatementText(fixture(c.file));
        ASSERT_TRUE(decoded) << decoded.error().message;
        // An empty `encoding` means that the name found is not checked. For the Latin-1 fixture
        // the converted text alone decides, so any encoding that gives the right umlauts passes.
        if (!c.encoding.empty()) {
            EXPECT_EQ(decoded->encoding, c.encoding);
        }
        EXPECT_NE(decoded->text.find(c.contains), std::string::npos) << decoded->text;
        // A byte order mark left in the text would stick to the first header name, so it has to be
        // gone after decoding, whatever the encoding was.
        EXPECT_FALSE(decoded->text.starts_with("\xEF\xBB\xBF"));
    }
    // The length 12 is needed because the literal holds two zero bytes: without it the string
    // would end after the first four characters, and the refusal would be tested on much less.
    // Four bytes, two zeros and the six letters of "binary" make 12.
    EXPECT_FALSE(decodeStatementText(std::string("PK\x03\x04\0\0binary", 12)));
    // A second argument names the encoding instead of having it found. A name that is not known is
    // an error that repeats the name, not a fall back to detection.
    const auto unknown = decodeStatementText("a,b", "NO-SUCH-ENCODING");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error().message.find("NO-SUCH-ENCODING"), std::string::npos);
}

TEST(StatementCsv, SplitsQuotedFieldsAndListsBrokenLinesWithTheirNumbers) {
    const CsvTable table = parseCsv(
        "a;b;c\r\n1;\"two; with \"\"quotes\"\"\";3\r\n"
        "\r\n4;\"multi\nline\";5\n6;bad\"quote;7\n8;9;10\n");
    EXPECT_EQ(table.delimiter, ';');
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[1].fields[1], "two; with \"quotes\"");
    EXPECT_EQ(table.rows[2].line, 4);
    EXPECT_EQ(table.rows[2].fields[1], "multi\nline");
    EXPECT_EQ(table.rows[3].line, 7);
    ASSERT_EQ(table.unreadable.size(), 1u);
    EXPECT_EQ(table.unreadable[0].line, 6);

    // A quote that is not closed swallows the rest of the text; it is reported at the line where
    // its record starts, 2, and not at the end of the file.
    const CsvTable open = parseCsv("a,b\n1,\"never closed\n");
    ASSERT_EQ(open.unreadable.size(), 1u);
    EXPECT_EQ(open.unreadable[0].line, 2);
}

TEST(StatementFields, ReadDatesAndAmountsAsStatementsWriteThem) {
    struct DateCase {
        std::string text;
        DateOrder order;
        std::optional<CivilDate> date;
    };
    // The order matters only when the year does not come first: "2005/03/01" is 1 March even under
    // DMY, while "05.03.2005" needs DMY and "03/05/2005" needs MDY to become 5 March. A two-digit
    // year 05 becomes 2005, and a time after T is dropped. The refused ones have a day that 2005
    // lacks, a month 13, a year before 1970, or no date at all.
    for (const DateCase& c : {
             DateCase{"2005/03/01", DateOrder::DMY, CivilDate{2005, 3, 1}},
             DateCase{"2005年3月1日", DateOrder::YMD, CivilDate{2005, 3, 1}},
             DateCase{"05.03.2005", DateOrder::DMY, CivilDate{2005, 3, 5}},
             DateCase{"03/05/2005", DateOrder::MDY, CivilDate{2005, 3, 5}},
             DateCase{"05/03/05", DateOrder::DMY, CivilDate{2005, 3, 5}},
             DateCase{"20050305", DateOrder::YMD, CivilDate{2005, 3, 5}},
             DateCase{"2005-03-05T10:00:00", DateOrder::YMD, CivilDate{2005, 3, 5}},
             DateCase{"2005/2/29", DateOrder::YMD, std::nullopt},
             DateCase{"13/13/2005", DateOrder::DMY, std::nullopt},
             DateCase{"1969-12-31", DateOrder::YMD, std::nullopt},
             DateCase{"yesterday", DateOrder::YMD, std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseStatementDate(c.text, c.order), c.date);
    }
    ImportMapping european;
    european.decimalSeparator = ',';
    european.thousandsSeparator = '.';
    // The default mapping takes the point as decimal sign and lets a comma group thousands, so
    // "(1,200)" is minus 1200 and not minus 1.2.
    const ImportMapping english;
    struct AmountCase {
        std::string text;
        const ImportMapping* mapping;
        std::optional<double> value;
    };
    // A minus in front, a minus behind and parentheses all make the amount negative; spaces and
    // currency signs are passed over. "3O,00" holds a letter O, and "1+1" must not be cut to its
    // first number. "99999999" is a proper number but beyond what can be stored, so it is refused
    // here and not later when filing.
    for (const AmountCase& c : {
             AmountCase{"-1.234,56", &european, -1234.56},
             AmountCase{"1 200,00 €", &european, 1200.0},
             AmountCase{"(1,200)", &english, -1200.0},
             AmountCase{"¥1,280", &english, 1280.0},
             AmountCase{"12.50-", &english, -12.5},
             AmountCase{"3O,00", &european, std::nullopt},
             AmountCase{"1+1", &english, std::nullopt},
             AmountCase{"99999999", &english, std::nullopt},
             AmountCase{"", &english, std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        const auto value = parseStatementAmount(c.text, *c.mapping);
        // The result is turned into a plain optional so that refusals and values fit one
        // comparison. The values are compared exactly, without a tolerance.
        EXPECT_EQ(value ? std::optional(*value) : std::nullopt, c.value);
        if (!value) {
            EXPECT_FALSE(value.error().message.empty());
        }
    }
}

// Every field of an unreadable line, for comparing them whole.
auto fieldsOf(const UnreadableLine& l) {
    // A field added to UnreadableLine has to be added here too, or the comparisons pass over it.
    // The tuple holds references, so it must be used while the line it was made from still exists.
    return std::tie(l.line, l.reason, l.kind, l.text, l.fields, l.needed, l.order, l.decimal,
                    l.amountProblem, l.transaction);
}

// The one unreadable line that a statement's text (or transactions) gives.
UnreadableLine onlyUnreadable(const ImportPreview& preview) {
    // EXPECT is used because gtest's ASSERT macros need a function that returns void. The test
    // therefore goes on after a failure, and an empty list gives a default line instead of calling
    // front() on nothing.
    EXPECT_EQ(preview.unreadable.size(), 1u);
    return preview.unreadable.empty() ? UnreadableLine{} : preview.unreadable.front();
}

TEST(StatementUnreadable, EveryKindKeepsItsValuesAndItsEnglishReason) {
    ImportContext context;
    context.categories = {"Food", "Income"};
    context.payways = {"Cash"};
    const auto csv = [&](std::string text, ImportMapping mapping = {}) {
        if (mapping.dateColumn < 0 && mapping.amountColumn == -1 && mapping.debitColumn == -1) {
            mapping.dateColumn = 0;
            mapping.detailsColumn = 1;
            mapping.amountColumn = 2;
        }
        return onlyUnreadable(
            readStatementRows(parseCsv("Date,Details,Amount\n" + text, ','), mapping, context));
    };
    ImportMapping dayFirst;
    dayFirst.dateColumn = 0;
    dayFirst.detailsColumn = 1;
    dayFirst.amountColumn = 2;
    dayFirst.dateOrder = DateOrder::DMY;
    ImportMapping noDate = dayFirst;
    noDate.dateColumn = -1;
    // With the single amount column switched off, the amount comes from columns 2 and 3. The text
    // "01/03/2005,x,," has four fields, the last two empty, so it is long enough and fails for
    // lack of an amount, not for lack of fields.
    ImportMapping split = dayFirst;
    split.amountColumn = -1;
    split.debitColumn = 2;
    split.creditColumn = 3;
    OfxTransaction dated;
    dated.dateValid = true;
    dated.posted = 1'110'000'000;  // 2005-03-05
    dated.amountValid = true;
    dated.amount = -5;
    // The second transaction of a statement whose first one is read.
    const auto ofx = [&](OfxTransaction transaction) {
        // The readable transaction goes first so that the faulty one is number 2: this shows that
        // OFX "lines" are positions counted from 1, and that one bad transaction does not spoil
        // its neighbour.
        return onlyUnreadable(ofxStatementRows({dated, transaction}, context));
    };
    OfxTransaction undated = dated;
    undated.dateValid = false;
    OfxTransaction noAmount = dated;
    noAmount.amountValid = false;
    OfxTransaction notANumber = dated;
    notANumber.amount = std::numeric_limits<double>::quiet_NaN();
    OfxTransaction old = dated;
    old.amount = -5;
    // 400 days before the start of 1970, which falls in November 1968. The date is marked valid,
    // so what is tested is the range and not a missing date.
    old.posted = -86'400 * 400;
    // The last moment gmtime can tell, in the year 2147485547.
    OfxTransaction far = dated;
    far.posted = 67'768'036'191'676'799;
    OfxTransaction huge = dated;
    huge.amount = -2e7;
    OfxTransaction zero = dated;
    zero.amount = 0;

    // This text appears twice in the expected line: at the end of the reason, and alone in the
    // `text` field, from which the reason can be made again.
    const std::string strict = "error parsing data while strict checking enabled";
    using K = UnreadableKind;
    struct Case {
        const char* name;
        UnreadableLine got;
        UnreadableLine expected;
    };
    // The braces fill UnreadableLine by position, in the order that fieldsOf lists, and fields
    // left out keep their defaults; moving a member of the struct would shift these values. Every
    // `got` is worked out while the array is built, so a failed count in onlyUnreadable is
    // reported before the loop and without the case's name.
    const Case cases[] = {
        {"quote",
         csv("2005-03-01,bad\"quote,5\n"),
         {2, "a quotation mark out of place: " + strict, K::quoteOutOfPlace, strict}},
        {"open quote",
         csv("2005-03-01,\"never closed,5\n"),
         {2, "a quoted field is not closed before the end of the file", K::quoteNotClosed}},
        {"no columns",
         csv("01/03/2005,x,5\n", noDate),
         {2, "no date or amount column is chosen", K::noColumns}},
        {"short line",
         csv("2005-03-01,x\n"),
         {2, "it has 2 fields, 3 are needed", K::tooFewFields, "", 2, 3}},
        {"date",
         csv("32/03/2005,x,5\n", dayFirst),
         {2, "\"32/03/2005\" is not a date (day/month/year)", K::notADate, "32/03/2005", 0, 0,
          DateOrder::DMY}},
        {"empty amount", csv("2005-03-01,x, \n"), {2, "no amount", K::noAmount}},
        {"a point alone",
         csv("2005-03-01,x,.\n"),
         {2, "\".\" is not an amount", K::notAnAmount, "."}},
        {"letters",
         csv("2005-03-01,x,3O\n"),
         {2, "\"3O\" is not an amount written with \".\" as decimal point", K::notWithDecimal, "3O",
          0, 0, DateOrder::YMD, '.'}},
        {"too large",
         csv("2005-03-01,x,99999999\n"),
         {2, "\"99999999\": " + amountProblemText(AmountProblem::beyondStoredRange),
          K::amountRefused, "99999999", 0, 0, DateOrder::YMD, '.',
          AmountProblem::beyondStoredRange}},
        {"neither debit nor credit",
         csv("01/03/2005,x,,\n", split),
         {2, "neither the debit nor the credit column holds an amount", K::noDebitOrCredit}},
        {"zero", csv("2005-03-01,x,0.00\n"), {2, "the amount is zero", K::zeroAmount}},
        {"OFX without a date",
         ofx(undated),
         {2, "transaction 2: it has no date", K::noDate, "", 0, 0, DateOrder::YMD, '.',
          AmountProblem::none, true}},
        {"OFX without an amount",
         ofx(noAmount),
         {2, "transaction 2: it has no amount", K::noTransactionAmount, "", 0, 0, DateOrder::YMD,
          '.', AmountProblem::none, true}},
        {"OFX amount no number",
         ofx(notANumber),
         {2, "transaction 2: it has no amount", K::noTransactionAmount, "", 0, 0, DateOrder::YMD,
          '.', AmountProblem::none, true}},
        {"OFX before 1970",
         ofx(old),
         {2, "transaction 2: its date is outside 1970 to 2100", K::dateOutOfRange, "", 0, 0,
          DateOrder::YMD, '.', AmountProblem::none, true}},
        {"OFX too large",
         ofx(huge),
         {2, "transaction 2: the amount is beyond what a month file holds", K::amountNotStorable,
          "", 0, 0, DateOrder::YMD, '.', AmountProblem::beyondStoredRange, true}},
        {"OFX zero",
         ofx(zero),
         {2, "transaction 2: the amount is zero", K::zeroAmount, "", 0, 0, DateOrder::YMD, '.',
          AmountProblem::none, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reason is compared by itself first because EXPECT_EQ prints both texts, while the
        // comparison of the whole line below can only say that it failed.
        EXPECT_EQ(c.got.reason, c.expected.reason);
        EXPECT_TRUE(fieldsOf(c.got) == fieldsOf(c.expected));
        // The English reason is made from the values alone.
        EXPECT_EQ(unreadableLine(c.got).reason, c.got.reason);
    }
}

TEST(StatementOfx, TransactionsBecomeRowsWithTheirDayDetailsAndCategory) {
    ImportContext context;
    context.categories = {"Food", "Health", "Income"};
    context.rules = {{"pharm", "Health"}};
    const auto transaction = [](double amount, std::optional<std::string> name,
                                std::optional<std::string> memo) {
        OfxTransaction t;
        t.dateValid = t.amountValid = true;
        t.posted = 1'109'851'200;  // 2005-03-03 12:00 UTC
        t.amount = amount;
        t.name = std::move(name);
        t.memo = std::move(memo);
        return t;
    };
    // A memo equal to the name is not repeated, so "PHARMACY" stands once, while "PAYROLL" and
    // "March" are joined with a space. The Latin-1 literal is split after \xE4 because a hex
    // escape takes in every hex digit that follows, and the c of "ckerei" is one.
    const ImportPreview p = ofxStatementRows(
        {transaction(-23.45, "PHARMACY", "PHARMACY"), transaction(1500, "PAYROLL", "March"),
         transaction(-5, std::nullopt,
                     "B\xE4"
                     "ckerei M\xFC"
                     "ller"),
         transaction(-1e-50, "almost nothing", std::nullopt)},
        context);
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[0].date, (CivilDate{2005, 3, 3}));
    EXPECT_EQ(p.rows[0].details, "PHARMACY");
    // The rule text "pharm" is found inside "PHARMACY" and its category name "Health" becomes the
    // index 1. The payroll, a positive amount that no rule matches, gets index 2, "Income"; the
    // bakery, a negative one without a match, stays at -1.
    EXPECT_EQ(p.rows[0].category, 1);
    EXPECT_EQ(p.rows[0].categorySource, CategorySource::rule);
    EXPECT_EQ(p.rows[1].details, "PAYROLL March");
    EXPECT_EQ(p.rows[1].category, 2);
    // Text that is not UTF-8 is taken as Latin-1.
    EXPECT_EQ(p.rows[2].details, "Bäckerei Müller");
    EXPECT_EQ(p.rows[2].category, -1);
    // An amount that a month file keeps as zero is no movement.
    EXPECT_EQ(unreadableLines(p), (std::vector<int>{4}));
}

TEST(StatementRules, MatchTheDetailsWithoutRegardToCaseOrWidth) {
    ImportContext context;
    context.categories = {"Food", "Health", "Transport", "Income"};
    // The rules and the details differ in width on purpose, in both directions. In half-width
    // katakana a voiced sound is two characters, so ﾋﾞ has to become the single ビ before the texts
    // can match; folding character by character would miss it. "suica" also has to be found in the
    // middle of a name, and the last name matches no rule.
    context.rules = {{"コンビニ", "Food"}, {"ＰＨＡＲＭ", "Health"}, {"suica", "Transport"}};
    std::vector<OfxTransaction> transactions;
    for (const char* name : {"ｺﾝﾋﾞﾆ ﾛｰｿﾝ", "Pharmacy", "ﾓﾊﾞｲﾙSUICA ﾁｬｰｼﾞ", "ｶﾌｪ"}) {
        OfxTransaction t;
        t.dateValid = t.amountValid = true;
        t.posted = 1'109'851'200;
        t.amount = -100;
        t.name = name;
        transactions.push_back(t);
    }
    const ImportPreview p = ofxStatementRows(transactions, context);
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(p.rows[0].category, 0);
    EXPECT_EQ(p.rows[1].category, 1);
    EXPECT_EQ(p.rows[2].category, 2);
    EXPECT_EQ(p.rows[3].category, -1);
}

TEST(StatementRules, ALearnedRuleLooksForThePayeeWithoutTheNumbersAround) {
    const std::pair<const char*, const char*> cases[] = {
        {"PHARMACY 0042 MAIN ST", "PHARMACY"},
        {"VISA 12/03 LAWSON SHIBUYA", "LAWSON SHIBUYA"},
        {"  Grocery Store, Main St ", "Grocery Store, Main St"},
        {"ｶ-ﾄﾞ　ﾛｰｿﾝ　０３１２", "ｶ-ﾄﾞ　ﾛｰｿﾝ"},
        {"電気料金", "電気料金"},
        {"ATM 7 11", "ATM"},
        {"AB 1234", "AB 1234"},  // nothing of three characters without a digit: all of it
        {"0312", "0312"},
    };
    // Pieces holding digits are cut away. Where text stands on both sides of the number the
    // expected piece is the longer one: "PHARMACY" over "MAIN ST", "LAWSON SHIBUYA" over "VISA".
    // Full-width digits count as digits too, but the text kept is not folded: its case and width
    // stay as the statement wrote them.
    for (const auto& [details, expected] : cases) {
        EXPECT_EQ(learnedRuleText(details), expected) << details;
    }
}

TEST(StatementOfx, TheIdsOfFiledTransactionsAreRememberedPerAccount) {
    UserDefaults defaults;
    ImportPreview filed;
    const auto row = [](std::string account, std::string id, bool include) {
        ImportRow r;
        r.account = std::move(account);
        r.transactionId = std::move(id);
        r.include = include;
        return r;
    };
    // Of these four rows two leave a trace: A2 was not included, so it must stay importable later,
    // and a row without an id has nothing to remember. A1 stands in two accounts and is kept once
    // for each.
    filed.rows = {row("1", "A1", true), row("1", "A2", false), row("2", "A1", true),
                  row("2", "", true)};
    rememberFiledTransactions(defaults, filed);
    using Ids = std::map<std::string, std::set<std::string>>;
    EXPECT_EQ(filedTransactionIds(defaults), (Ids{{"1", {"A1"}}, {"2", {"A1"}}}));
    // The ids live under this key in the user's defaults. With another key the ids stored so far
    // would no longer be found, and transactions already filed would not be recognised by their
    // id.
    EXPECT_TRUE(defaults.contains("LGRImportTransactionIds"));

    ImportContext context;
    context.categories = {"Food", "Income"};
    context.filedTransactionIds = filedTransactionIds(defaults);
    OfxTransaction sent;
    sent.dateValid = sent.amountValid = true;
    sent.posted = 1'110'000'000;
    sent.amount = -5;
    sent.fitid = "A1";
    // `other` is copied before `sent` gets its account, so the two share day, amount and id and
    // differ in the account alone. A1 was filed for account 2 and not for 3, so just the first is
    // a duplicate.
    OfxTransaction other = sent;
    other.account = "3";
    sent.account = "2";
    const ImportPreview again = ofxStatementRows({sent, other}, context);
    ASSERT_EQ(again.rows.size(), 2u);
    EXPECT_TRUE(again.rows[0].duplicate);
    EXPECT_FALSE(again.rows[1].duplicate);

    // Only the latest ids of an account are kept.
    filed.rows.clear();
    // The `<=` files one id more than is kept. Together with A1 from before, two ids are too many,
    // and the oldest two, A1 and B0, have to go while the last one stays. Account 2 had no new
    // rows and must keep its id.
    for (std::size_t i = 0; i <= kTransactionIdsKept; ++i) {
        filed.rows.push_back(row("1", "B" + std::to_string(i), true));
    }
    rememberFiledTransactions(defaults, filed);
    const auto ids = filedTransactionIds(defaults);
    EXPECT_EQ(ids.at("1").size(), kTransactionIdsKept);
    EXPECT_FALSE(ids.at("1").contains("A1"));
    EXPECT_FALSE(ids.at("1").contains("B0"));
    EXPECT_TRUE(ids.at("1").contains("B" + std::to_string(kTransactionIdsKept)));
    EXPECT_EQ(ids.at("2"), (std::set<std::string>{"A1"}));
}

class Import : public test::ControllerTest {
protected:
    // The controller is started before the body of each test, so files that a test writes into the
    // folder itself appear while the book is already open.
    void SetUp() override { start(); }

    // A failed preview is reported here, but the test goes on with an empty one; tests should
    // therefore assert the number of rows before they index into them.
    ImportPreview preview(const std::string& file, StatementOptions options = {}) {
        auto result = previewStatement(fixture(file), controller->book(), defaults, options);
        EXPECT_TRUE(result) << (result ? "" : result.error().message);
        return result ? *result : ImportPreview{};
    }

    // The month is read through the controller, so this shows the book as the program sees it and
    // not the bytes on disk. Each line is day, category index, details and amount, and
    // std::to_string writes six decimals: "20 0 already there 700.000000".
    std::vector<std::string> filed(int year, int month) {
        std::vector<std::string> lines;
        for (const RecordPtr& r : controller->monthListForYear(year, month)->dataListArray()) {
            lines.push_back(std::to_string(r->date()) + " " + std::to_string(r->category()) + " " +
                            r->details() + " " + std::to_string(r->amount()));
        }
        return lines;
    }
};

TEST_F(Import, AJapaneseBankCsvInShiftJisWithDebitAndCreditColumns) {
    // The rule and the history must be in the defaults before the preview, which takes its
    // category suggestions from there. The rule gives row 0 its category, and the stored
    // electricity record with category 2 gives row 2 its own.
    learnCategoryRule(defaults, {"ローソン", "Food"});
    DescriptionHistory history;
    history.readRecentItemsFromDefault(defaults);
    history.addNewDescription(*test::makeRecord(2005, 2, 1, 2, 8000, "電気料金"));
    history.storeToDefaults(defaults);

    const ImportPreview p = preview("shiftjis-bank.csv");
    EXPECT_EQ(p.encoding, "CP932");
    EXPECT_EQ(p.mapping.debitColumn, 2);
    EXPECT_EQ(p.mapping.creditColumn, 3);
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(p.rows[0].details, "ｺﾝﾋﾞﾆ　ローソン");
    // A row keeps the size of the amount and tells the direction by `income`: spending 1280 is
    // 1280, not -1280.
    EXPECT_EQ(p.rows[0].amount, 1280);
    EXPECT_EQ(p.rows[0].category, 0);
    EXPECT_EQ(p.rows[0].categorySource, CategorySource::rule);
    EXPECT_TRUE(p.rows[1].income);
    EXPECT_EQ(p.rows[1].category, 8);
    EXPECT_EQ(p.rows[2].category, 2);
    EXPECT_EQ(p.rows[2].categorySource, CategorySource::history);
    // The same bill twice in one file: the second is marked and left out unless chosen.
    EXPECT_FALSE(p.rows[2].duplicate);
    EXPECT_TRUE(p.rows[3].duplicate);
    EXPECT_FALSE(p.rows[3].include);
    EXPECT_EQ(unreadableLines(p), (std::vector<int>{6}));
    EXPECT_NE(p.unreadable[0].reason.find("2005/3/32"), std::string::npos);
}

TEST_F(Import, AEuropeanSemicolonCsvWithDecimalCommasAndDayFirstDates) {
    const ImportPreview p = preview("european-latin1.csv");
    EXPECT_EQ(p.delimiter, ';');
    EXPECT_EQ(p.mapping.dateOrder, DateOrder::DMY);
    EXPECT_EQ(p.mapping.decimalSeparator, ',');
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[0].details, "Bäckerei Müller");
    EXPECT_EQ(p.rows[0].date, (CivilDate{2005, 3, 5}));
    EXPECT_EQ(p.rows[0].amount, 12.5);
    EXPECT_EQ(p.rows[0].categorySource, CategorySource::column);
    // The details contain the delimiter itself, so this row comes out right only if the quotes
    // around the field are respected.
    EXPECT_EQ(p.rows[1].details, "Miete; März");
    EXPECT_EQ(p.rows[1].amount, 1200);
    EXPECT_EQ(p.rows[1].category, 3);
    EXPECT_TRUE(p.rows[2].income);
    // A quote inside an unquoted field, a letter O for a zero, a line cut short.
    EXPECT_EQ(unreadableLines(p), (std::vector<int>{5, 6, 7}));
    EXPECT_NE(p.unreadable[1].reason.find("3O,00"), std::string::npos);
    EXPECT_NE(p.unreadable[2].reason.find("fields"), std::string::npos);
}

TEST_F(Import, ADebitCreditCsvWithAByteOrderMarkAndAnOfxStatement) {
    const ImportPreview csv = preview("debit-credit-bom.csv");
    EXPECT_EQ(csv.mapping.dateOrder, DateOrder::MDY);
    ASSERT_EQ(csv.rows.size(), 3u);
    EXPECT_EQ(csv.rows[0].details, "Grocery Store, Main St");
    EXPECT_EQ(csv.rows[0].date, (CivilDate{2005, 3, 2}));
    EXPECT_EQ(csv.rows[0].amount, 45.1);
    EXPECT_EQ(csv.rows[0].category, -1);
    EXPECT_EQ(csv.rows[1].amount, 2000);
    EXPECT_TRUE(csv.rows[1].income);
    EXPECT_EQ(csv.rows[2].details, "Bus \"monthly\" pass");
    EXPECT_EQ(csv.uncategorised(), 2u);
    EXPECT_TRUE(csv.unreadable.empty());

    const ImportPreview ofx = preview("statement.ofx");
    ASSERT_EQ(ofx.rows.size(), 3u);
    EXPECT_EQ(ofx.rows[0].details, "PHARMACY");
    EXPECT_EQ(ofx.rows[0].date, (CivilDate{2005, 3, 3}));
    // The OFX amount is compared with float precision, whereas the CSV amounts above have to match
    // exactly.
    EXPECT_FLOAT_EQ(static_cast<float>(ofx.rows[0].amount), 23.45f);
    EXPECT_TRUE(ofx.rows[1].income);
    EXPECT_EQ(ofx.rows[1].details, "PAYROLL March");

    // Everything from the transaction list on is cut off. What remains still begins like a
    // statement, yet it must be an error and not an empty preview, which would look like a month
    // without movements.
    std::string cut = fixture("statement.ofx");
    cut.resize(cut.find("<BANKTRANLIST>"));
    EXPECT_FALSE(previewStatement(cut, controller->book(), defaults, {}));
}

TEST_F(Import, FilesInOneStepThatTheSnapshotTakesBackAndASecondImportAddsNothing) {
    // This record has to be in the folder before `before` is taken: the file that the import adds
    // to must come back with it, byte for byte.
    controller->addData({test::makeRecord(2005, 3, 20, 0, 700, "already there")});
    const auto before = folderContents(folder);

    ImportPreview p = preview("european-latin1.csv");
    ASSERT_EQ(p.included(), 3u);
    const auto snapshot = controller->book().importRecords(recordsToFile(p));
    ASSERT_TRUE(snapshot) << snapshot.error().message;
    EXPECT_EQ(snapshot->reason, "import");
    EXPECT_EQ(filed(2005, 3).size(), 4u);

    // The same file again: every row is in the book already.
    const ImportPreview again = preview("european-latin1.csv");
    EXPECT_EQ(again.included(), 0u);
    for (const ImportRow& row : again.rows) {
        EXPECT_TRUE(row.duplicate) << row.details;
    }

    // The OFX file files into a month that had no file; the snapshot holds it empty.
    ImportPreview ofx = preview("statement.ofx");
    // The rows are moved from March to April because March has a file by now, and the case wanted
    // is a month without one. Rows without a category get one here, as a user would choose it.
    for (ImportRow& row : ofx.rows) {
        if (row.category < 0) {
            row.category = 6;
        }
        row.date.month = 4;
    }
    const auto second = controller->book().importRecords(recordsToFile(ofx));
    ASSERT_TRUE(second);
    EXPECT_EQ(filed(2005, 4).size(), 3u);

    // The snapshots are put back newest first, so that each step undoes one import and can be
    // checked by itself.
    ASSERT_TRUE(controller->restoreSnapshot(second->sequence));
    EXPECT_TRUE(filed(2005, 4).empty());
    ASSERT_TRUE(controller->restoreSnapshot(snapshot->sequence));
    auto after = folderContents(folder);
    // Taking back an import does not delete the April file but leaves it as an empty month.
    // Erasing it from the map proves that it is there, and the remaining files must then equal
    // those of before the imports.
    EXPECT_EQ(after.erase("Data_2005_4.Ledgora"), 1u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(filed(2005, 3), (std::vector<std::string>{"20 0 already there 700.000000"}));
}

TEST_F(Import, AMonthThatCannotBeReadStopsTheImportWithNothingFiled) {
    // March, the month the statement belongs to, gets bytes that cannot be decoded. The preview
    // must still work; it is the filing that has to refuse.
    ASSERT_TRUE(writeFileAtomically(monthPath(2005, 3), test::bytesOf("not a month")).ok());
    controller->addData({test::makeRecord(2005, 4, 1, 0, 5, "april")});
    const auto before = folderContents(folder);
    const ImportPreview p = preview("european-latin1.csv");
    // The snapshots are counted just before the attempt, because a refused import must not leave
    // one behind either: there would be nothing for it to take back.
    const auto snapshots = controller->backups().snapshots().size();
    const auto result = controller->book().importRecords(recordsToFile(p));
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("nothing was imported"), std::string::npos);
    EXPECT_EQ(folderContents(folder), before);
    EXPECT_EQ(controller->backups().snapshots().size(), snapshots);
}

TEST_F(Import, TheMappingIsRememberedForTheLayoutOfTheHeader) {
    ImportPreview p = preview("debit-credit-bom.csv");
    ImportMapping changed = p.mapping;
    changed.dateOrder = DateOrder::DMY;
    rememberMapping(defaults, p.layout, changed);
    const ImportPreview again = preview("debit-credit-bom.csv");
    EXPECT_EQ(again.mapping, changed);
    // The same text, with 03 before 02, was 2 March under the month-first order that was detected
    // and is 3 February now, so the remembered mapping is really used for reading and not just
    // returned.
    EXPECT_EQ(again.rows[0].date, (CivilDate{2005, 2, 3}));
    EXPECT_EQ(mappingFromValue(mappingValue(changed)), changed);
    // A stored value of the wrong type gives no mapping at all, so it cannot pass for one that the
    // user chose.
    EXPECT_FALSE(mappingFromValue(PlistValue("not a mapping")));
}

// A statement of `rows` lines in three months, generated for the test.
std::string generatedStatement(int rows) {
    std::string text = "Date,Details,Amount\n";
    for (int i = 0; i < rows; ++i) {
        // Days stop at 28 so that they exist in every month, and months and days have no fixed
        // width: row 30 is "2005-03-3,Shop 30,-31.50". Details and amounts differ from row to row,
        // so no row looks like a duplicate of another.
        text += "2005-0" + std::to_string(3 + i % 3) + "-" + std::to_string(1 + i % 28) + ",Shop " +
                std::to_string(i) + ",-" + std::to_string(1 + i) + ".50\n";
    }
    return text;
}

TEST_F(Import, ReadingReportsItsProgressUpToTheEndAndStopsWhenCancelled) {
    for (const std::string& file :
         {generatedStatement(3000), fixture("statement.ofx"), fixture("shiftjis-bank.csv")}) {
        std::vector<std::pair<std::size_t, std::size_t>> reports;
        StatementOptions options;
        // Returning true lets the reading go on; returning false cancels it.
        options.progress = [&](std::size_t done, std::size_t total) {
            reports.emplace_back(done, total);
            return true;
        };
        const auto read = previewStatement(file, controller->book(), defaults, options);
        ASSERT_TRUE(read) << read.error().message;
        ASSERT_FALSE(reports.empty());
        // 101 is the number of whole percents from 0 to 100: 3000 lines must not lead to 3000
        // calls. The last report has to be the full total, and the sorted order means that `done`
        // does not run backwards.
        EXPECT_LE(reports.size(), 101u);
        EXPECT_EQ(reports.back().first, reports.back().second);
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        // What a reading with reports gives is what one without them gives.
        const auto quiet = previewStatement(file, controller->book(), defaults, {});
        ASSERT_TRUE(quiet);
        EXPECT_EQ(read->rows.size(), quiet->rows.size());
        EXPECT_EQ(read->unreadable.size(), quiet->unreadable.size());
    }
    // Cancelled at the first report, half-way and at the very end.
    const std::string large = generatedStatement(3000);
    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{50}, std::size_t{0}}) {
        SCOPED_TRACE(stopAt);
        std::size_t calls = 0;
        StatementOptions options;
        options.progress = [&](std::size_t done, std::size_t total) {
            ++calls;
            // With 50 the first 49 calls answer true and the fiftieth false. With 0 the refusal
            // comes when `done` reaches `total`, so even a reading that has just finished must
            // count as cancelled.
            return stopAt == 0 ? done < total : calls < stopAt;
        };
        const auto read = previewStatement(large, controller->book(), defaults, options);
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().cancelled());
        EXPECT_EQ(read.error().message, "cancelled");
        // An equal count shows that the callback was not called again after it refused. For 0 the
        // number of calls is not fixed in advance, so it is not checked.
        if (stopAt != 0) {
            EXPECT_EQ(calls, stopAt);
        }
    }
    // Text that cannot be read is a failure of another sort: `cancelled()` has to tell the two
    // apart, so that a caller can stay quiet about the one and show the other.
    const auto failed = previewStatement("", controller->book(), defaults, {});
    ASSERT_FALSE(failed);
    EXPECT_FALSE(failed.error().cancelled());
}

TEST_F(Import, FilingReportsTheMonthsWritten) {
    const auto read = previewStatement(generatedStatement(30), controller->book(), defaults, {});
    ASSERT_TRUE(read);
    ImportPreview p = *read;
    for (ImportRow& row : p.rows) {
        row.category = 0;
    }
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    // Unlike the callback for reading, this one returns nothing, so it cannot stop the filing. It
    // is called once with 0 before the first month counts as written and then after each of the
    // three.
    const auto snapshot = controller->book().importRecords(
        recordsToFile(p),
        [&](std::size_t done, std::size_t total) { reports.emplace_back(done, total); });
    ASSERT_TRUE(snapshot) << snapshot.error().message;
    EXPECT_EQ(reports,
              (std::vector<std::pair<std::size_t, std::size_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    // The month is 3 + i % 3, so of the 30 rows those with remainder 2 fall in May: ten of them.
    EXPECT_EQ(filed(2005, 5).size(), 10u);
}

}  // namespace
}  // namespace ledgora
