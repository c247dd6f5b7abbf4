// Runs one CLI case file (see cases/README.md) in a fresh private home and reports every step
// whose output or exit code differs from what the file expects.
//   ledgora_cli_case_runner CLI CASE-FILE
// CLI is the ledgora-cli build with a pinned today (PinnedToday.cpp).
#include "CliProcess.h"
#include "store/PropertyList.h"
#include "store/UserDefaults.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora::test {
namespace {

namespace fs = std::filesystem;

// One command with what it should produce. commandStep() fills the line, arguments and
// environment; parseCase() adds the expectations from the lines that follow. Seeds keep the
// default expectations, because such lines are accepted only after a $ command.
struct Step {
    int line = 0;  // where it is written, for the report
    std::vector<std::string> arguments;
    std::vector<EnvironmentChange> environment;
    std::vector<std::string> out;
    int code = 0;
    std::vector<std::string> err;  // lines the standard error must hold, in this order
};

// The value stays text until settingValue() picks its type at the time of storing.
struct Setting {
    int line = 0;
    std::string key;
    std::string value;
};

// `today` is one date for the whole case: it goes to all seeds and steps, and a later today line
// replaces an earlier one.
struct Case {
    std::string today = "2005-03-15";
    std::vector<Setting> settings;
    std::vector<Step> seeds;
    std::vector<Step> steps;
};

// Thrown while the file is parsed and caught in main(), which prints it with the file name and
// exits with 2.
struct CaseError {
    int line;
    std::string message;
};

// The byte a backslash escape at text[i] (the backslash) stands for: \t, \n, \\ or \xHH;
// `i` is left on its last character.
char escapedByte(std::string_view text, std::size_t& i, int line) {
    // A backslash at the very end reads as '\0' here and so ends in the error of the default case.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    i += 1;
    switch (next) {
        case 't':
            return '\t';
        case 'n':
            return '\n';
        case '\\':
            return '\\';
        case 'x': {
            unsigned value = 0;
            const char* begin = text.data() + i + 1;
            const auto [end, ec] =
                std::from_chars(begin, std::min(begin + 2, text.data() + text.size()), value, 16);
            // Both digits must have been consumed: "\x4" and "\x4g" stop after one digit and are
            // refused.
            if (ec != std::errc() || end != begin + 2) {
                throw CaseError{line, "\\x needs two hexadecimal digits"};
            }
            // Leaves `i` on the second digit, so that the caller's ++i goes to the next character.
            i += 2;
            return static_cast<char>(value);
        }
        default:
            throw CaseError{line, "unknown escape in a command (\\t, \\n, \\\\ or \\xHH)"};
    }
}

// Words as a shell splits them: spaces part them, '…' and "…" keep spaces (and make an empty
// word), and \t, \n, \\ and \xHH stand for a tab, a line break, a backslash and any byte.
std::vector<std::string> splitWords(std::string_view text, int line) {
    std::vector<std::string> words;
    std::string word;
    // Tells an empty quoted word from no word at all; testing `word` for emptiness would lose the
    // '' argument. Quoted and bare parts that touch form one word: a"b c" is `ab c`.
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            word.push_back(escapedByte(text, i, line));
            inWord = true;
        } else if (c == '\'' || c == '"') {
            // Quoted text is copied up to the next quote of the same kind, so a backslash inside
            // stays a backslash and the other kind of quote may appear freely.
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) {
                throw CaseError{line, "unclosed quote"};
            }
            word.append(text.substr(i + 1, close - i - 1));
            inWord = true;
            i = close;
        } else if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // word is built.
                word.clear();
                inWord = false;
            }
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

// The rest of `line` after the directive `word` and a space, or nothing when it is not one.
std::optional<std::string_view> after(std::string_view line, std::string_view word) {
    // A bare directive counts as present with an empty rest: "!" alone expects an empty line on
    // standard error.
    if (line == word) {
        return std::string_view();
    }
    // The space is required, which lets an expected output line such as "$HOME/list" pass as
    // output and not as a command.
    if (line.size() > word.size() && line.starts_with(word) && line[word.size()] == ' ') {
        return line.substr(word.size() + 1);
    }
    return std::nullopt;
}

// A command's words; leading "env" words as env(1) takes them ("-u NAME", "NAME=VALUE")
// change its environment.
Step commandStep(std::string_view text, int line) {
    Step step;
    step.line = line;
    std::vector<std::string> words = splitWords(text, line);
    std::size_t first = 0;
    if (!words.empty() && words[0] == "env") {
        for (first = 1; first < words.size(); ++first) {
            const std::string& word = words[first];
            if (word == "-u" && first + 1 < words.size()) {
                step.environment.push_back({words[++first], std::nullopt});
            } else if (const auto equals = word.find('='); equals != std::string::npos && equals) {
                // The split is at the first equals sign, so A=b=c sets A to "b=c".
                step.environment.push_back({word.substr(0, equals), word.substr(equals + 1)});
            } else {
                // The first word of another form begins the arguments; any NAME=VALUE after it is
                // an ordinary argument.
                break;
            }
        }
    }
    step.arguments.assign(words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
    return step;
}

// Reads the file in two phases. Until the first $ line, lines set up the case; after it, each line
// is a new command or an expectation for the latest one. Anything malformed throws CaseError with
// its line number.
Case parseCase(std::istream& in) {
    Case parsed;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        const std::string_view line = text;
        // Blank lines are skipped even among expected output, so an empty output line has to be
        // written as a single backslash.
        if (line.empty() || line.starts_with("#")) {
            continue;
        }
        // Tested before the phase is chosen, because the first $ line is what ends the setup
        // phase.
        if (const auto words = after(line, "$")) {
            parsed.steps.push_back(commandStep(*words, number));
            continue;
        }
        if (parsed.steps.empty()) {
            if (const auto date = after(line, "today")) {
                parsed.today = std::string(*date);
            } else if (const auto setting = after(line, "setting")) {
                const auto words = splitWords(*setting, number);
                // Quotes are needed around a value with spaces, or it counts as several words.
                if (words.size() != 2) {
                    throw CaseError{number, "setting needs a key and a value"};
                }
                parsed.settings.push_back({number, words[0], words[1]});
            } else if (const auto seed = after(line, "seed")) {
                parsed.seeds.push_back(commandStep(*seed, number));
            } else {
                throw CaseError{number, "expected today, setting, seed or $ before the first $"};
            }
            continue;
        }
        Step& step = parsed.steps.back();
        if (const auto code = after(line, "?")) {
            const auto [end, ec] =
                std::from_chars(code->data(), code->data() + code->size(), step.code);
            // The number must fill the rest of the line: "? 1x" and a bare "?" are errors.
            if (ec != std::errc() || end != code->data() + code->size()) {
                throw CaseError{number, "? needs an exit code"};
            }
        } else if (const auto err = after(line, "!")) {
            step.err.emplace_back(*err);
        } else if (line.starts_with("\\")) {
            // Drops just the one backslash, which lets output begin with #, "$ ", "? ", "! " or a
            // backslash. The escapes of command words are not decoded here.
            step.out.emplace_back(line.substr(1));
        } else {
            step.out.emplace_back(line);
        }
    }
    if (parsed.steps.empty()) {
        throw CaseError{number, "no command under test ($ ...)"};
    }
    return parsed;
}

// Chooses the stored type by the look of the text: true and false become booleans, a whole decimal
// integer such as -5 a number, and the rest strings. "12a" and a number too large for 64 bits
// therefore stay strings. Quotes in the case file make no difference, as splitWords() has already
// removed them.
PlistValue settingValue(const std::string& text) {
    if (text == "true" || text == "false") {
        return PlistValue(text == "true");
    }
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size()) {
        return PlistValue(number);
    }
    return PlistValue(text);
}

// `what` must not be empty, or the search would never run out of matches. It resumes behind the
// inserted text, so a replacement that contains `what` is not expanded again.
std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Every line gets a line break, the last one too, so output matches only if it ends in one; no
// lines give the empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::string commandText(const std::vector<std::string>& arguments) {
    std::string text = "ledgora-cli";
    for (const std::string& argument : arguments) {
        // An empty argument would vanish from the report without quotes.
        const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
        text += " " + (quote ? "\"" + argument + "\"" : argument);
    }
    return text;
}

// Runs a parsed case against the CLI. HOME must already name the private home, since launch()
// reads it through homeText() for each command.
class Runner {
public:
    Runner(std::string cli, std::string file) : cli_(std::move(cli)), file_(std::move(file)) {}

    // Settings come first, then seeds, then the commands under test, wherever a step might need
    // what was stored before it. A failed setting or seed ends the run, as later results would
    // mean little. Returns 0 when all steps match, else 1.
    int run(const Case& parsed) {
        for (const Setting& setting : parsed.settings) {
            if (!applySetting(setting)) {
                return 1;
            }
        }
        for (const Step& seed : parsed.seeds) {
            const Outcome outcome = launch(parsed.today, seed);
            // Only the exit code of a seed matters; its standard output is dropped.
            if (outcome.code != 0) {
                report(seed, "the seed failed with exit code " + std::to_string(outcome.code) +
                                 "\n" + outcome.err);
                return 1;
            }
        }
        int failures = 0;
        for (const Step& step : parsed.steps) {
            // A failed step does not stop the loop, so one run reports every difference. The steps
            // share one home and may depend on what earlier ones left there.
            failures += check(step, launch(parsed.today, step)) ? 0 : 1;
        }
        return failures == 0 ? 0 : 1;
    }

private:
    Outcome launch(const std::string& today, const Step& step) {
        std::vector<std::string> withToday = {today};
        // $HOME in a word is the private home, $DATA the suite's folder of sample files.
        const std::string data = (fs::path(file_).parent_path() / ".." / ".." / "data").string();
        for (const std::string& argument : step.arguments) {
            withToday.push_back(
                replaceAll(replaceAll(argument, "$HOME", homeText()), "$DATA", data));
        }
        Outcome outcome = runProgram(cli_, withToday, std::nullopt, step.environment);
        // The home differs from run to run; the files say $HOME.
        outcome.out = replaceAll(std::move(outcome.out), homeText(), "$HOME");
        outcome.err = replaceAll(std::move(outcome.err), homeText(), "$HOME");
        // `data` keeps its ".." parts unresolved, so a path is turned back into $DATA only where
        // it is printed in the same form as it was passed.
        outcome.out = replaceAll(std::move(outcome.out), data, "$DATA");
        outcome.err = replaceAll(std::move(outcome.err), data, "$DATA");
        return outcome;
    }

    // Collects all differences before reporting, so a wrong exit code does not hide wrong output.
    bool check(const Step& step, const Outcome& outcome) {
        std::string problems;
        if (outcome.code != step.code) {
            problems += "exit code " + std::to_string(outcome.code) + ", expected " +
                        std::to_string(step.code) + "\n";
        }
        if (outcome.out != joined(step.out)) {
            problems +=
                "--- expected stdout\n" + joined(step.out) + "--- actual stdout\n" + outcome.out;
        }
        // Compared as a whole: a step without ! lines expects standard error to be empty.
        if (outcome.err != joined(step.err)) {
            problems += "--- expected stderr\n" + joined(step.err);
        }
        // Added for any mismatch, even when standard error itself is as expected, since it may
        // explain a wrong exit code.
        if (!problems.empty() && !outcome.err.empty()) {
            problems += "--- actual stderr\n" + outcome.err;
        }
        if (!problems.empty()) {
            report(step, problems);
        }
        return problems.empty();
    }

    bool applySetting(const Setting& setting) {
        // Loaded afresh for each setting, after the one before was synchronized, so that several
        // settings add up.
        auto defaults = UserDefaults::load(UserDefaults::defaultPath());
        if (defaults) {
            defaults->set(setting.key, settingValue(setting.value));
            if (const Status written = defaults->synchronize(); written) {
                return true;
            }
        }
        std::cerr << file_ << ":" << setting.line << ": the setting could not be stored\n";
        return false;
    }

    void report(const Step& step, const std::string& problems) {
        std::cerr << file_ << ":" << step.line << ": " << commandText(step.arguments) << "\n"
                  << problems << "\n";
    }

    // HOME must be set, because a std::string cannot be built from a null pointer;
    // makePrivateHome() sees to that.
    static std::string homeText() { return std::getenv("HOME"); }

    std::string cli_;
    // Serves both the messages and launch(), which finds the sample data relative to it.
    std::string file_;
};

// A fresh home with its own configuration and runtime folders, as every test has.
std::optional<fs::path> makePrivateHome() {
    std::string pattern = (fs::temp_directory_path() / "ledgora-case-XXXXXX").string();
    // mkdtemp() writes the chosen name over the X characters, so `pattern` must be writable and
    // holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) {
        return std::nullopt;
    }
    const fs::path home = pattern;
    fs::create_directories(home / "config");
    fs::create_directories(home / "runtime");
    // XDG_RUNTIME_DIR is required to be accessible to its owner alone.
    fs::permissions(home / "runtime", fs::perms::owner_all);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    return home;
}

}  // namespace
}  // namespace ledgora::test

// Exits with 0 when the case passes, 1 when a setting, seed or step fails, and 2 when the case
// could not be started.
int main(int argc, char** argv) {
    using namespace ledgora::test;
    if (argc != 3) {
        std::cerr << "usage: ledgora_cli_case_runner CLI CASE-FILE\n";
        return 2;
    }
    std::ifstream file(argv[2]);
    if (!file) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 2;
    }
    Case parsed;
    try {
        // Parsed before the home is made, so a malformed file leaves no folder behind.
        parsed = parseCase(file);
    } catch (const CaseError& error) {
        std::cerr << argv[2] << ":" << error.line << ": " << error.message << "\n";
        return 2;
    }
    const auto home = makePrivateHome();
    if (!home) {
        std::cerr << "no private home could be made\n";
        return 2;
    }
    const int result = Runner(argv[1], argv[2]).run(parsed);
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, so cleaning up cannot
    // change the result.
    std::filesystem::remove_all(*home, ignored);
    return result;
}
