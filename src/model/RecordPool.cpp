#include "model/RecordPool.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace ledgora::detail {

namespace {

constexpr std::size_t kSlabBlocks = 819;  // about 64 KiB
constexpr std::size_t kSlabBytes = kSlabBlocks * kRecordBlockSize;
// A thread keeps at most this many freed blocks for itself; the rest go to all threads.
constexpr std::size_t kKeptBlocks = 2 * kSlabBlocks;

struct FreeBlock {
    FreeBlock* next;
};

// A chain of free blocks, first to last.
struct Chain {
    FreeBlock* first = nullptr;
    FreeBlock* last = nullptr;
    std::size_t count = 0;

    void push(FreeBlock* block) {
        block->next = first;
        first = block;
        if (!last) {
            last = block;
        }
        ++count;
    }
    FreeBlock* pop() {
        FreeBlock* block = first;
        first = block->next;
        if (!first) {
            last = nullptr;
        }
        --count;
        return block;
    }
    void append(Chain& other) {
        if (!other.first) {
            return;
        }
        if (last) {
            last->next = other.first;
        } else {
            first = other.first;
        }
        last = other.last;
        count += other.count;
        other = Chain{};
    }
};

// Never destroyed: records may be freed after static objects are gone.
struct Shared {
    std::mutex mutex;
    Chain free;
    std::vector<void*> slabs;  // kept reachable for the leak checkers
};
Shared& shared() {
    static Shared* const instance = new Shared;
    return *instance;
}

// Trivially destructible, so that it stays usable after the thread's other objects are gone
// (a record freed by a static object's destructor at exit).
struct Local {
    Chain free;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    bool registered = false;
    bool ended = false;
};
thread_local Local local;

// Hands what an ending thread holds, the rest of its slab included, to all threads.
struct LocalEnd {
    ~LocalEnd() {
        while (local.next != local.end) {
            local.free.push(reinterpret_cast<FreeBlock*>(local.next));
            local.next += kRecordBlockSize;
        }
        Shared& all = shared();
        const std::lock_guard lock(all.mutex);
        all.free.append(local.free);
        local.ended = true;
    }
};

void registerEnd(Local& mine) {
    if (!mine.registered) {
        static thread_local LocalEnd end;
        (void)end;
        mine.registered = true;
    }
}

// A new slab, or blocks freed by other threads.
void refill(Local& mine) {
    Shared& all = shared();
    const std::lock_guard lock(all.mutex);
    if (all.free.first) {
        mine.free.append(all.free);
        return;
    }
    auto* slab = static_cast<std::byte*>(::operator new(kSlabBytes));
    all.slabs.push_back(slab);
    mine.next = slab;
    mine.end = slab + kSlabBytes;
}

}  // namespace

void* takeRecordBlock() {
    Local& mine = local;
    if (mine.free.first) {
        return mine.free.pop();
    }
    if (mine.next == mine.end) {
        if (mine.ended) {
            // After the thread's end (a record made by a static object's destructor): from
            // the blocks of all threads.
            Shared& all = shared();
            const std::lock_guard lock(all.mutex);
            if (!all.free.first) {
                auto* slab = static_cast<std::byte*>(::operator new(kSlabBytes));
                all.slabs.push_back(slab);
                for (std::size_t i = 0; i < kSlabBlocks; ++i) {
                    all.free.push(reinterpret_cast<FreeBlock*>(slab + i * kRecordBlockSize));
                }
            }
            return all.free.pop();
        }
        registerEnd(mine);
        refill(mine);
        if (mine.free.first) {
            return mine.free.pop();
        }
    }
    void* block = mine.next;
    mine.next += kRecordBlockSize;
    return block;
}

void giveRecordBlock(void* block) noexcept {
    Local& mine = local;
    if (mine.ended) {
        Shared& all = shared();
        const std::lock_guard lock(all.mutex);
        all.free.push(static_cast<FreeBlock*>(block));
        return;
    }
    registerEnd(mine);
    mine.free.push(static_cast<FreeBlock*>(block));
    if (mine.free.count > kKeptBlocks) {
        Shared& all = shared();
        const std::lock_guard lock(all.mutex);
        all.free.append(mine.free);
    }
}

}  // namespace ledgora::detail
