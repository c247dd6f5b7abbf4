/*
 * Turns records, name lists, totals and counts into the text or JSON that the commands print. The
 * Output methods choose between the two forms by json_ and write to the stream, while the free
 * functions only build strings or JSON values and can be used without an Output. Numbers pass
 * through shortestText, which the amount functions and the rounding of totals share, so a total is
 * rounded by the same decimals a reader sees in the amounts.
 */
#include "cli/Output.h"

#include "app/ScriptingModel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ledgora {

using nlohmann::json;

namespace {

// The shortest fixed-point text of a finite value that reads back as the same value of its
// type; "nan", "inf" and "-inf" spelt out.
template <typename Number>
std::string shortestText(Number value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    if (value == 0) {
        return "0";  // and never "-0"
    }
    // The longest fixed form of a double, a negative one near 2.2e-308 with 17 significant digits,
    // takes about 327 characters, so 400 always suffice and the error code of to_chars needs no
    // check.
    std::array<char, 400> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), result.ptr);
}

}  // namespace

void Output::indexedNames(const std::vector<std::string>& names) {
    if (json_) {
        // Inside the class `json` names the method, which hides the alias above, so the type has
        // to be written in full.
        json(nlohmann::json(names));
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        out_ << i << "\t" << escapedText(names[i]) << "\n";
    }
}

void Output::record(const PaymentData& record, int index,
                    const std::vector<std::string>& categories,
                    const std::vector<std::string>& payways) {
    if (json_) {
        json(recordJson(record, index));
    } else {
        out_ << recordLine(record, index, categories, payways) << "\n";
    }
}

void Output::json(const nlohmann::json& document) {
    out_ << jsonText(document) << "\n";
}

std::string recordLine(const PaymentData& record, int index,
                       const std::vector<std::string>& categories,
                       const std::vector<std::string>& payways) {
    return std::to_string(index) + "\t" + std::to_string(record.year()) + "/" +
           std::to_string(record.month()) + "/" + std::to_string(record.date()) + "\t" +
           escapedText(nameAt(categories, record.category())) + "\t" +
           escapedText(record.details()) + "\t" + amountText(record.amount()) + "\t" +
           escapedText(nameAt(payways, record.payway()));
}

// The backslash is escaped too, so the result can be read back without doubt: a real tab becomes
// "\t", while a typed backslash followed by t becomes "\\t".
std::string escapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string amountText(float amount) {
    return shortestText(amount);
}

json amountJson(float amount) {
    if (!std::isfinite(amount)) {
        return shortestText(amount);  // an old file's; JSON has no number for it
    }
    // The double nearest the float's shortest text, so that 0.1f is written 0.1, not
    // 0.10000000149011612.
    const std::string text = shortestText(amount);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string numberText(double value) {
    return shortestText(value);
}

// For 0.1 and 1200.9 the most decimals is 1, so the scale is 10 and 1201.0000000149 becomes 12010
// / 10 = 1201. With no records, or only whole amounts, it rounds to a whole number. The decimals
// are capped at 9 to keep the scale moderate.
double roundedTotal(double total, const RecordArray& records) {
    std::size_t decimals = 0;
    for (const RecordPtr& record : records) {
        const std::string text = shortestText(record->amount());
        if (const auto point = text.find('.'); point != std::string::npos) {
            decimals = std::max(decimals, text.size() - point - 1);
        }
    }
    const double scale = std::pow(10.0, static_cast<double>(std::min<std::size_t>(decimals, 9)));
    return std::round(total * scale) / scale;
}

// The decimals come from the whole list even when `total` covers only the extracted records.
json totalJson(double total, const DataList& list) {
    return roundedTotal(total, list.dataListArray());
}

json recordJson(const PaymentData& record, int index) {
    return {{"index", index},
            {"year", record.year()},
            {"month", record.month()},
            {"date", record.date()},
            {"category", record.category()},
            {"details", record.details()},
            {"amount", amountJson(record.amount())},
            {"payway", record.payway()}};
}

json sumJson(const SumDict& sums) {
    json object = json::object();
    for (const auto& [index, sum] : sums) {
        // JSON keys must be strings, and the library orders them as text, so "10" comes before
        // "2".
        object[std::to_string(index)] = sum;
    }
    return object;
}

std::string jsonText(const json& document) {
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

json countJson(const std::optional<std::size_t>& count) {
    return count ? json(count.value()) : json(nullptr);
}

std::string countText(const std::optional<std::size_t>& count) {
    if (!count) {
        return "unreadable";
    }
    return std::to_string(*count) + (*count == 1 ? " record" : " records");
}

}  // namespace ledgora
