// Bytes read as a month file by both month readers, the direct one and the archive reader.
#include "StoreChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (const auto problem = ledgora::fuzz::checkMonthReadersAgree(input)) {
        std::fprintf(stderr, "ledgora fuzz: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
