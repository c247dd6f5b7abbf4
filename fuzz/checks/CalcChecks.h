#pragma once

// What the fuzz targets of the amount evaluator and of the search-key splitting check on one
// input. The same checks replay the saved inputs in the test suite.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ledgora::fuzz {

// The problem an input showed, or nothing when the code behaved.
using Problem = std::optional<std::string>;

// The input as a typed amount, evaluated without a localizer and with localizers whose
// multiplication sign is "×": the sign must act exactly as "*" does. The strict amount check
// must accept only finite, storable values, the evaluator's.
Problem checkAmountExpression(std::span<const std::uint8_t> input);

// The input as typed search words and as a typed list of days, with and without localised
// separators: every word is a piece of the text, and the days stay within what the text can
// ask for.
Problem checkSearchKeys(std::span<const std::uint8_t> input);

}  // namespace ledgora::fuzz
