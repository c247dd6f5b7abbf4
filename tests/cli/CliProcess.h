#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace ledgora::test {

// What one run of a program left: its exit code (128 + the signal when a signal ended it) and
// everything it wrote.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// A change of the environment for one run: the variable set to the value, or unset.
struct EnvironmentChange {
    std::string name;
    std::optional<std::string> value;
};

// Runs `program` with these arguments, the caller's environment (with `changes`) and an empty
// standard input, and waits for it. A file-size limit makes every write of a regular file
// beyond it fail, as on a full disk, whoever runs the test (root included).
Outcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                   std::optional<rlim_t> fileSizeLimit = std::nullopt,
                   const std::vector<EnvironmentChange>& changes = {});

}  // namespace ledgora::test
