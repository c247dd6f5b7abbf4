// Records written out: CSV through libcsv's writer, and a journal that ledger and hledger read.
#include "app/Export.h"
#include "app/ImportStatement.h"
#include "support/Records.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ledgora {
namespace {

// Records refer to these names by index: category 2 is Income, payway 1 is "Card  two". The colon
// and the double space matter in a journal, where a colon separates account levels and two spaces
// end an account name.
const ExportLists kLists{{"Food", "Rent: flat", "Income"}, {"Cash", "Card  two"}};

TEST(Export, CsvQuotesEveryTextAndReadsBackAsTheSameRecords) {
    const RecordArray records = {
        test::makeRecord(2005, 3, 1, 0, 2980, "rice, \"best\"\nbag", 1),
        test::makeRecord(2005, 3, 25, 2, 0.1f, "pay", 0),
        test::makeRecord(2005, 12, 31, 1, 1200.5f, "", 0),
    };
    const std::string csv = exportCsv(records, kLists);
    // Spending comes out negative and income positive. A quote inside a text is doubled and its
    // newline stays within the quotes, while rows end in \r\n. 0.1f must print as 0.1, not with
    // the digits that widening it to double would show.
    EXPECT_EQ(csv,
              "Date,Category,Details,Amount,Payway\r\n"
              "2005-03-01,\"Food\",\"rice, \"\"best\"\"\nbag\",-2980,\"Card  two\"\r\n"
              "2005-03-25,\"Income\",\"pay\",0.1,\"Cash\"\r\n"
              "2005-12-31,\"Rent: flat\",\"\",-1200.5,\"Cash\"\r\n");

    // The import gets the same lists, so that a name read back can resolve to the index it was
    // written from.
    ImportContext context;
    context.categories = kLists.categories;
    context.payways = kLists.payways;
    const CsvTable table = parseCsv(csv);
    const ImportPreview back = readStatementRows(table, guessMapping(table), context);
    EXPECT_TRUE(back.unreadable.empty());
    const RecordArray again = recordsToFile(back);
    ASSERT_EQ(again.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(again[i]->description(), records[i]->description());
        EXPECT_EQ(again[i]->payway(), records[i]->payway());
    }
}

TEST(Export, TheJournalNamesAccountsLedgerCanReadAndBalances) {
    const RecordArray records = {
        test::makeRecord(2005, 3, 1, 1, 800, "rent\tMarch", 1),
        test::makeRecord(2005, 3, 25, 2, 2500, "", 0),
        test::makeRecord(2005, 3, 26, 0, 1200.5f, "カフェ \"x\"", 0),
    };
    const std::string journal = exportJournal(records, kLists);
    // The second account has no amount, so the reader infers it: 800 to rent leaves -800 on the
    // card. An empty description falls back to the category name, and the tab becomes a space.
    EXPECT_EQ(journal,
              "2005/03/01 rent March\n    Expenses:Rent- flat  800\n    Assets:Card two\n\n"
              "2005/03/25 Income\n    Assets:Cash  2500\n    Income:Income\n\n"
              "2005/03/26 カフェ \"x\"\n    Expenses:Food  1200.5\n    Assets:Cash\n\n");
    const auto path = test::testHome() / "book.journal";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // reader opens it.
    std::ofstream(path) << journal;
    // Both common readers of such journals must take it and balance it to the unit; each is
    // checked where it is installed.
    int checked = 0;
    for (const std::string program : {"ledger", "hledger"}) {
        SCOPED_TRACE(program);
        if (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) != 0) {
            continue;
        }
        ++checked;
        const auto out = test::testHome() / (program + ".txt");
        const std::string command =
            program + " -f '" + path.string() + "' balance --flat > '" + out.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out);
        std::string balance((std::istreambuf_iterator<char>(in)), {});
        // hledger writes one decimal ("800.0"); compare the figures without it.
        for (std::size_t at; (at = balance.find(".0 ")) != std::string::npos;) {
            // Erasing two characters keeps the space: "800.0  Expenses" becomes "800  Expenses",
            // while 1200.5 is untouched.
            balance.erase(at, 2);
        }
        // Cash is 2500 received less 1200.5 spent, hence 1299.5.
        for (const char* expected :
             {"800  Expenses:Rent- flat", "1200.5  Expenses:Food", "1299.5  Assets:Cash",
              "-800  Assets:Card two", "-2500  Income:Income"}) {
            EXPECT_NE(balance.find(expected), std::string::npos) << expected << "\n" << balance;
        }
    }
    // The exact text has been compared by now; only the readers' part is skipped.
    if (checked == 0) {
        GTEST_SKIP() << "neither ledger nor hledger is installed";
    }
}

}  // namespace
}  // namespace ledgora
