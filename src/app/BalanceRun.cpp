/*
 * Gathers month totals backwards from a starting month through the controller's lists; a month
 * that fails to load keeps its place, carrying a problem text.
 */
#include "app/BalanceRun.h"

#include "app/KController.h"
#include "model/CivilDate.h"

namespace ledgora {

YearMonth monthsBefore(int year, int month, int offset) {
    // Widened before subtracting, so the difference cannot overflow an int. March 2024 with offset
    // 5 gives month -2, which is October 2023.
    const CivilDate first = normalizedDate(year, static_cast<std::int64_t>(month) - offset, 1);
    return {first.year, first.month};
}

std::vector<BalanceMonth> balanceRun(KController& controller, int year, int month, int count) {
    std::vector<BalanceMonth> run;
    // A negative count cast to size_t would request a huge reservation; here it yields an empty
    // run.
    run.reserve(count > 0 ? static_cast<std::size_t>(count) : 0u);
    for (int offset = 0; offset < count; ++offset) {
        const YearMonth shown = monthsBefore(year, month, offset);
        BalanceMonth entry;
        entry.offset = offset;
        entry.year = shown.year;
        entry.month = shown.month;
        const auto list = controller.monthListForYear(shown.year, shown.month);
        if (!list) {
            // Only a month outside 1..12 has no list, and rolling over leaves none of those.
            entry.problem = "no list";
        } else if (list->isReadOnly()) {
            // The totals stay 0, so balance() reads 0 as well; only unreadable() tells this from
            // an empty month.
            entry.problem = list->loadError();
        } else {
            entry.expense = list->expendTotal();
            entry.income = list->incomeTotal();
            entry.unreadableAmounts = list->unreadableAmountCount();
        }
        run.push_back(std::move(entry));
    }
    return run;
}

}  // namespace ledgora
