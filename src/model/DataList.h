#pragma once

#include "model/ExtractKeys.h"
#include "model/Field.h"
#include "model/PaymentData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// Category (or payway) index → the sum of its amounts, accumulated in double precision and then
// truncated toward zero (saturating at the int range).
using SumDict = std::map<int, int>;

// An amount as every sum counts it: a stored amount that is no finite number (only an old
// file can hold one) counts as 0.
double summedAmount(float amount);

// A list of records with its totals, its sums per category and per payway, sorting and a
// filter. The base of the month, year and closing-day lists.
class DataList {
public:
    DataList();
    virtual ~DataList();
    DataList(const DataList&) = delete;
    DataList& operator=(const DataList&) = delete;

    int year() const { return year_; }
    virtual int month() const { return month_; }
    virtual bool isEdited() const { return false; }

    const RecordArray& dataListArray() const { return dataListArray_; }
    const RecordArray& extractedArray() const {
        return showsAll_ ? dataListArray_ : extractedArray_;
    }
    const SumDict& categorySum() const { return categorySum_; }
    const SumDict& paywaySum() const { return paywaySum_; }

    // The sums of the lists are accumulated in double precision, so that a month with cents
    // totals the same whichever way its records are grouped; stored amounts stay floats.
    // The sum of every amount, income included.
    double grandTotal() const { return grandTotal_; }
    // The sum of the income category (the last of the current category list).
    double incomeTotal() const;
    // The grand total less the income.
    double expendTotal() const { return grandTotal_ - incomeTotal(); }
    // The number of records whose amount is no finite number (each counted as 0).
    int unreadableAmountCount() const { return unreadableAmounts_; }
    // One sum per index of the current category list, 0 where no record has it.
    std::vector<int> categoryList() const;

    void calcSumOfData();

    // Sorts the filtered records by `field`, the other way round from how they stand now.
    void sortWithKey(std::optional<Field> field);
    // Sorts the filtered records in the order sortList gives (see SortData.h).
    void sortExtracted(std::optional<Field> field, bool ascending);

    // The filter: held until replaced; extractList applies it, extractAll shows every record
    // but keeps it for the next change.
    void setExtractKeyDict(std::optional<ExtractKeys> keys) { extractKeyDict_ = std::move(keys); }
    const std::optional<ExtractKeys>& extractKeyDict() const { return extractKeyDict_; }
    void extractList();
    void extractAll();
    double extractedTotal() const { return extractedTotal_; }
    double extractedIncomeTotal() const { return extractedIncomeTotal_; }

protected:
    int year_ = 0;
    int month_ = 0;
    RecordArray dataListArray_;

private:
    double grandTotal_ = 0.0;
    int unreadableAmounts_ = 0;
    std::map<int, double> categoryTotals_;
    SumDict categorySum_;
    SumDict paywaySum_;
    std::optional<ExtractKeys> extractKeyDict_;
    // While every record passes, the filtered records are the records themselves: no copy of
    // the array is kept until a filter or a column sort needs one of its own.
    bool showsAll_ = true;
    RecordArray extractedArray_;
    double extractedTotal_ = 0.0;
    double extractedIncomeTotal_ = 0.0;
};

// The records of one calendar month: the unit stored in one month file, with the user's
// note for the month and a flag telling whether it differs from its file.
class MonthDataList : public DataList {
public:
    static constexpr int kClassVersion = 2;

    MonthDataList(int year, int month);

    bool isEdited() const override { return isEdited_; }
    void setIsEdited(bool edited) { isEdited_ = edited; }
    const std::string& summary() const { return summary_; }
    // Does not touch the edited flag: whoever edits the note marks the list.
    void setSummary(std::string summary) { summary_ = std::move(summary); }

    // Appends the records, hands those of other months to the delegate, then recomputes and
    // announces the list.
    virtual void addData(const RecordArray& records);
    // Removes every occurrence of each record (by identity), then recomputes and announces.
    virtual void deleteData(const RecordArray& records);
    // Hands every record whose year or month differs from the list's to the delegate.
    virtual void checkDateOfDataArray(const RecordArray& records);

    // Marks the list edited, recomputes the sums, sorts by day and applies the filter again.
    void dataHasChanged();
    // Posts "LGRDataListHasChanged" with this list.
    virtual void notifyChange();
    void dataHasChangedAndNotify();

    // Applies a conversion map to every record, then recomputes the list and, when a record
    // changed, announces it once.
    void convertCategory(const ConversionMap& map);
    void convertPayway(const ConversionMap& map);

    // Replaces the records, as decoding does.
    void setDataListArray(RecordArray records) { dataListArray_ = std::move(records); }
    // What follows reading the fields of a month file: records of other months go to their
    // own months, the rest are sorted by day, summed and all shown.
    void finishDecoding();

    // A list whose month file exists but could not be read stands in for that month,
    // read-only: it is never written, so the file is left as it is for the user to rescue.
    bool isReadOnly() const { return !loadError_.empty(); }
    const std::string& loadError() const { return loadError_; }
    void setLoadError(std::string error) { loadError_ = std::move(error); }

private:
    void convertRecords(const ConversionMap& map, bool categories);

    std::string summary_;
    bool isEdited_ = false;
    std::string loadError_;
};

// A read-only snapshot of the records of the twelve months of one year.
class YearDataList : public DataList {
public:
    YearDataList(int year, const std::vector<std::shared_ptr<MonthDataList>>& months);
    int month() const override { return 0; }
};

}  // namespace ledgora
