#pragma once

// Blocks of one size for the records read from month files. A book holds up to millions of
// them, each one block: the record and its shared pointer's counts. Taken from slabs, a block
// costs 80 bytes where the general allocator's header and rounding made 96 of it, and filling
// a month calls the allocator once per slab instead of once per record. A freed block goes to
// the list of the thread that frees it and is used again (a thread holding more than a few
// slabs' worth, or ending, hands them to all); slabs are kept for the life of the process.
// Under AddressSanitizer records come from the general allocator, which can check their use.

#include <cstddef>
#include <memory>

namespace ledgora::detail {

inline constexpr std::size_t kRecordBlockSize = 80;

void* takeRecordBlock();
void giveRecordBlock(void* block) noexcept;

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecordPool = false;
#else
inline constexpr bool kRecordPool = true;
#endif

template <typename T>
struct RecordAllocator {
    using value_type = T;

    RecordAllocator() = default;
    template <typename U>
    RecordAllocator(const RecordAllocator<U>&) noexcept {}

    // Only the block of a record with its counts is of the pool's size; anything else (and
    // every block should the record's size change) comes from the general allocator.
    static constexpr bool pooled =
        kRecordPool && sizeof(T) == kRecordBlockSize && alignof(T) <= alignof(std::max_align_t);

    T* allocate(std::size_t n) {
        if constexpr (pooled) {
            if (n == 1) {
                return static_cast<T*>(takeRecordBlock());
            }
        }
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* pointer, std::size_t n) noexcept {
        if constexpr (pooled) {
            if (n == 1) {
                giveRecordBlock(pointer);
                return;
            }
        }
        std::allocator<T>{}.deallocate(pointer, n);
    }
    template <typename U>
    bool operator==(const RecordAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace ledgora::detail
