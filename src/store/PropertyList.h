#pragma once

#include "store/PlistInputGuards.h"
#include "store/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ledgora {

using Bytes = std::vector<std::uint8_t>;

class PlistValue;
using PlistArray = std::vector<PlistValue>;
// Keeps the order of the file; each key occurs once.
using PlistDict = std::vector<std::pair<std::string, PlistValue>>;

// One property-list value: a boolean, a signed integer, a real, a UTF-8 string, data, an
// array or a dictionary.
class PlistValue {
public:
    using Storage =
        std::variant<bool, std::int64_t, double, std::string, Bytes, PlistArray, PlistDict>;

    PlistValue();  // an empty dictionary
    PlistValue(bool value);
    PlistValue(std::int64_t value);
    PlistValue(int value);
    PlistValue(double value);
    PlistValue(std::string value);
    PlistValue(const char* value);
    PlistValue(Bytes value);
    PlistValue(PlistArray value);
    PlistValue(PlistDict value);

    const Storage& storage() const { return storage_; }
    Storage& storage() { return storage_; }

    bool isBool() const { return std::holds_alternative<bool>(storage_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(storage_); }
    bool isReal() const { return std::holds_alternative<double>(storage_); }
    bool isString() const { return std::holds_alternative<std::string>(storage_); }
    bool isData() const { return std::holds_alternative<Bytes>(storage_); }
    bool isArray() const { return std::holds_alternative<PlistArray>(storage_); }
    bool isDict() const { return std::holds_alternative<PlistDict>(storage_); }

    const std::string* asString() const { return std::get_if<std::string>(&storage_); }
    const PlistArray* asArray() const { return std::get_if<PlistArray>(&storage_); }
    const PlistDict* asDict() const { return std::get_if<PlistDict>(&storage_); }
    const Bytes* asData() const { return std::get_if<Bytes>(&storage_); }

    // Integers; reals truncated toward zero (saturating, NaN has none); booleans 0 or 1.
    std::optional<std::int64_t> asInteger() const;
    // Reals; integers converted; booleans 0 or 1.
    std::optional<double> asReal() const;
    // Booleans; numbers are true when not zero.
    std::optional<bool> asBool() const;

    // Dictionary access. `find` answers null for a missing key or a value that is not a
    // dictionary; `set` replaces the value in place or appends the key, turning a value that
    // is not a dictionary into an empty one first; `remove` answers whether the key was there.
    const PlistValue* find(std::string_view key) const;
    void set(std::string key, PlistValue value);
    bool remove(std::string_view key);

    bool operator==(const PlistValue& other) const;

private:
    Storage storage_;
};

// Parses an XML or a binary property list (told apart by the binary header). Dates become
// reals (seconds since 2001-01-01 UTC) and keyed-archive UIDs integers. A later duplicate key
// replaces the earlier value.
Result<PlistValue> parsePropertyList(std::span<const std::uint8_t> bytes);

// The XML form. Strings and keys end at an embedded NUL character, which XML cannot hold.
Bytes toXmlPropertyList(const PlistValue& value);

// A missing file is an error whose message contains "does not exist"; every error names the path.
Result<PlistValue> readPropertyListFile(const std::string& path);
// The same, with nothing (not an error) for a missing file.
Result<std::optional<PlistValue>> readPropertyListFileIfPresent(const std::string& path);
// Writes the XML form atomically.
Status writePropertyListFile(const std::string& path, const PlistValue& value,
                             unsigned mode = 0600);

}  // namespace ledgora
