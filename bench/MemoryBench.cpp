// The heap that a loaded record costs: the 30-year book loaded into a controller, measured
// with the allocator's own count of bytes in use.

#include "BookSession.h"
#include "SharedBooks.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

namespace ledgora::bench {

namespace {

// The bytes the allocator holds for a description's text: nothing for a short text kept
// inside the string object, else the whole block with its header, as the in-use count of
// mallinfo2 counts it.
std::size_t textHeapBytes(const std::string& text) {
    if (text.capacity() <= std::string().capacity()) {
        return 0;
    }
    return malloc_usable_size(const_cast<char*>(text.data())) + sizeof(std::size_t);
}

void BM_MemoryPerLoadedRecord(benchmark::State& state) {
    const std::string& folder = largeBookFolder();
    if (folder.empty()) {
        state.SkipWithError("the book could not be generated");
        return;
    }
    double total = 0;
    double text = 0;
    double records = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto session = std::make_unique<BookSession>(folder);
        [[maybe_unused]] const Errors unreadable = session->controller().readAllData();
        const std::size_t after = mallinfo2().uordblks;
        std::size_t textBytes = 0;
        std::size_t count = 0;
        for (const auto& [key, list] : session->controller().book().monthLists()) {
            for (const RecordPtr& record : list->dataListArray()) {
                textBytes += textHeapBytes(record->details());
                ++count;
            }
        }
        if (after <= before) {
            // A sanitizer's allocator keeps its own books, which mallinfo2 does not see.
            state.SkipWithError("the allocator reports no heap in use");
            break;
        }
        total = static_cast<double>(after - before);
        text = static_cast<double>(textBytes);
        records = static_cast<double>(count);
    }
    if (records > 0) {
        state.counters["records"] = records;
        state.counters["bytes_per_record"] = total / records;
        state.counters["text_bytes_per_record"] = text / records;
        state.counters["bytes_per_record_without_text"] = (total - text) / records;
    }
    state.counters["sizeof_PaymentData"] = static_cast<double>(sizeof(PaymentData));
}
BENCHMARK(BM_MemoryPerLoadedRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace ledgora::bench
