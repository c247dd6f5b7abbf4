#pragma once

#include "model/PaymentData.h"

#include <string>
#include <vector>

namespace ledgora::test {

// A live record, as read from a month file: its changes are reported.
inline RecordPtr makeRecord(int year, int month, int date, int category, float amount,
                            std::string details = {}, int payway = 0) {
    return PaymentData::fromArchive(year, month, date, category, std::move(details), amount,
                                    payway);
}

// The details of the records, in order: what tests compare lists by.
inline std::vector<std::string> detailsOf(const RecordArray& records) {
    std::vector<std::string> details;
    for (const RecordPtr& record : records) {
        details.push_back(record->details());
    }
    return details;
}

}  // namespace ledgora::test
