#pragma once

// What the fuzz targets of the store's readers check on one input. The same checks replay the
// saved inputs in the test suite.

#include "CalcChecks.h"

#include <cstdint>
#include <span>
#include <string>

namespace ledgora::fuzz {

// The input as the bytes of a month file, read as the store reads one: decoded, then sorted
// and summed. What decodes must encode and decode again to the same month, byte for byte on
// the second round.
Problem checkMonthFile(std::span<const std::uint8_t> input);

// The input as the bytes of a month file, read by both month readers: where the direct reader
// answers, the archive reader must give the same month, note and records, field for field
// (amounts bit for bit).
Problem checkMonthReadersAgree(std::span<const std::uint8_t> input);

// The input as the settings dictionary "Data.ledgora" of a data folder made in
// `scratchFolder`: read, its lists and colours taken out, a list stored and read back. A
// dictionary that cannot be read must stay as it is.
Problem checkSettingsDictionary(std::span<const std::uint8_t> input,
                                const std::string& scratchFolder);

// The input as the user-defaults file, in `scratchFolder`: loaded, every key read as the
// program reads settings, a key set, written and loaded again.
Problem checkUserDefaults(std::span<const std::uint8_t> input, const std::string& scratchFolder);

}  // namespace ledgora::fuzz
