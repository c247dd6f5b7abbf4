// ledgora-scale [--no-flush] DIR: loads a whole data folder into a controller, converts its
// categories and writes every month file again, timing each step and reporting the memory the
// process holds, so that bench/scale.sh can compare books of different sizes. --no-flush makes
// fsync a no-op, leaving the work of the program itself.

#include "BookSession.h"
#include "NoFlushFileSystem.h"

#include "model/PaymentData.h"
#include "store/AtomicFile.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// The categories swapped pairwise: 0..7 are spending, so about 8 records in 9 change.
const ledgora::ConversionMap kSwapSpending = {{0, 1}, {1, 0}, {2, 3}, {3, 2},
                                              {4, 5}, {5, 4}, {6, 7}, {7, 6}};

long peakResidentKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// User and system time of every thread of the process.
double cpuMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long loadedRecords(const ledgora::KController& controller) {
    long count = 0;
    for (const auto& [key, month] : controller.book().monthLists()) {
        count += static_cast<long>(month->dataListArray().size());
    }
    return count;
}

// Runs one step and prints its line; false when the step reported a problem.
bool step(const char* name, const std::function<ledgora::Errors()>& run,
          const ledgora::KController& controller) {
    const auto start = Clock::now();
    const double cpuStart = cpuMilliseconds();
    const ledgora::Errors errors = run();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    std::printf("%-8s %10.1f ms wall %10.1f ms CPU  records %8ld  RSS %8ld KB  peak RSS %8ld KB\n",
                name, elapsed.count(), cpuMilliseconds() - cpuStart, loadedRecords(controller),
                residentKilobytes(), peakResidentKilobytes());
    for (const ledgora::Error& error : errors) {
        std::fprintf(stderr, "ledgora-scale: %s: %s\n", name, error.describe().c_str());
    }
    return errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
    const bool noFlush = argc == 3 && std::string_view(argv[1]) == "--no-flush";
    if (argc != 2 && !noFlush) {
        std::fputs("usage: ledgora-scale [--no-flush] DIR\n", stderr);
        return 2;
    }
    ledgora::bench::NoFlushFileSystem withoutFlushes;
    if (noFlush) {
        ledgora::setFileSystemOps(&withoutFlushes);
    }
    ledgora::bench::BookSession session(argv[argc - 1]);
    if (!session.started()) {
        std::fputs("ledgora-scale: the controller did not start\n", stderr);
        return 1;
    }
    ledgora::KController& controller = session.controller();
    const bool ok =
        step(
            "load", [&] { return controller.readAllData(); }, controller) &&
        step(
            "convert", [&] { return controller.convertCategory(kSwapSpending); }, controller) &&
        step(
            "resave", [&] { return controller.resaveAllDataFile(); }, controller);
    ledgora::setFileSystemOps(nullptr);
    return ok ? 0 : 1;
}
