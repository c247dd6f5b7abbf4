// Records written out: CSV through libcsv's writer, and a journal that ledger reads.
#include "app/Export.h"
#include "app/ImportStatement.h"
#include "support/Records.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ledgora {
namespace {

const ExportLists kLists{{"Food", "Rent: flat", "Income"}, {"Cash", "Card  two"}};

TEST(Export, CsvQuotesEveryTextAndReadsBackAsTheSameRecords) {
    const RecordArray records = {
        test::makeRecord(2005, 3, 1, 0, 2980, "rice, \"best\"\nbag", 1),
        test::makeRecord(2005, 3, 25, 2, 0.1f, "pay", 0),
        test::makeRecord(2005, 12, 31, 1, 1200.5f, "", 0),
    };
    const std::string csv = exportCsv(records, kLists);
    EXPECT_EQ(csv,
              "Date,Category,Details,Amount,Payway\r\n"
              "2005-03-01,\"Food\",\"rice, \"\"best\"\"\nbag\",-2980,\"Card  two\"\r\n"
              "2005-03-25,\"Income\",\"pay\",0.1,\"Cash\"\r\n"
              "2005-12-31,\"Rent: flat\",\"\",-1200.5,\"Cash\"\r\n");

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
    };
    const std::string journal = exportJournal(records, kLists);
    EXPECT_EQ(journal,
              "2005/03/01 rent March\n    Expenses:Rent- flat  800\n    Assets:Card two\n\n"
              "2005/03/25 Income\n    Assets:Cash  2500\n    Income:Income\n\n");
    if (std::system("command -v ledger >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ledger is not installed";
    }
    const auto path = test::testHome() / "book.journal";
    std::ofstream(path) << journal;
    const std::string command = "ledger -f '" + path.string() + "' balance > '" +
                                (test::testHome() / "balance.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(test::testHome() / "balance.txt");
    const std::string balance((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(balance.find("Expenses:Rent- flat"), std::string::npos) << balance;
}

}  // namespace
}  // namespace ledgora
