// ledgora-cli: the commands, here on the data folder or in the app that has it open.
#include "cli/CliApp.h"
#include "dbus/CliForwarding.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments =
        ledgora::withAbsoluteFilePaths(std::vector<std::string>(argv + 1, argv + argc));
    const ledgora::SystemClock clock;
    return ledgora::dbus::runCliHereOrInRunningApp(arguments, std::cout, std::cerr, clock);
}
