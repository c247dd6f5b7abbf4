#pragma once

// The child of the kill test: a real controller on the data folder running a seeded random
// stream of changes, announcing each one on a pipe before it is made and once it is filed.

#include <cstdint>
#include <string>

namespace ledgora::crash {

[[noreturn]] void runChild(const std::string& folder, std::uint64_t seed, std::uint64_t idBase,
                           int fd);

}  // namespace ledgora::crash
