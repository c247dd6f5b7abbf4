#pragma once

#include "model/CivilDate.h"
#include "model/NotificationCenter.h"
#include "model/PaymentData.h"

#include <memory>
#include <string_view>

namespace ledgora {

class DataList;
class MonthDataList;

// What records and lists ask of the application controller. The controller installs itself
// as the one application delegate at start; records report their edits to it, month lists
// hand it records of other months, and closing-day lists get their source months from it.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // A live record changed one of its fields.
    virtual void editData(PaymentData& record) = 0;
    // `record` sits in `from` but belongs to another month: file it into its own.
    virtual void moveData(const RecordPtr& record, MonthDataList& from) = 0;
    // The list of a month (1..12) or of a year (0); null for a month outside 0..12.
    virtual std::shared_ptr<DataList> listForYear(int year, int month, bool changeLastDate) = 0;
    // The number of names in the current category list; the last index is income.
    virtual int categoryCount() const = 0;
    virtual NotificationCenter& notificationCenter() = 0;
    virtual CivilDate today() const = 0;
    // A line for the console log (standard error).
    virtual void consoleLog(std::string_view line) = 0;
};

// The application delegate in force, or null before one is installed.
ApplicationDelegate* applicationDelegate();
// Installs `delegate` (not owned); null removes it.
void setApplicationDelegate(ApplicationDelegate* delegate);

// Writes a console line through the delegate, or to standard error when there is none.
void consoleLog(std::string_view line);

}  // namespace ledgora
