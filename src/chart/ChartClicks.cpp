/*
 * Translates hit indices of the three charts into what a click asks for and what a tool tip
 * describes. The click functions and the item functions read an index the same way, so a tip names
 * the thing a click would act on. Bar indices go through decodeBarHit, while pie and line indices
 * are plain enough to be taken apart here.
 */
#include "chart/ChartClicks.h"

#include "chart/BarChart.h"

namespace ledgora::chart {

namespace {

using Action = ChartClick::Action;

ChartClick categoryClick(int category, int clickCount) {
    return {clickCount > 1 ? Action::OpenCategory : Action::SelectCategory, category, {}};
}

}  // namespace

ChartClick pieClick(int hit, int categoryCount, int clickCount) {
    if (hit < 0 || hit >= categoryCount) {
        return {};
    }
    return categoryClick(hit, clickCount);
}

// Segments of the newest bar act on the category table, as in the other charts. Segments of
// earlier bars and the month labels react to a double click alone.
ChartClick barClick(int hit, int barCount, int categoryCount, int clickCount, ChartMonth target) {
    const BarHit decoded = decodeBarHit(hit, barCount, categoryCount);
    const bool twice = clickCount > 1;
    switch (decoded.kind) {
        case BarHit::Kind::Segment:
            if (decoded.month == barCount - 1) {
                return categoryClick(decoded.category, clickCount);
            }
            // A segment of an earlier month: its month's list, on its category.
            if (!twice) {
                return {};
            }
            // The last bar is the target month, so bar 0 of 3 is two months earlier: a target of
            // March 2024 gives January 2024.
            return {Action::ShowList, decoded.category,
                    addMonths(target, decoded.month - barCount + 1)};
        case BarHit::Kind::MonthLabel:
            if (!twice) {
                return {};
            }
            return {Action::ShowList, -1, addMonths(target, decoded.month - barCount + 1)};
        case BarHit::Kind::None:
            break;
    }
    return {};
}

ChartClick lineClick(int hit, int categoryCount, int clickCount, ChartMonth target) {
    if (hit < 0) {
        return {};
    }
    if (hit < categoryCount) {
        return categoryClick(hit, clickCount);
    }
    // Month labels follow the categories, so with 5 categories index 5 is January and index 7 is
    // March.
    const int month = hit - categoryCount + 1;
    if (month > 12) {
        return {};
    }
    if (clickCount > 1) {
        return {Action::ShowList, -1, {target.year, month}};
    }
    return {Action::MoveToMonth, -1, {target.year, month}};
}

ChartItem pieItem(int hit, int categoryCount) {
    if (hit < 0 || hit >= categoryCount) {
        return {};
    }
    return {hit, false, {}};
}

ChartItem barItem(int hit, int barCount, int categoryCount, ChartMonth target) {
    const BarHit decoded = decodeBarHit(hit, barCount, categoryCount);
    if (decoded.kind == BarHit::Kind::None) {
        return {};
    }
    // For a month label the decoded category is −1, which leaves an item with a month and no
    // category.
    return {decoded.category, true, addMonths(target, decoded.month - barCount + 1)};
}

ChartItem lineItem(int hit, int categoryCount, ChartMonth target) {
    if (hit < 0) {
        return {};
    }
    if (hit < categoryCount) {
        return {hit, false, {}};
    }
    const int month = hit - categoryCount + 1;
    if (month > 12) {
        return {};
    }
    return {-1, true, {target.year, month}};
}

}  // namespace ledgora::chart
