// The store's main figures and their limits side by side, in the benchmark program: the
// whole-history load on one thread against the same records read from CSV, one month in
// folders of 60, 600 and 6,000 month files, filing one record against a durable rewrite of
// its month file, and every month file replaced durably with one folder flush (the limit of a
// conversion, BM_ConvertCategories). bench/table.sh measures the same as whole processes.

#include "BookSession.h"
#include "NoFlushFileSystem.h"
#include "SharedBooks.h"
#include "SyntheticData.h"
#include "TemporaryFolder.h"

#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora::bench {

namespace {

std::vector<std::string> monthFilesIn(const std::string& folder) {
    std::vector<std::string> paths;
    for (const std::string& name : entryNamesIn(folder)) {
        if (!name.starts_with('.') && monthOfFileName(name)) {
            paths.push_back(folder + "/" + name);
        }
    }
    return paths;
}

// Every month file of the 30-year book read, decoded and finished (sorted, summed) on this
// thread alone: the CPU the whole-history load costs, however many threads share it.
void BM_LoadEveryMonthOneThread(benchmark::State& state) {
    const std::vector<std::string> paths = monthFilesIn(largeBookFolder());
    long records = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<MonthDataList>> months;
        months.reserve(paths.size());
        records = 0;
        for (const std::string& path : paths) {
            const FileContents contents = readWholeFile(path);
            auto decoded = decodeMonthFile(contents.bytes);
            if (contents.failure || !decoded) {
                state.SkipWithError("a month file could not be read");
                return;
            }
            months.push_back(makeMonthDataList(std::move(*decoded)));
            months.back()->finishDecoding();
            records += static_cast<long>(months.back()->dataListArray().size());
        }
        benchmark::DoNotOptimize(months.data());
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_LoadEveryMonthOneThread)->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct CsvRecord {
    int year = 0;
    int month = 0;
    int date = 0;
    int category = 0;
    float amount = 0.0f;
    int payway = 0;
    std::string details;
};

template <typename T>
bool parseField(std::string_view& line, T& value) {
    const auto comma = line.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    const auto [end, ec] = std::from_chars(line.data(), line.data() + comma, value);
    line.remove_prefix(comma + 1);
    return ec == std::errc() && end == line.data() - 1;
}

// The limit of the load: the same records as one CSV file, read into plain structs.
void BM_LoadCsvLimit(benchmark::State& state) {
    const TemporaryFolder folder("ledgora-bench-csv");
    const std::string file = folder.path() + "/book.csv";
    {
        std::FILE* out = std::fopen(file.c_str(), "w");
        for (const std::string& path : monthFilesIn(largeBookFolder())) {
            const auto month = decodeMonthFile(readWholeFile(path).bytes);
            for (const RecordPtr& record : month->records) {
                std::fprintf(out, "%d,%d,%d,%d,%.9g,%d,%s\n", record->year(), record->month(),
                             record->date(), record->category(),
                             static_cast<double>(record->amount()), record->payway(),
                             record->details().c_str());
            }
        }
        std::fclose(out);
    }
    std::size_t records = 0;
    for (auto _ : state) {
        const FileContents contents = readWholeFile(file);
        std::string_view text(reinterpret_cast<const char*>(contents.bytes.data()),
                              contents.bytes.size());
        std::vector<CsvRecord> loaded;
        while (!text.empty()) {
            const auto newline = text.find('\n');
            std::string_view line = text.substr(0, newline);
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            CsvRecord record;
            if (!parseField(line, record.year) || !parseField(line, record.month) ||
                !parseField(line, record.date) || !parseField(line, record.category) ||
                !parseField(line, record.amount) || !parseField(line, record.payway)) {
                state.SkipWithError("a CSV line could not be read");
                return;
            }
            record.details.assign(line);
            loaded.push_back(std::move(record));
        }
        records = loaded.size();
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
}
BENCHMARK(BM_LoadCsvLimit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Books of 5, 50 and 500 years (60, 600 and 6,000 month files) of 20 records a month, all
// holding March 2020, written once without flushes.
const std::string& bookOfMonthFiles(int files) {
    static std::map<int, std::unique_ptr<TemporaryFolder>> books;
    auto& book = books[files];
    if (!book) {
        book = std::make_unique<TemporaryFolder>("ledgora-bench-files");
        NoFlushFileSystem noFlush;
        setFileSystemOps(&noFlush);
        const int years = files / 12;
        const Status written =
            writeSyntheticBook(book->path(), BookShape{2020 - years / 2, years, 20});
        setFileSystemOps(nullptr);
        if (!written) {
            std::fprintf(stderr, "%s\n", written.error().describe().c_str());
        }
    }
    return book->path();
}

// What `ledgora-cli list 2020 3` does in a folder of N month files: a session started (lock,
// start-up checks, lists of names), one month read, the session ended.
void BM_ListOneMonth(benchmark::State& state) {
    const std::string& folder = bookOfMonthFiles(static_cast<int>(state.range(0)));
    std::size_t records = 0;
    for (auto _ : state) {
        BookSession session(folder);
        if (!session.started()) {
            state.SkipWithError("the controller did not start");
            return;
        }
        const auto list = session.controller().listForYear(2020, 3, false);
        records = list ? list->dataListArray().size() : 0;
    }
    if (records == 0) {
        state.SkipWithError("March 2020 is not in the book");
    }
    state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ListOneMonth)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);

// One record filed as `ledgora-cli add` files it, flushed: the month's previous version kept,
// the month file replaced.
void BM_AddOneRecord(benchmark::State& state) {
    BookSession session(conversionBookFolder());
    if (!session.started()) {
        state.SkipWithError("the controller did not start");
        return;
    }
    KController& controller = session.controller();
    controller.monthListForYear(2010, 3);
    for (auto _ : state) {
        const RecordPtr record = PaymentData::fromArchive(2010, 3, 5, 1, "Tea", 300.0f, 0);
        if (const Errors errors = controller.book().addData({record}); !errors.empty()) {
            state.SkipWithError(errors.front().describe().c_str());
            return;
        }
    }
}
BENCHMARK(BM_AddOneRecord)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The limit of filing a record: the month file written to a temporary file, flushed, renamed
// over the old one, the folder flushed (2 flushes).
bool replaceFlushed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = path + ".bench-tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    return written && ::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_DurableRewriteMonth(benchmark::State& state) {
    const std::string folder = conversionBookFolder();
    const std::string path = monthFilePath(folder, 2010, 4);
    const std::vector<std::uint8_t> bytes = readWholeFile(path).bytes;
    for (auto _ : state) {
        if (!replaceFlushed(path, bytes) || !flushFolder(folder)) {
            state.SkipWithError("the month file could not be rewritten");
            return;
        }
    }
}
BENCHMARK(BM_DurableRewriteMonth)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The limit of a conversion's writes: every month file replaced durably, one folder flush.
void BM_ReplaceEveryFileDurably(benchmark::State& state) {
    const std::string folder = conversionBookFolder();
    const std::vector<std::string> paths = monthFilesIn(folder);
    for (auto _ : state) {
        for (const std::string& path : paths) {
            if (!replaceFlushed(path, readWholeFile(path).bytes)) {
                state.SkipWithError("a month file could not be rewritten");
                return;
            }
        }
        if (!flushFolder(folder)) {
            state.SkipWithError("the folder could not be flushed");
            return;
        }
    }
    state.counters["files"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_ReplaceEveryFileDurably)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace ledgora::bench
