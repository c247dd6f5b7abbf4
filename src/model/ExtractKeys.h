#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ledgora {

// The filter criteria a record list holds. Every key is optional and an absent key sets no
// condition; a key present with an empty array lets no record pass.
struct ExtractKeys {
    std::optional<int> incomeNumber;  // names the income category for the totals; no condition
    std::optional<std::vector<int>> date;
    std::optional<std::vector<int>> category;
    std::optional<std::vector<std::string>> details;
    std::optional<float> amountMax;
    std::optional<float> amountMin;
    std::optional<std::vector<int>> payway;

    bool empty() const {
        return !incomeNumber && !date && !category && !details && !amountMax && !amountMin &&
               !payway;
    }
    bool operator==(const ExtractKeys&) const = default;
};

}  // namespace ledgora
