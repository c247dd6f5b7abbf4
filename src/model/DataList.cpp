/*
 * Keeps the totals of a list of records in step with its contents and shows either all of them or
 * a filtered, sorted selection. An edit to a month runs through a fixed chain: change the array,
 * pass records of other months to the application delegate, recompute the sums, sort, apply the
 * filter again, then announce the list. The sums must be current before the filter runs, because
 * showing everything takes its totals from them. The delegate also supplies the number of
 * categories, which decides which one counts as income. A year list gathers the records of its
 * months once, when it is built.
 */
#include "model/DataList.h"

#include "model/ApplicationDelegate.h"
#include "model/SortData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ledgora {

namespace {

// Gives -1 when there is no delegate or the category list is empty, so callers must be ready for a
// negative index.
int incomeIndex() {
    const ApplicationDelegate* delegate = applicationDelegate();
    return (delegate ? delegate->categoryCount() : 0) - 1;
}

// A double sum truncated toward zero, saturating instead of overflowing.
int truncatedSum(double total) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(total)) {
        return 0;
    }
    // The bound is 2^31, which a double holds exactly. 2147483647.5 still passes and truncates to
    // the largest int.
    if (total >= 2147483648.0) {
        return std::numeric_limits<int>::max();
    }
    if (total < -2147483648.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(total);
}

SumDict truncatedSums(const std::map<int, double>& totals) {
    SumDict sums;
    for (const auto& [index, total] : totals) {
        // The totals come in ascending key order, so the end is the right hint and each insertion
        // takes constant time.
        sums.emplace_hint(sums.end(), index, truncatedSum(total));
    }
    return sums;
}

}  // namespace

// A single NaN or infinity would otherwise spoil the total it is added to.
double summedAmount(float amount) {
    return std::isfinite(amount) ? static_cast<double>(amount) : 0.0;
}

DataList::DataList() {
    calcSumOfData();
    extractAll();
}

DataList::~DataList() = default;

// The income index is looked up at each call, so a changed category count takes effect here
// without summing again.
double DataList::incomeTotal() const {
    const auto it = categoryTotals_.find(incomeIndex());
    return it == categoryTotals_.end() ? 0.0 : it->second;
}

// With 3 categories and sums {0: 5, 2: 7, 9: 4} the result is 5, 0, 7: index 9 lies outside the
// list and is left out.
std::vector<int> DataList::categoryList() const {
    const int count = incomeIndex() + 1;
    std::vector<int> sums(static_cast<std::size_t>(std::max(count, 0)), 0);
    for (const auto& [index, sum] : categorySum_) {
        if (index >= 0 && index < count) {
            sums[static_cast<std::size_t>(index)] = sum;
        }
    }
    return sums;
}

void DataList::calcSumOfData() {
    grandTotal_ = 0.0;
    unreadableAmounts_ = 0;
    categoryTotals_.clear();
    std::map<int, double> paywayTotals;
    for (const RecordPtr& record : dataListArray_) {
        const double amount = summedAmount(record->amount());
        unreadableAmounts_ += std::isfinite(record->amount()) ? 0 : 1;
        grandTotal_ += amount;
        categoryTotals_[record->category()] += amount;
        paywayTotals[record->payway()] += amount;
    }
    // Truncation comes after adding up: three amounts of 0.5 give 1.5 and then 1, where truncating
    // each first would give 0.
    categorySum_ = truncatedSums(categoryTotals_);
    paywaySum_ = truncatedSums(paywayTotals);
}

void DataList::sortWithKey(std::optional<Field> field) {
    const RecordArray& shown = extractedArray();
    if (shown.empty()) {
        return;
    }
    const SortContext upward{field, false};
    // No sort direction is stored. It is worked out from the first and last records shown, so it
    // follows whatever order the list has now.
    const bool isAscending = sortData(*shown.front(), *shown.back(), upward) < 0;
    sortExtracted(field, isAscending);
}

void DataList::sortExtracted(std::optional<Field> field, bool ascending) {
    // Sorting reorders the filtered records only, never the list itself.
    if (showsAll_) {
        // The copy must be made before the flag is cleared, since from then on extractedArray()
        // returns this array.
        extractedArray_ = dataListArray_;
        showsAll_ = false;
    }
    sortList(extractedArray_, field, ascending);
}

void DataList::extractList() {
    if (!extractKeyDict_ || extractKeyDict_->empty()) {
        extractAll();
        return;
    }
    const ExtractKeys& keys = *extractKeyDict_;
    // Income is recognised here by the number in the keys, not by the delegate's category count.
    // Without one, records with a category of 0 or above all add to the expenditure total.
    const int income = keys.incomeNumber.value_or(-1);
    extractedTotal_ = 0.0;
    extractedIncomeTotal_ = 0.0;
    showsAll_ = false;
    extractedArray_.clear();
    for (const RecordPtr& record : dataListArray_) {
        if (!record->isRequestedData(keys)) {
            continue;
        }
        extractedArray_.push_back(record);
        if (record->category() == income) {
            extractedIncomeTotal_ += summedAmount(record->amount());
        } else {
            extractedTotal_ += summedAmount(record->amount());
        }
    }
}

// Relies on calcSumOfData() having run since the last change to the records.
void DataList::extractAll() {
    extractedTotal_ = expendTotal();
    extractedIncomeTotal_ = incomeTotal();
    showsAll_ = true;
    // Swapping with a temporary frees the memory as well, which clear() need not do.
    RecordArray().swap(extractedArray_);
}

MonthDataList::MonthDataList(int year, int month) {
    year_ = year;
    month_ = month;
}

void MonthDataList::addData(const RecordArray& records) {
    dataListArray_.insert(dataListArray_.end(), records.begin(), records.end());
    // Runs after the insertion because moveData() expects the record to sit in this list already.
    // Only the new records are checked.
    checkDateOfDataArray(records);
    dataHasChangedAndNotify();
}

// The list is marked edited and announced even when no record matched.
void MonthDataList::deleteData(const RecordArray& records) {
    std::erase_if(dataListArray_, [&](const RecordPtr& held) {
        return std::find(records.begin(), records.end(), held) != records.end();
    });
    dataHasChangedAndNotify();
}

void MonthDataList::checkDateOfDataArray(const RecordArray& records) {
    ApplicationDelegate* delegate = applicationDelegate();
    // Without a delegate, records of other months stay in this list.
    if (!delegate) {
        return;
    }
    // Moving takes records out of this list, so walk a copy of the given array.
    const RecordArray foreign = [&] {
        RecordArray result;
        for (const RecordPtr& record : records) {
            if (record->year() != year_ || record->month() != month_) {
                result.push_back(record);
            }
        }
        return result;
    }();
    for (const RecordPtr& record : foreign) {
        delegate->moveData(record, *this);
    }
}

// Sorting comes before filtering because the filtered records keep the order of the list.
// Filtering rebuilds or drops the separate array, so an earlier column sort is lost.
void MonthDataList::dataHasChanged() {
    isEdited_ = true;
    calcSumOfData();
    sortList(dataListArray_, Field::Date, false);
    extractList();
}

void MonthDataList::notifyChange() {
    if (ApplicationDelegate* delegate = applicationDelegate()) {
        delegate->notificationCenter().postDataListHasChanged(*this);
    }
}

void MonthDataList::dataHasChangedAndNotify() {
    // Recomputed first, so that whoever receives the notification reads the new totals.
    dataHasChanged();
    notifyChange();
}

void MonthDataList::convertCategory(const ConversionMap& map) {
    convertRecords(map, true);
}

void MonthDataList::convertPayway(const ConversionMap& map) {
    convertRecords(map, false);
}

void MonthDataList::convertRecords(const ConversionMap& map, bool categories) {
    // A record converted on its own would announce this month and have it re-sorted, once for
    // every record; the month is recomputed and announced once instead.
    bool changed = false;
    const RecordArray records = dataListArray_;
    for (const RecordPtr& record : records) {
        const int before = categories ? record->category() : record->payway();
        // The previous state is remembered so that a record that was already initializing stays so
        // afterwards.
        const bool live = !record->initializing();
        record->setInitializing(true);
        if (categories) {
            record->convertCategory(map);
        } else {
            record->convertPayway(map);
        }
        record->setInitializing(!live);
        // Compares the values themselves, so a map that sends an index to itself does not count as
        // a change.
        changed = changed || before != (categories ? record->category() : record->payway());
    }
    // A month none of whose records moved is left as it is: it has nothing to write.
    if (changed) {
        dataHasChanged();
        notifyChange();
    }
}

// Unlike dataHasChanged(), this does not itself mark the list edited or announce it, and a filter
// that is set is kept but not applied.
void MonthDataList::finishDecoding() {
    // No copy of the array: the check gathers the records to move before it moves any.
    checkDateOfDataArray(dataListArray_);
    sortList(dataListArray_, Field::Date, false);
    calcSumOfData();
    extractAll();
}

YearDataList::YearDataList(int year, const std::vector<std::shared_ptr<MonthDataList>>& months) {
    year_ = year;
    std::size_t count = 0;
    for (const auto& list : months) {
        count += list ? list->dataListArray().size() : 0;
    }
    dataListArray_.reserve(count);
    for (const auto& list : months) {
        // A null entry stands for a month without a list and adds nothing. Records keep the order
        // of the given months, as no sort follows.
        if (list) {
            const RecordArray& records = list->dataListArray();
            dataListArray_.insert(dataListArray_.end(), records.begin(), records.end());
        }
    }
    calcSumOfData();
    extractList();
}

}  // namespace ledgora
