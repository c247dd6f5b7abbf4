#pragma once

#include "model/DataList.h"
#include "model/PaymentData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ledgora {

// How ledgora-cli prints: plain lines for people and shell pipes, or one JSON document per
// command with --json.
class Output {
public:
    Output(std::ostream& out, bool json) : out_(out), json_(json) {}

    // One name a line, or a JSON array.
    void names(const std::vector<std::string>& names);
    // The line a script reads ("date\tcategory\tdetails\tamount\tpayway"), or its JSON object.
    void record(const PaymentData& record, const std::vector<std::string>& categories,
                const std::vector<std::string>& payways);

private:
    std::ostream& out_;
    bool json_;
};

nlohmann::json recordJson(const PaymentData& record);
// Sums by index, the indices as keys.
nlohmann::json sumJson(const SumDict& sums);
// A number with six decimals; "nan", "inf" and "-inf" spelt out.
std::string formatValue(double value);

// The records of a kept file: null (JSON) or "unreadable" when it could not be read.
nlohmann::json countJson(const std::optional<std::size_t>& count);
std::string countText(const std::optional<std::size_t>& count);

}  // namespace ledgora
