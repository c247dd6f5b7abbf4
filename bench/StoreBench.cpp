// One month file: archive decoding, decoding with the month's sums, encoding, and the
// atomic write with and without its flushes.

#include "NoFlushFileSystem.h"
#include "SyntheticData.h"
#include "TemporaryFolder.h"

#include "store/AtomicFile.h"
#include "store/MonthFile.h"
#include "store/typedstream/TypedStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ledgora::bench {

namespace {

constexpr int kYear = 2024;
constexpr int kMonth = 5;
constexpr int kRecords = 300;

std::vector<std::uint8_t> monthFileBytes() {
    return encodeMonthDataList(*syntheticMonthList(kYear, kMonth, kRecords));
}

void reportMonth(benchmark::State& state, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// The typedstream tree alone, before any record is made.
void BM_DecodeArchive(benchmark::State& state) {
    const auto bytes = monthFileBytes();
    for (auto _ : state) {
        auto archive = typedstream::decode(bytes);
        if (!archive) {
            state.SkipWithError(archive.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(archive->roots.data());
    }
    reportMonth(state, bytes.size());
}
BENCHMARK(BM_DecodeArchive)->Unit(benchmark::kMicrosecond);

// The direct month reader alone: the records of the file, no sums.
void BM_ReadMonthDirectly(benchmark::State& state) {
    const auto bytes = monthFileBytes();
    for (auto _ : state) {
        auto month = readMonthFileDirectly(bytes);
        if (!month) {
            state.SkipWithError("the direct reader did not take the month");
            break;
        }
        benchmark::DoNotOptimize(month->records.data());
    }
    reportMonth(state, bytes.size());
}
BENCHMARK(BM_ReadMonthDirectly)->Unit(benchmark::kMicrosecond);

// The same month through the archive reader, which every other archive goes to.
void BM_DecodeMonthFromArchive(benchmark::State& state) {
    const auto bytes = monthFileBytes();
    for (auto _ : state) {
        auto month = decodeMonthFileFromArchive(bytes);
        if (!month) {
            state.SkipWithError(month.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(month->records.data());
    }
    reportMonth(state, bytes.size());
}
BENCHMARK(BM_DecodeMonthFromArchive)->Unit(benchmark::kMicrosecond);

// Decodes a month file and finishes it as the controller does; false (and the benchmark
// skipped) when it cannot be read.
bool decodeWithSums(benchmark::State& state, std::span<const std::uint8_t> bytes) {
    auto list = decodeMonthDataList(bytes, YearMonth{kYear, kMonth});
    if (!list) {
        state.SkipWithError(list.error().message.c_str());
        return false;
    }
    (*list)->finishDecoding();
    benchmark::DoNotOptimize((*list)->grandTotal());
    return true;
}

// What reading a month costs once the file is in memory: the records, then sorting check,
// sums and the shown records of finishDecoding (no application delegate, so no record moves).
void BM_DecodeMonthWithSums(benchmark::State& state) {
    const auto bytes = monthFileBytes();
    for (auto _ : state) {
        if (!decodeWithSums(state, bytes)) {
            break;
        }
    }
    reportMonth(state, bytes.size());
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeMonthWithSums)->Unit(benchmark::kMicrosecond);

// The same from the file on disk (warm cache).
void BM_ReadMonthFile(benchmark::State& state) {
    const TemporaryFolder folder("ledgora-bench-month");
    const std::string path = monthFilePath(folder.path(), kYear, kMonth);
    const auto bytes = monthFileBytes();
    if (Status written = writeFileAtomically(path, bytes); !written) {
        state.SkipWithError(written.error().describe().c_str());
        return;
    }
    for (auto _ : state) {
        const FileContents contents = readWholeFile(path);
        if (!decodeWithSums(state, contents.bytes)) {
            break;
        }
    }
    reportMonth(state, bytes.size());
}
BENCHMARK(BM_ReadMonthFile)->Unit(benchmark::kMicrosecond);

void BM_EncodeMonth(benchmark::State& state) {
    const auto list = syntheticMonthList(kYear, kMonth, kRecords);
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = encodeMonthDataList(*list);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    reportMonth(state, size);
}
BENCHMARK(BM_EncodeMonth)->Unit(benchmark::kMicrosecond);

// Encoding and the atomic replacement of the file; argument 1 flushes as the store does,
// 0 skips both flushes (file and folder) to show what they cost.
void BM_WriteMonthFile(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    const TemporaryFolder folder("ledgora-bench-write");
    const std::string path = monthFilePath(folder.path(), kYear, kMonth);
    const auto list = syntheticMonthList(kYear, kMonth, kRecords);
    NoFlushFileSystem noFlush;
    if (!flush) {
        setFileSystemOps(&noFlush);
    }
    for (auto _ : state) {
        if (Status written = writeFileAtomically(path, encodeMonthDataList(*list)); !written) {
            state.SkipWithError(written.error().describe().c_str());
            break;
        }
    }
    setFileSystemOps(nullptr);
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetLabel(flush ? "fsync" : "no fsync");
}
BENCHMARK(BM_WriteMonthFile)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace ledgora::bench
