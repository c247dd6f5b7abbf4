#pragma once

#include "model/PaymentData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ledgora::dbus {

// Gives every record a script has seen a number of its own for the life of the app, so that
// its object path names the same record whatever is later added, sorted, moved or deleted.
// Records are held weakly: the registry keeps nothing alive.
class RecordRegistry {
public:
    using Id = std::uint64_t;

    // The record's number, given on first use.
    Id idOf(const RecordPtr& record);
    // The record numbered `id`, or null when it is gone (or never was).
    RecordPtr recordFor(Id id) const;
    // Every numbered record still alive, with its number.
    std::vector<std::pair<Id, RecordPtr>> liveRecords() const;

private:
    void forgetTheDead();

    Id next_ = 1;
    std::map<Id, std::weak_ptr<PaymentData>> records_;
    std::map<const PaymentData*, Id> ids_;
    std::size_t pruneAt_ = 1024;
};

}  // namespace ledgora::dbus
