// ledgora-generate DIR YEARS RECORDS_PER_MONTH [FIRST_YEAR]: writes a synthetic data folder
// for the benchmarks and for trying the programs on a book of realistic size.

#include "SyntheticData.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// Accepts text only if all of it is a decimal number within the bounds, both included. from_chars
// stops at the first character it cannot use, so "12x" gives 12 but leaves end before the x and is
// refused; empty text, a leading space or plus sign, and a number too large for int set ec
// instead.
std::optional<int> parseCount(std::string_view text, int minimum, int maximum) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum) {
        return std::nullopt;
    }
    return value;
}

int usage() {
    std::fputs(
        "usage: ledgora-generate DIR YEARS RECORDS_PER_MONTH [FIRST_YEAR]\n"
        "  writes YEARS x 12 month files of RECORDS_PER_MONTH records each into DIR,\n"
        "  from January of FIRST_YEAR (default 1995), and the settings dictionary\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        return usage();
    }
    // Zero years is refused, but zero records per month is allowed.
    const auto years = parseCount(argv[2], 1, 1000);
    const auto records = parseCount(argv[3], 0, 1000000);
    // The default applies only when the argument is absent; an invalid year ends in usage().
    const auto firstYear = argc == 5 ? parseCount(argv[4], 1, 9999) : std::optional<int>(1995);
    if (!years || !records || !firstYear) {
        return usage();
    }
    const ledgora::bench::BookShape shape{*firstYear, *years, *records};
    if (const ledgora::Status written = ledgora::bench::writeSyntheticBook(argv[1], shape);
        !written) {
        // Exit status 1 means the writing failed, 2 a wrong command line.
        std::fprintf(stderr, "ledgora-generate: %s\n", written.error().describe().c_str());
        return 1;
    }
    std::printf("%s: %d month files, %ld records\n", argv[1], shape.monthCount(),
                shape.recordCount());
    return 0;
}
