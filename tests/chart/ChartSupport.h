#pragma once

#include "chart/ChartData.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ledgora::chart::test {

// A month entry holding the sums given, or none at all for `hasData` false.
inline MonthEntry entry(int year, int month, std::initializer_list<std::pair<const int, int>> sums,
                        bool hasData = true) {
    return {year, month, hasData ? std::make_shared<const SumDict>(sums) : nullptr};
}

// `count` categories, all checked but the last (the income), as the chart window starts.
inline std::vector<bool> defaultChecks(int count) {
    std::vector<bool> checks(static_cast<std::size_t>(count), true);
    if (count > 0) {
        checks.back() = false;
    }
    return checks;
}

}  // namespace ledgora::chart::test
