#pragma once

#include "model/DataList.h"
#include "store/Result.h"

#include <memory>
#include <string>

namespace ledgora::bench {

// The shape of a synthetic account book: `years` calendar years from `firstYear`, each month
// holding `recordsPerMonth` records.
struct BookShape {
    int firstYear = 1995;
    int years = 30;
    int recordsPerMonth = 300;

    int monthCount() const { return years * 12; }
    long recordCount() const { return static_cast<long>(monthCount()) * recordsPerMonth; }
};

// The month list of (year, month) with `count` records, sorted by day as the store keeps
// them. The same arguments always give the same records: descriptions from a fixed
// vocabulary (mostly English, some Japanese), every category 0..8 (8 is income) and payway
// 0..4, amounts from 120 to 300,000 with occasional fractions, days over the whole month.
std::shared_ptr<MonthDataList> syntheticMonthList(int year, int month, int count);

// Writes the month files of the book into `folder` through the store's own encoder and atomic
// writes, and the initial settings dictionary (English lists). The folder is created when
// missing; month files already there are replaced.
Status writeSyntheticBook(const std::string& folder, const BookShape& shape);

}  // namespace ledgora::bench
