#pragma once

#include "store/MonthFile.h"

#include <string>
#include <vector>

namespace ledgora {

class KController;

// One calendar month of a run: its place in the run and its totals.
struct BalanceMonth {
    int offset = 0;  // months back from the first month of the run
    int year = 0;
    int month = 0;  // 1..12
    double expense = 0.0;
    double income = 0.0;
    // Why the month's file could not be read; empty when it was. A month without a file is
    // a month without records, not an unreadable one.
    std::string problem;
    // Amounts of the month's file that are no number (written before amounts were checked);
    // they count 0 in the totals.
    int unreadableAmounts = 0;

    bool unreadable() const { return !problem.empty(); }
    double balance() const { return income - expense; }
};

// The number of months the balance window shows: a year, counted back.
inline constexpr int kBalanceRunLength = 12;

// The calendar month `offset` months before (year, month). Months outside 1..12 roll over
// into the years around: 13 is January of the next year, 0 December of the year before.
YearMonth monthsBefore(int year, int month, int offset);

// The run of `count` months counted back from (year, month), offset 0 first, each with the
// totals of its calendar month list (never a closing-day month).
std::vector<BalanceMonth> balanceRun(KController& controller, int year, int month,
                                     int count = kBalanceRunLength);

}  // namespace ledgora
