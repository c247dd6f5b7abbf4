#pragma once

#include "model/DataList.h"
#include "store/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

inline constexpr std::string_view kMonthFileExtension = "Ledgora";

// "<folder>/Data_<year>_<month>.Ledgora", plain decimal numbers without leading zeros.
std::string monthFilePath(std::string_view folder, int year, int month);

struct YearMonth {
    int year = 0;
    int month = 0;
    bool operator==(const YearMonth&) const = default;
};

// The month a file name stands for: the last path component without its extension must read
// "Data_<year>_<month>" (a year of digits, a month 1..12). The extension and the folder play
// no part.
std::optional<YearMonth> monthOfFileName(std::string_view path);

// A month list archived as the root object of a typedstream (class version 2, each value its
// own group).
std::vector<std::uint8_t> encodeMonthDataList(const MonthDataList& list);

// What a month file holds: the month its list names, its records and its note. Decoding it
// touches no list and no application delegate, so several files can be decoded at once.
struct DecodedMonth {
    YearMonth month;
    RecordArray records;
    std::string summary;
};
// Month files are read by readMonthFileDirectly; what it does not take is read through the
// archive reader (decodeMonthFileFromArchive), which also gives the reason a file cannot be
// read.
Result<DecodedMonth> decodeMonthFile(std::span<const std::uint8_t> data);

// One pass over the bytes straight into records, with no tree of archived objects, for month
// lists of either class version whose values are grouped in any way, as the store and the
// platform's archiver write them. Any other archive, and any damaged one, answers nullopt.
// Where it answers, decodeMonthFileFromArchive gives the same month, records and note.
std::optional<DecodedMonth> readMonthFileDirectly(std::span<const std::uint8_t> data);

// The archive decoded as a tree of objects, then the month list taken out of it.
Result<DecodedMonth> decodeMonthFileFromArchive(std::span<const std::uint8_t> data);

// The month list of decoded contents: the list of `month` when given, else of the month the
// archive names.
std::shared_ptr<MonthDataList> makeMonthDataList(DecodedMonth decoded,
                                                 std::optional<YearMonth> month = std::nullopt);

// The fields of an archived month list (version 1 without summary, version 2 with it; records
// of version 1 with integer amounts). The caller runs finishDecoding() on the list, since
// that may move records into other months. The error explains what is wrong with the data.
//
// The list is made the list of `month` when given, whatever month the archive names: a file
// is read for the month its name stands for, and must be written back to that same file.
Result<std::shared_ptr<MonthDataList>> decodeMonthDataList(
    std::span<const std::uint8_t> data, std::optional<YearMonth> month = std::nullopt);

}  // namespace ledgora
