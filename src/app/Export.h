#pragma once

#include "model/PaymentData.h"

#include <string>
#include <vector>

namespace ledgora {

// Records written out for other programs: a CSV file (UTF-8, a header line, RFC 4180 quoting
// through libcsv's writer, names of categories and payways rather than their numbers, the
// amount signed: income positive, expenses negative, which the import reads back as it
// wrote them), and a plain-text accounting journal that ledger and hledger read (one
// transaction per record, an expense from the payway's asset account to the category's
// expense account, an income the other way).

struct ExportLists {
    std::vector<std::string> categories;  // the last is income
    std::vector<std::string> payways;
};

std::string exportCsv(const RecordArray& records, const ExportLists& lists);
std::string exportJournal(const RecordArray& records, const ExportLists& lists);
// The amount as the exports write it: the shortest text that reads back as the stored float.
std::string exportAmountText(double value);

}  // namespace ledgora
