#pragma once

#include "model/CivilDate.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace ledgora {

// Exit codes of ledgora-cli.
enum ExitCode : int {
    kExitSuccess = 0,
    kExitDataProblem = 1,  // a data folder or file could not be read or written
    kExitUsage = 2,        // a bad command, option or number
};

// The command line with the files that import reads and export writes (--output) made
// absolute, for a run in the app, whose working folder is another.
std::vector<std::string> withAbsoluteFilePaths(const std::vector<std::string>& arguments);

// Runs one command line (without the program name) and answers the exit code. Results go
// to `out`, messages to `err`.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// The same with another "today" than the system's.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const Clock& clock);

}  // namespace ledgora
