// Replays the saved inputs of the calculator's fuzz targets through the same checks the
// fuzzers run.

#include "CalcChecks.h"
#include "support/FuzzInputs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ledgora {
namespace {

struct ReplayCase {
    std::string target;
    fuzz::Problem (*check)(std::span<const std::uint8_t>);
};

// Names the case in test output.
void PrintTo(const ReplayCase& replay, std::ostream* out) {
    *out << replay.target;
}

class CalcFuzzReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(CalcFuzzReplay, EverySavedInputPassesItsCheck) {
    const auto inputs = test::fuzzInputs(GetParam().target);
    ASSERT_FALSE(inputs.empty()) << "no saved inputs for " << GetParam().target;
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        const auto problem = GetParam().check(test::fileBytes(path));
        EXPECT_FALSE(problem) << *problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CalcFuzzReplay,
    ::testing::Values(ReplayCase{"amount_expression", fuzz::checkAmountExpression},
                      ReplayCase{"search_keys", fuzz::checkSearchKeys}),
    [](const ::testing::TestParamInfo<ReplayCase>& param) { return param.param.target; });

}  // namespace
}  // namespace ledgora
