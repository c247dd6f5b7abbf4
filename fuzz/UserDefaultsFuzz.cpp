// Bytes read as the user-defaults file.
#include "ScratchFolder.h"
#include "StoreChecks.h"

#include <cstdio>
#include <cstdlib>

// Gives each input to checkUserDefaults together with the scratch folder, which all inputs of the
// run share, and aborts with a message on a problem.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (const auto problem =
            ledgora::fuzz::checkUserDefaults(input, ledgora::fuzz::ScratchFolder::path())) {
        std::fprintf(stderr, "ledgora fuzz: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
