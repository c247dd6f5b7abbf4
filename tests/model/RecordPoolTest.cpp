// Records read from month files share blocks of one pool across threads: a block is never
// handed out twice while its record lives, and freed blocks serve later records, whichever
// thread made or freed them.
#include "model/PaymentData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ledgora {
namespace {

RecordArray makeRecords(int first, int count) {
    RecordArray records;
    for (int i = first; i < first + count; ++i) {
        records.push_back(PaymentData::fromArchive(2005, 3, 1 + i % 28, i % 9,
                                                   "record " + std::to_string(i),
                                                   static_cast<float>(i), i % 5));
    }
    return records;
}

// Every record is whole and its own: no two live records share a block.
void expectIntact(const std::vector<RecordArray>& groups) {
    std::set<const PaymentData*> seen;
    int index = 0;
    for (const RecordArray& group : groups) {
        for (const RecordPtr& record : group) {
            EXPECT_TRUE(seen.insert(record.get()).second) << "a block handed out twice";
            EXPECT_EQ(record->details(), "record " + std::to_string(index));
            EXPECT_EQ(record->amount(), static_cast<float>(index));
            ++index;
        }
    }
}

TEST(RecordPool, RecordsMadeOnSeveralThreadsAndFreedOnAnotherKeepTheirOwnBlocks) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<RecordArray> groups(kThreads);
        {
            std::vector<std::jthread> workers;
            for (int t = 0; t < kThreads; ++t) {
                workers.emplace_back([&groups, t] {
                    groups[static_cast<std::size_t>(t)] = makeRecords(t * kPerThread, kPerThread);
                });
            }
        }
        // Some freed here, on another thread than their maker, while new ones are made.
        RecordArray more = makeRecords(kThreads * kPerThread, 100);
        groups.push_back(std::move(more));
        expectIntact(groups);
        groups[1].clear();
        groups[1] = makeRecords(kPerThread, kPerThread);
        expectIntact(groups);
    }
}

}  // namespace
}  // namespace ledgora
