#pragma once

#include "model/DataList.h"
#include "model/NotificationCenter.h"

#include <memory>
#include <vector>

namespace ledgora {

// The household month that ends on a closing day D: the records of the previous month dated
// after D, then those of the month itself dated D or earlier. It holds the very records of
// the two month lists it draws on, follows their changes, and refuses direct changes: records
// are filed through the controller into their own months. Never cached, never written.
//
// For month 0 it stands for the household year: December of the year before from D + 1 on,
// then every month of the year, December only up to D.
class ModifMonthList final : public MonthDataList {
public:
    ModifMonthList(int year, int month, int lastDate);
    ~ModifMonthList() override;

    int lastDate() const { return lastDate_; }

    // Gathers the records again from the source months.
    void initData();
    // initData, then announces the list.
    void notifyChange() override;

    void addData(const RecordArray& records) override;
    void deleteData(const RecordArray& records) override;
    void checkDateOfDataArray(const RecordArray& records) override;

private:
    std::shared_ptr<MonthDataList> sourceList(int year, int month) const;
    void observe(const std::vector<std::shared_ptr<MonthDataList>>& sources);
    void announce();

    int lastDate_;
    std::vector<std::shared_ptr<MonthDataList>> sources_;
    std::vector<ObserverToken> observations_;
};

}  // namespace ledgora
