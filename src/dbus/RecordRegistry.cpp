/*
 * Two maps, number to weak record and address to number, are kept in step, so a record that is
 * still alive gets its old number back and numbers are not reused.
 */
#include "dbus/RecordRegistry.h"

namespace ledgora::dbus {

RecordRegistry::Id RecordRegistry::idOf(const RecordPtr& record) {
    if (const auto known = ids_.find(record.get()); known != ids_.end()) {
        // The address may be a dead record's, reused by a new one.
        if (recordFor(known->second) == record) {
            return known->second;
        }
        records_.erase(known->second);
        ids_.erase(known);
    }
    if (records_.size() >= pruneAt_) {
        forgetTheDead();
        // The next sweep waits until the map has at least doubled: 400 survivors set it at 1824,
        // which keeps sweeps rare.
        pruneAt_ = 2 * records_.size() + 1024;
    }
    const Id id = next_++;
    records_.emplace(id, record);
    ids_.emplace(record.get(), id);
    return id;
}

RecordPtr RecordRegistry::recordFor(Id id) const {
    const auto found = records_.find(id);
    return found == records_.end() ? nullptr : found->second.lock();
}

std::vector<std::pair<RecordRegistry::Id, RecordPtr>> RecordRegistry::liveRecords() const {
    std::vector<std::pair<Id, RecordPtr>> live;
    for (const auto& [id, weak] : records_) {
        if (RecordPtr record = weak.lock()) {
            live.emplace_back(id, std::move(record));
        }
    }
    return live;
}

void RecordRegistry::forgetTheDead() {
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.expired()) {
            it = records_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the sweep of records_, since an address is dropped when its number is no longer
    // there.
    for (auto it = ids_.begin(); it != ids_.end();) {
        it = records_.contains(it->second) ? std::next(it) : ids_.erase(it);
    }
}

}  // namespace ledgora::dbus
