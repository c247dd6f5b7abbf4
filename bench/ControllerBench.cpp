// The controller on the 30-year book: loading every month file, building a year list,
// filtering it, and converting every month file.

#include "BookSession.h"
#include "NoFlushFileSystem.h"
#include "SharedBooks.h"

#include "store/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace ledgora::bench {

namespace {

constexpr int kYear = 2010;

long loadedRecords(const KController& controller) {
    long count = 0;
    for (const auto& [key, month] : controller.book().monthLists()) {
        count += static_cast<long>(month->dataListArray().size());
    }
    return count;
}

// A started session on `folder`, or null after marking the benchmark skipped.
std::unique_ptr<BookSession> startSession(benchmark::State& state, const std::string& folder) {
    if (folder.empty()) {
        state.SkipWithError("the book could not be generated");
        return nullptr;
    }
    auto session = std::make_unique<BookSession>(folder);
    if (!session->started()) {
        state.SkipWithError("the controller did not start");
        return nullptr;
    }
    return session;
}

// readAllData alone, on a controller started before the clock runs and destroyed after.
void BM_ReadAllData(benchmark::State& state) {
    const std::string& folder = largeBookFolder();
    long records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = startSession(state, folder);
        if (!session) {
            break;
        }
        state.ResumeTiming();
        const Errors errors = session->controller().readAllData();
        state.PauseTiming();
        records = loadedRecords(session->controller());
        if (!errors.empty() || records != kLargeBook.recordCount()) {
            state.SkipWithError("the book did not load whole");
            break;
        }
        session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_ReadAllData)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole session as `ledgora-cli lists` has one: start, load everything, list, release.
void BM_SessionWithReadAllData(benchmark::State& state) {
    const std::string& folder = largeBookFolder();
    for (auto _ : state) {
        auto session = startSession(state, folder);
        if (!session) {
            break;
        }
        benchmark::DoNotOptimize(session->controller().dataLists().size());
    }
    state.SetItemsProcessed(state.iterations() * kLargeBook.recordCount());
}
BENCHMARK(BM_SessionWithReadAllData)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The year list of a year whose months are loaded: what listForYear(year, 0) builds when the
// year is not cached yet.
void BM_YearList(benchmark::State& state) {
    auto session = startSession(state, largeBookFolder());
    if (!session) {
        return;
    }
    KController& controller = session->controller();
    for (int month = 1; month <= 12; ++month) {
        controller.monthListForYear(kYear, month);
    }
    std::size_t records = 0;
    for (auto _ : state) {
        const auto year = controller.book().readDataListOfYear(kYear, 0);
        records = year->dataListArray().size();
        benchmark::DoNotOptimize(year->grandTotal());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
}
BENCHMARK(BM_YearList)->Unit(benchmark::kMicrosecond);

// listForYear(year, 0) on a fresh controller: the twelve month files are read too.
void BM_YearListFirstUse(benchmark::State& state) {
    const std::string& folder = largeBookFolder();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = startSession(state, folder);
        if (!session) {
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(session->controller().listForYear(kYear, 0));
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 12 * kLargeBook.recordsPerMonth);
}
BENCHMARK(BM_YearListFirstUse)->Unit(benchmark::kMicrosecond);

// The filter over a year list with every criterion set.
void BM_ExtractYearAllCriteria(benchmark::State& state) {
    auto session = startSession(state, largeBookFolder());
    if (!session) {
        return;
    }
    const auto year = session->controller().listForYear(kYear, 0);
    ExtractKeys keys;
    keys.incomeNumber = 8;
    keys.date = std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    keys.category = std::vector<int>{0, 1, 4, 7};
    keys.details = std::vector<std::string>{"Lunch", "Super", "Train", "コンビニ", "Cinema"};
    keys.amountMax = 20000.0f;
    keys.amountMin = 200.0f;
    keys.payway = std::vector<int>{0, 1, 4};
    year->setExtractKeyDict(keys);
    for (auto _ : state) {
        year->extractList();
        benchmark::DoNotOptimize(year->extractedTotal());
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(year->dataListArray().size()));
    state.counters["matched"] = static_cast<double>(year->extractedArray().size());
}
BENCHMARK(BM_ExtractYearAllCriteria)->Unit(benchmark::kMicrosecond);

// Swapping two categories is its own inverse, so every run converts the same records.
const ConversionMap kSwapFirstCategories{{0, 1}, {1, 0}};

// convertCategory as `ledgora-cli convert-categories` runs it on a fresh controller: read
// every month, convert, write every month file atomically. Argument 1 flushes as the store
// does; 0 skips the flushes, so that the difference is the flushing.
void BM_ConvertCategories(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    const std::string& folder = conversionBookFolder();
    NoFlushFileSystem noFlush;
    if (!flush) {
        setFileSystemOps(&noFlush);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto session = startSession(state, folder);
        if (!session) {
            break;
        }
        state.ResumeTiming();
        const Errors errors = session->controller().convertCategory(kSwapFirstCategories);
        state.PauseTiming();
        if (!errors.empty()) {
            state.SkipWithError(errors.front().describe().c_str());
            break;
        }
        session.reset();
        state.ResumeTiming();
    }
    setFileSystemOps(nullptr);
    state.SetItemsProcessed(state.iterations() * kLargeBook.recordCount());
    state.SetLabel(flush ? "fsync" : "no fsync");
}
BENCHMARK(BM_ConvertCategories)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The writing part alone: every month file of a loaded book rewritten (encoding, atomic
// replacement, and with argument 1 the flushes).
void BM_ResaveAllDataFiles(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    auto session = startSession(state, conversionBookFolder());
    if (!session) {
        return;
    }
    KController& controller = session->controller();
    [[maybe_unused]] const Errors unreadable = controller.readAllData();
    NoFlushFileSystem noFlush;
    if (!flush) {
        setFileSystemOps(&noFlush);
    }
    for (auto _ : state) {
        if (const Errors errors = controller.resaveAllDataFile(); !errors.empty()) {
            state.SkipWithError(errors.front().describe().c_str());
            break;
        }
    }
    setFileSystemOps(nullptr);
    state.SetItemsProcessed(state.iterations() * kLargeBook.recordCount());
    state.SetLabel(flush ? "fsync" : "no fsync");
}
BENCHMARK(BM_ResaveAllDataFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The computing part alone: the conversion of every loaded month in memory, nothing written.
void BM_ConvertCategoriesInMemory(benchmark::State& state) {
    auto session = startSession(state, largeBookFolder());
    if (!session) {
        return;
    }
    KController& controller = session->controller();
    [[maybe_unused]] const Errors unreadable = controller.readAllData();
    for (auto _ : state) {
        for (const auto& [key, month] : controller.book().monthLists()) {
            month->convertCategory(kSwapFirstCategories);
        }
    }
    // Nothing of this is to reach the files.
    for (const auto& [key, month] : controller.book().monthLists()) {
        month->setIsEdited(false);
    }
    state.SetItemsProcessed(state.iterations() * kLargeBook.recordCount());
}
BENCHMARK(BM_ConvertCategoriesInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace ledgora::bench
