// Replays the saved inputs of the store's fuzz targets through the same checks the fuzzers run.

#include "StoreChecks.h"
#include "support/FuzzInputs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace ledgora {
namespace {

// Pairs the name under which a target's inputs are saved with the check to run on them. The check
// gets the bytes and a scratch folder, and returns a problem that is empty when the input passes.
struct ReplayCase {
    std::string target;
    std::function<fuzz::Problem(std::span<const std::uint8_t>, const std::string&)> check;
};

// Names the case in test output.
void PrintTo(const ReplayCase& replay, std::ostream* out) {
    *out << replay.target;
}

class StoreFuzzReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(StoreFuzzReplay, EverySavedInputPassesItsCheck) {
    const auto inputs = test::fuzzInputs(GetParam().target);
    // Without this, a target whose inputs are not found would pass with an empty loop.
    ASSERT_FALSE(inputs.empty()) << "no saved inputs for " << GetParam().target;
    // The checks of one target share this folder, one input after the other.
    const std::string scratch = test::testHome().string();
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        const auto problem = GetParam().check(test::fileBytes(path), scratch);
        EXPECT_FALSE(problem) << *problem;
    }
}

// The target's name also becomes the test's name, so it may hold only letters, digits and
// underscores. The two month checks need no scratch folder, hence the lambdas that drop it.
INSTANTIATE_TEST_SUITE_P(
    Targets, StoreFuzzReplay,
    ::testing::Values(ReplayCase{"month_file",
                                 [](std::span<const std::uint8_t> input, const std::string&) {
                                     return fuzz::checkMonthFile(input);
                                 }},
                      ReplayCase{"month_readers",
                                 [](std::span<const std::uint8_t> input, const std::string&) {
                                     return fuzz::checkMonthReadersAgree(input);
                                 }},
                      ReplayCase{"settings_dictionary", fuzz::checkSettingsDictionary},
                      ReplayCase{"user_defaults", fuzz::checkUserDefaults}),
    [](const ::testing::TestParamInfo<ReplayCase>& param) { return param.param.target; });

}  // namespace
}  // namespace ledgora
