// ledgora-cli as shipped (here, or in the running app), with "today" given as its first
// argument: `ledgora-cli-bus-pinned 2005-03-15 add --amount 5`. Built with the tests only.
#include "cli/CliApp.h"
#include "dbus/CliForwarding.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    ledgora::CivilDate today;
    if (argc < 2 || std::sscanf(argv[1], "%d-%d-%d", &today.year, &today.month, &today.day) != 3) {
        std::cerr << "usage: ledgora-cli-bus-pinned YYYY-MM-DD COMMAND ...\n";
        return ledgora::kExitUsage;
    }
    const ledgora::FixedClock clock(today);
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    return ledgora::dbus::runCliHereOrInRunningApp(arguments, std::cout, std::cerr, clock);
}
