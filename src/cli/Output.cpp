/*
 * Turns names, records, sums and counts into the text the commands print. An Output picks plain
 * lines or JSON by the flag it was built with. The free functions print nothing themselves, and
 * callers choose between countJson and countText.
 */
#include "cli/Output.h"

#include "app/ScriptingModel.h"

#include <cmath>
#include <cstdio>

namespace ledgora {

using nlohmann::json;

void Output::names(const std::vector<std::string>& names) {
    if (json_) {
        out_ << json(names).dump() << "\n";
    } else {
        for (const std::string& name : names) {
            out_ << name << "\n";
        }
    }
}

void Output::record(const PaymentData& record, const std::vector<std::string>& categories,
                    const std::vector<std::string>& payways) {
    if (json_) {
        out_ << recordJson(record).dump() << "\n";
    } else {
        out_ << descriptionForScript(record, categories, payways) << "\n";
    }
}

json recordJson(const PaymentData& record) {
    return {{"year", record.year()},       {"month", record.month()},
            {"date", record.date()},       {"category", record.category()},
            {"details", record.details()}, {"amount", record.amount()},
            {"payway", record.payway()}};
}

json sumJson(const SumDict& sums) {
    json object = json::object();
    for (const auto& [index, sum] : sums) {
        // JSON keys are text, so they come out in text order: "10" before "2".
        object[std::to_string(index)] = sum;
    }
    return object;
}

std::string formatValue(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // The longest finite double takes 317 characters here: a sign, 309 digits, the point and six
    // decimals.
    char text[512];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

json countJson(const std::optional<std::size_t>& count) {
    // Null keeps an unreadable file apart from one with 0 records.
    return count ? json(*count) : json(nullptr);
}

std::string countText(const std::optional<std::size_t>& count) {
    if (!count) {
        return "unreadable";
    }
    return std::to_string(*count) + (*count == 1 ? " record" : " records");
}

}  // namespace ledgora
