#pragma once

#include "chart/ChartData.h"

namespace ledgora::chart {

// What a click on a chart asks of the chart window.
struct ChartClick {
    enum class Action {
        Nothing,
        SelectCategory,  // select `category` in the table
        OpenCategory,    // select it and open the list window on it
        ShowList,        // open the list window on `month`, on `category` (−1: all)
        MoveToMonth,     // move the chart window to `month`
    };
    Action action = Action::Nothing;
    int category = -1;
    ChartMonth month;
    bool operator==(const ChartClick&) const = default;
};

// A click (clickCount 1) or double click (2 or more) on hit index `hit` of each chart, whose
// window shows `target`. The pie's hit index is a category; the bars' and the lines' are those
// of layoutBars and layoutLines. An index outside the shapes does nothing.
ChartClick pieClick(int hit, int categoryCount, int clickCount);
ChartClick barClick(int hit, int barCount, int categoryCount, int clickCount, ChartMonth target);
ChartClick lineClick(int hit, int categoryCount, int clickCount, ChartMonth target);

// What a hit index stands for, for a tool tip: a category, a month, or both.
struct ChartItem {
    int category = -1;  // −1: none
    bool hasMonth = false;
    ChartMonth month;
    bool operator==(const ChartItem&) const = default;
};
ChartItem pieItem(int hit, int categoryCount);
ChartItem barItem(int hit, int barCount, int categoryCount, ChartMonth target);
ChartItem lineItem(int hit, int categoryCount, ChartMonth target);

}  // namespace ledgora::chart
