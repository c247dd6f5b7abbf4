// Bytes read as the settings dictionary "Data.ledgora" (XML or binary property list).
#include "ScratchFolder.h"
#include "StoreChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (const auto problem =
            ledgora::fuzz::checkSettingsDictionary(input, ledgora::fuzz::ScratchFolder::path())) {
        std::fprintf(stderr, "ledgora fuzz: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
