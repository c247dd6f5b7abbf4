#pragma once

#include "model/ApplicationDelegate.h"
#include "model/CivilDate.h"
#include "model/DataList.h"
#include "model/NotificationCenter.h"
#include "model/PaymentData.h"
#include "support/Records.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora::test {

// Stands in for the application controller: it keeps its own small cache of month lists and
// files records into them as the controller does, remembers what records report, and captures
// console lines. Only one may exist at a time, since it installs itself as the delegate.
class FakeDelegate final : public ApplicationDelegate {
public:
    struct ListRequest {
        int year;
        int month;
        bool changeLastDate;
        bool operator==(const ListRequest&) const = default;
    };

    explicit FakeDelegate(int categoryCount = 10, CivilDate today = {2005, 5, 15}) : clock_(today) {
        for (int i = 0; i < categoryCount; ++i) {
            categories.push_back("category " + std::to_string(i));
        }
        setApplicationDelegate(this);
    }
    ~FakeDelegate() override {
        if (applicationDelegate() == this) {
            setApplicationDelegate(nullptr);
        }
    }
    FakeDelegate(const FakeDelegate&) = delete;
    FakeDelegate& operator=(const FakeDelegate&) = delete;

    void editData(PaymentData& record) override { edits.push_back(&record); }

    void moveData(const RecordPtr& record, MonthDataList& from) override {
        const auto target = monthList(record->year(), record->month());
        if (target.get() == &from) {
            return;
        }
        target->addData({record});
        from.deleteData({record});
    }

    std::shared_ptr<DataList> listForYear(int year, int month, bool changeLastDate) override {
        requests.push_back({year, month, changeLastDate});
        if (month < 0 || month > 12) {
            consoleLog("month:" + std::to_string(month) + " is not available!!");
            return nullptr;
        }
        if (month == 0) {
            std::vector<std::shared_ptr<MonthDataList>> months;
            for (int m = 1; m <= 12; ++m) {
                months.push_back(monthList(year, m));
            }
            return std::make_shared<YearDataList>(year, months);
        }
        return monthList(year, month);
    }

    int categoryCount() const override { return static_cast<int>(categories.size()); }
    NotificationCenter& notificationCenter() override { return centre; }
    CivilDate today() const override { return clock_.today(); }
    void consoleLog(std::string_view line) override { log.emplace_back(line); }

    // The cached list of a month (1..12), created empty on first use.
    std::shared_ptr<MonthDataList> monthList(int year, int month) {
        auto& list = months_[year * 100 + month];
        if (!list) {
            list = std::make_shared<MonthDataList>(year, month);
        }
        return list;
    }

    std::vector<std::string> categories;
    std::vector<const PaymentData*> edits;
    std::vector<std::string> log;
    std::vector<ListRequest> requests;
    NotificationCenter centre;

private:
    FixedClock clock_;
    std::map<int, std::shared_ptr<MonthDataList>> months_;
};

}  // namespace ledgora::test
