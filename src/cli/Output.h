#pragma once

#include "model/DataList.h"
#include "model/PaymentData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// How ledgora-cli prints: plain lines for people and shell pipes, or one JSON document per
// command with --json.
class Output {
public:
    Output(std::ostream& out, bool json) : out_(out), json_(json) {}

    // "N\tname" a line, or a JSON array of the names.
    void indexedNames(const std::vector<std::string>& names);
    // recordLine, or the record's JSON object.
    void record(const PaymentData& record, int index, const std::vector<std::string>& categories,
                const std::vector<std::string>& payways);
    // One JSON document a line (see jsonText).
    void json(const nlohmann::json& document);

private:
    std::ostream& out_;
    bool json_;
};

// "INDEX\tyear/month/day\tcategory\tdetails\tamount\tpayway": one record a line whatever its
// texts hold (see escapedText), the amount as amountText gives it.
std::string recordLine(const PaymentData& record, int index,
                       const std::vector<std::string>& categories,
                       const std::vector<std::string>& payways);
// `text` with "\" written "\\", a tab "\t" and a line break "\n".
std::string escapedText(std::string_view text);

// A stored amount in the shortest plain decimal form that reads back as the same float
// ("2940", "0.1", "1200.9"), and the same number as a JSON value.
std::string amountText(float amount);
nlohmann::json amountJson(float amount);
// A number in the shortest plain decimal form that reads back as the same double.
std::string numberText(double value);

// A total of `list`'s amounts as the sum of the amounts as printed: rounded to the most
// decimals one of them has, so that 0.1 + 1200.9 is 1201, not the float sum 1201.0000000149.
nlohmann::json totalJson(double total, const DataList& list);
// The same rounding for a total of `records` (what a search found).
double roundedTotal(double total, const RecordArray& records);

// The record's JSON object; "index" is its place in its month (-1 when it has none).
nlohmann::json recordJson(const PaymentData& record, int index);
// Sums by index, the indices as keys.
nlohmann::json sumJson(const SumDict& sums);
// A JSON document on one line. Bytes that are not UTF-8 (texts are stored as they were
// typed, in whatever encoding) are written as U+FFFD instead of stopping the output.
std::string jsonText(const nlohmann::json& document);

// The records of a kept file: null (JSON) or "unreadable" when it could not be read.
nlohmann::json countJson(const std::optional<std::size_t>& count);
std::string countText(const std::optional<std::size_t>& count);

}  // namespace ledgora
