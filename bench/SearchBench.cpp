// The search through every month on a 50-year book of 600,000 records: the first search
// (which reads every month file) and the searches after it, answered from the cached months.

#include "BookSession.h"
#include "SyntheticData.h"
#include "TemporaryFolder.h"

#include "app/KController.h"
#include "app/Search.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace ledgora::bench {

namespace {

// 50 years × 12 months × 1,000 records.
constexpr BookShape kFiftyYears{1975, 50, 1000};

const std::string& fiftyYearBook() {
    static TemporaryFolder folder("ledgora-bench-search");
    static const std::string path = [] {
        if (folder.path().empty()) {
            return std::string();
        }
        if (const Status written = writeSyntheticBook(folder.path(), kFiftyYears); !written) {
            std::fprintf(stderr, "%s\n", written.error().describe().c_str());
            return std::string();
        }
        return folder.path();
    }();
    return path;
}

// One started session on the book, kept for every benchmark of the program.
BookSession* session() {
    static std::unique_ptr<BookSession> shared = [] {
        const std::string& folder = fiftyYearBook();
        return folder.empty() ? nullptr : std::make_unique<BookSession>(folder);
    }();
    return shared && shared->started() ? shared.get() : nullptr;
}

SearchQuery query(int which) {
    SearchQuery q;
    switch (which) {
        case 0:  // a word of the details
            q.words = {"lunch"};
            break;
        case 1:  // an amount range and a category
            q.amountMin = 1000;
            q.amountMax = 2000;
            q.categories = {0};
            break;
        default:  // a word in ten years
            q.words = {"rent"};
            q.from = CivilDate{2000, 1, 1};
            q.to = CivilDate{2009, 12, 31};
            break;
    }
    return q;
}

void BM_SearchCached(benchmark::State& state) {
    BookSession* book = session();
    if (!book) {
        state.SkipWithError("the book could not be generated or opened");
        return;
    }
    // The first search reads every month; the ones measured are answered from the cache.
    searchBook(book->controller().book(), {});
    const SearchQuery q = query(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        const SearchResult result = searchBook(book->controller().book(), q);
        found = result.records.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kFiftyYears.recordCount());
}
BENCHMARK(BM_SearchCached)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace ledgora::bench
