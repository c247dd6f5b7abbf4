/*
 * Builds a closing-day month by gathering records from its source month lists and cutting them at
 * the closing day. The records are shared, not copied, so an edit to one shows in both lists. The
 * sources are then observed: a change announced by one of them runs notifyChange, which gathers
 * everything again and announces this list in turn.
 */
#include "model/ModifMonthList.h"

#include "model/ApplicationDelegate.h"

namespace ledgora {

ModifMonthList::ModifMonthList(int year, int month, int lastDate)
    : MonthDataList(year, month), lastDate_(lastDate) {
    initData();
}

ModifMonthList::~ModifMonthList() = default;

std::shared_ptr<MonthDataList> ModifMonthList::sourceList(int year, int month) const {
    ApplicationDelegate* delegate = applicationDelegate();
    if (!delegate) {
        return nullptr;
    }
    // Null when the delegate has no such list or hands back one of another kind; initData skips
    // null sources.
    return std::dynamic_pointer_cast<MonthDataList>(delegate->listForYear(year, month, false));
}

void ModifMonthList::initData() {
    const int y = year();
    const int m = month();
    const bool wholeYear = m == 0;
    // The previous month keeps the front slot even when it is null, because the loops below go by
    // position. Month 7 of 2024 gives June and July; month 0 gives December 2023 and then the
    // twelve months of 2024.
    std::vector<std::shared_ptr<MonthDataList>> sources;
    // The previous month first, then the month (or every month of the year).
    sources.push_back(m <= 1 ? sourceList(y - 1, 12) : sourceList(y, m - 1));
    if (wholeYear) {
        for (int month = 1; month <= 12; ++month) {
            sources.push_back(sourceList(y, month));
        }
    } else {
        sources.push_back(sourceList(y, m));
    }

    dataListArray_.clear();
    if (const auto& previous = sources.front()) {
        for (const RecordPtr& record : previous->dataListArray()) {
            if (record->date() > lastDate_) {
                dataListArray_.push_back(record);
            }
        }
    }
    for (std::size_t i = 1; i < sources.size(); ++i) {
        const auto& source = sources[i];
        if (!source) {
            continue;
        }
        // Only the last source is cut at the closing day. With month 0 and closing day 25, January
        // to November pass whole and December stops at the 25th.
        const bool closingMonth = i + 1 == sources.size();
        for (const RecordPtr& record : source->dataListArray()) {
            if (!closingMonth || record->date() <= lastDate_) {
                dataListArray_.push_back(record);
            }
        }
    }
    calcSumOfData();
    extractAll();
    // Compares pointers, so an ordinary change in a source leaves the observers in place; they are
    // renewed only when a month is now served by another list object.
    if (sources != sources_) {
        observe(sources);
    }
}

void ModifMonthList::observe(const std::vector<std::shared_ptr<MonthDataList>>& sources) {
    sources_ = sources;
    observations_.clear();
    ApplicationDelegate* delegate = applicationDelegate();
    if (!delegate) {
        return;
    }
    for (const auto& source : sources_) {
        if (source) {
            // Holding the sources keeps the observed addresses valid, and the tokens, being
            // members, end the captured pointer's use with this object.
            observations_.push_back(delegate->notificationCenter().addObserver(
                NotificationName::DataListHasChanged, source.get(),
                [this](const Notification&) { notifyChange(); }));
        }
    }
}

void ModifMonthList::notifyChange() {
    initData();
    announce();
}

void ModifMonthList::announce() {
    if (ApplicationDelegate* delegate = applicationDelegate()) {
        delegate->notificationCenter().postDataListHasChanged(*this);
    }
}

void ModifMonthList::addData(const RecordArray&) {
    consoleLog("Invalid Access to ModifMonthList!! addData:");
}

void ModifMonthList::deleteData(const RecordArray&) {
    consoleLog("Invalid Access to ModifMonthList!! deleteData:");
}

void ModifMonthList::checkDateOfDataArray(const RecordArray&) {
    consoleLog("Invalid Access to ModifMonthList!! checkDateOfDataArray:");
}

}  // namespace ledgora
