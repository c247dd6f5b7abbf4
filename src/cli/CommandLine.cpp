/*
 * Splits a command's arguments into positionals, option values and flags, and converts texts to
 * numbers. The parse functions answer nullopt for a bad text, while the require functions build on
 * them and throw a UsageError whose message names the argument. Nothing here prints or exits; the
 * caller has to catch the error.
 */
#include "cli/CommandLine.h"

#include "calc/NumberUtility.h"

#include <charconv>
#include <system_error>

namespace ledgora {

std::optional<int> parseInt(std::string_view text) {
    return wholeNumber(text);
}

std::optional<float> parseFloat(std::string_view text) {
    double value = 0;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end has to be checked: "12x"
    // would otherwise pass as 12.
    if (text.empty() || ec != std::errc() || stop != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

int requireInt(std::string_view text, std::string_view what) {
    if (const auto value = parseInt(text)) {
        return *value;
    }
    throw notAWholeNumber(text, what);
}

UsageError notAWholeNumber(std::string_view text, std::string_view what) {
    return {std::string(what) + " must be a whole number, not " + inQuotes(text)};
}

int requireIntIn(std::string_view text, std::string_view what, int lowest, int highest) {
    const int value = requireInt(text, what);
    // Both bounds are allowed: with 1 to 12, a 12 passes and 13 throws "must be 1 to 12, not 13".
    if (value < lowest || value > highest) {
        throw UsageError{std::string(what) + " must be " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ", not " + std::string(text)};
    }
    return value;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

float requireFloat(std::string_view text, std::string_view what) {
    if (const auto value = parseFloat(text)) {
        return *value;
    }
    throw UsageError{std::string(what) + " must be a number, not " + inQuotes(text)};
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::size_t start,
                             const std::set<std::string>& valueOptions,
                             const std::set<std::string>& flagOptions) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = start; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !argument.starts_with("--")) {
            line.positionals.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (valueOptions.count(argument)) {
            // The next argument is the value whatever it looks like, so "--details --json" stores
            // "--json" as the details and sets no flag.
            if (i + 1 >= arguments.size()) {
                throw UsageError{argument + " needs a value"};
            }
            // A repeated option keeps its last value.
            line.values[argument] = arguments[++i];
        } else if (flagOptions.count(argument)) {
            line.flags.insert(argument);
        } else {
            throw UsageError{"unknown option " + argument};
        }
    }
    return line;
}

void requirePositionals(const CommandLine& line, std::size_t minimum, std::size_t maximum,
                        std::string_view command) {
    if (line.positionals.size() < minimum || line.positionals.size() > maximum) {
        throw UsageError{"wrong number of arguments for " + std::string(command)};
    }
}

}  // namespace ledgora
