#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// A mistake in the command line: one line on standard error and exit code 2. Thrown by the
// helpers below and caught where the command line is run, never beyond.
struct UsageError {
    std::string message;
};

// The years a record can have, as the windows accept them.
inline constexpr int kFirstYear = 1970;
inline constexpr int kLastYear = 2100;

// A whole number or a number (locale-independent), the whole text and nothing else.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
// The mistake of `text` that is no whole number, for `what`.
UsageError notAWholeNumber(std::string_view text, std::string_view what);
// The same, or a UsageError naming `what`.
int requireInt(std::string_view text, std::string_view what);
float requireFloat(std::string_view text, std::string_view what);
// A whole number from `lowest` to `highest`, or a UsageError naming `what` and the range.
int requireIntIn(std::string_view text, std::string_view what, int lowest, int highest);
// `text` quoted for a message ("\"abc\"").
std::string inQuotes(std::string_view text);

// The arguments of one command: positionals, and options with their values. Only long
// options exist, so "-5" is a positional; "--" ends the options.
struct CommandLine {
    std::vector<std::string> positionals;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;

    bool has(const std::string& name) const { return values.count(name) || flags.count(name); }
    std::optional<std::string> value(const std::string& name) const {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
};

// Reads `arguments` from `start` on; an option not among the two sets is a UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::size_t start,
                             const std::set<std::string>& valueOptions,
                             const std::set<std::string>& flagOptions);

void requirePositionals(const CommandLine& line, std::size_t minimum, std::size_t maximum,
                        std::string_view command);

}  // namespace ledgora
