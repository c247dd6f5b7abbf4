// ledgora-scale DIR: loads a whole data folder into a controller, converts its categories and
// writes every month file again, timing each step and reporting the memory the process holds,
// so that bench/scale.sh can compare books of different sizes.

#include "BookSession.h"

#include "model/PaymentData.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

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

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long loadedRecords(const ledgora::KController& controller) {
    long count = 0;
    for (const auto& [key, list] : controller.listStock()) {
        if (list->month() != 0) {
            count += static_cast<long>(list->dataListArray().size());
        }
    }
    return count;
}

// Runs one step and prints its line; false when the step reported a problem.
bool step(const char* name, const std::function<ledgora::Errors()>& run,
          const ledgora::KController& controller) {
    const auto start = Clock::now();
    const ledgora::Errors errors = run();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    std::printf("%-8s %10.1f ms  records %8ld  RSS %8ld KB  peak RSS %8ld KB\n", name,
                elapsed.count(), loadedRecords(controller), residentKilobytes(),
                peakResidentKilobytes());
    for (const ledgora::Error& error : errors) {
        std::fprintf(stderr, "ledgora-scale: %s: %s\n", name, error.describe().c_str());
    }
    return errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: ledgora-scale DIR\n", stderr);
        return 2;
    }
    std::printf("%-8s %10s     %-16s %-17s %s\n", "step", "wall", "", "", "");
    std::printf("start    %10s     %16s  RSS %8ld KB  peak RSS %8ld KB\n", "", "",
                residentKilobytes(), peakResidentKilobytes());
    ledgora::bench::BookSession session(argv[1]);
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
    return ok ? 0 : 1;
}
