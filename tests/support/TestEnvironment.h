#pragma once

#include <filesystem>
#include <string>

namespace ledgora::test {

// The private HOME of the running test (created fresh for each test, removed after it).
std::filesystem::path testHome();

// The folder of the shared sample files (typedstream archives and the like).
inline std::filesystem::path fixturesFolder() {
    return LEDGORA_FIXTURES_DIR;
}

}  // namespace ledgora::test
