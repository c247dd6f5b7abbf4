// ledgora-cli with "today" given as its first argument, for tests whose outcome depends on the
// day: `ledgora-cli-pinned 2005-03-15 add --amount 5` files the record on 15 March 2005. Built
// with the tests only, so that the shipped program has no way to be told another day.
#include "cli/CliApp.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    ledgora::CivilDate today;
    if (argc < 2 || std::sscanf(argv[1], "%d-%d-%d", &today.year, &today.month, &today.day) != 3) {
        std::cerr << "usage: ledgora-cli-pinned YYYY-MM-DD COMMAND ...\n";
        return ledgora::kExitUsage;
    }
    const ledgora::FixedClock clock(today);
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    return ledgora::runCli(arguments, std::cout, std::cerr, clock);
}
