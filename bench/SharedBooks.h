#pragma once

#include "SyntheticData.h"

#include <string>

namespace ledgora::bench {

// 30 years × 12 months × 300 records: 108,000 records in 360 month files.
inline constexpr BookShape kLargeBook{1995, 30, 300};

// The folder of kLargeBook, written on first use and removed when the program ends; the
// loading benchmarks only read it. Empty when it could not be written (the reason went to
// standard error).
const std::string& largeBookFolder();

// Another copy of kLargeBook, for the benchmarks that rewrite its files.
const std::string& conversionBookFolder();

}  // namespace ledgora::bench
