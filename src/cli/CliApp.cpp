/*
 * Runs one ledgora-cli command from its argument list to its exit code. run() takes the global
 * options, then runCommand() fills the user defaults, localizer, host and controller in that
 * order, has the password confirmed and passes the parsed command line to one handler. Handlers
 * that edit change months in memory through the controller; finish() has edited months written,
 * and can turn a handler's success into a data problem. Wrong arguments are thrown as UsageError
 * from any depth and caught in run(). eval skips start-up and finish(), as it needs only the
 * localizer.
 */
#include "cli/CliApp.h"

#include "app/KController.h"
#include "app/ScriptingModel.h"
#include "calc/NumberUtility.h"
#include "calc/StringUtility.h"
#include "cli/CommandLine.h"
#include "cli/Password.h"
#include "model/Field.h"
#include "model/ModifMonthList.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>

namespace ledgora {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Goes to out on --help and to err after a usage error. A new command or option needs a line here
// besides its place in runCommand().
constexpr std::string_view kUsage =
    "usage: ledgora-cli [--data-folder DIR] [--json] COMMAND ...\n"
    "commands:\n"
    "  eval TEXT\n"
    "  categories | payways\n"
    "  add [--year N] [--month N] [--date N] [--category N] [--details TEXT]\n"
    "      [--amount TEXT] [--payway N]\n"
    "  list YEAR MONTH [--closing-day D | --calendar] [--date TEXT] [--category TEXT]\n"
    "      [--details TEXT] [--amount-max N] [--amount-min N] [--payway TEXT]\n"
    "      [--sort KEY [--ascend | --descend]]\n"
    "  lists\n"
    "  edit YEAR MONTH INDEX KEY TEXT\n"
    "  delete YEAR MONTH INDEX...\n"
    "  note YEAR MONTH [TEXT]\n"
    "  convert-categories OLD=NEW... | convert-payways OLD=NEW...\n"
    "  resave\n"
    "  backups\n"
    "  restore YEAR MONTH [VERSION] | restore --snapshot N\n";

// Each element is a pair led by a string, which makes nlohmann build an object and not an array.
// Keys come out in alphabetical order, whatever their order here.
json recordJson(const PaymentData& record) {
    return {{"year", record.year()},       {"month", record.month()},
            {"date", record.date()},       {"category", record.category()},
            {"details", record.details()}, {"amount", record.amount()},
            {"payway", record.payway()}};
}

// JSON keys must be text, so index 3 becomes "3". Starting from json::object() makes empty sums
// print as {} and not as null.
json sumJson(const SumDict& sums) {
    json object = json::object();
    for (const auto& [index, sum] : sums) {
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
    // The longest double takes 309 digits before the point; with sign, point, six decimals and the
    // final null that is 318 bytes.
    char text[512];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// A controller without windows that asks for the password on the terminal.
class CliHost final : public WindowHost {
public:
    explicit CliHost(std::ostream& err) : err_(err) {}

    // Asks once, without a second try. One callback has run before this returns, which lets
    // runCommand() look at terminated() right after confirmPassword().
    void runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                             std::function<void()> canceled) override {
        const std::string password = readPassword("Password: ");
        if (passwordMatches(password, storedHash)) {
            confirmed();
        } else {
            err_ << "ledgora-cli: the password is wrong\n";
            canceled();
        }
    }
    // There is no event loop to stop, so the request is only noted; runCommand() reads it and ends
    // the run.
    void terminate() override { terminated_ = true; }
    void showError(const std::string&) override {}  // already on the console

    bool terminated() const { return terminated_; }

private:
    std::ostream& err_;
    bool terminated_ = false;
};

// Serves a single run: the start-up objects below stay empty until runCommand() fills them, and a
// null controller_ tells run() that start-up did not get that far.
class Cli {
public:
    Cli(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    int run(const std::vector<std::string>& arguments);

private:
    int runCommand(const std::string& command, const std::vector<std::string>& arguments,
                   std::size_t start);
    int finish(int code);

    int eval(const CommandLine& line);
    int printList(const std::vector<std::string>& names);
    int add(const CommandLine& line);
    int list(const CommandLine& line);
    int lists();
    int edit(const CommandLine& line);
    int remove(const CommandLine& line);
    int note(const CommandLine& line);
    int convert(const CommandLine& line, bool categories);
    int resave();
    int backups();
    int restore(const CommandLine& line);

    std::shared_ptr<MonthDataList> monthList(const CommandLine& line);
    RecordPtr recordAt(MonthDataList& list, std::string_view index);
    void printRecord(const PaymentData& record);
    int dataProblem(const Errors& errors) {
        return errors.empty() ? kExitSuccess : kExitDataProblem;
    }
    bool loadedADamagedMonth() const;

    std::ostream& out_;
    std::ostream& err_;
    // Set only by a --json before the command; words after the command go to that command's own
    // parser.
    bool json_ = false;
    std::optional<std::string> dataFolder_;
    // The members from here down are in order of dependence. Destruction runs backwards, so
    // controller_ goes first, while the defaults, localizer, clock and host it was given still
    // exist.
    std::optional<UserDefaults> defaults_;
    std::optional<ResourceLocalizer> localizer_;
    SystemClock clock_;
    std::unique_ptr<CliHost> host_;
    std::unique_ptr<KController> controller_;
};

// Stops at the first argument that is not a global option: for --json list 2024 5 the command is
// "list" at index 1 and its own arguments start at index 2.
int Cli::run(const std::vector<std::string>& arguments) {
    std::size_t i = 0;
    try {
        for (; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--json") {
                json_ = true;
            } else if (argument == "--data-folder") {
                if (i + 1 >= arguments.size()) {
                    throw UsageError{"--data-folder needs a folder"};
                }
                // The inner ++i takes the folder itself, even one that begins with "--"; a
                // repeated option overrides the earlier one.
                dataFolder_ = arguments[++i];
            } else if (argument == "--help" || argument == "-h") {
                out_ << kUsage;
                return kExitSuccess;
            } else if (argument == "--") {
                ++i;
                break;
            } else if (argument.starts_with("--")) {
                throw UsageError{"unknown option " + argument};
            } else {
                break;
            }
        }
        if (i >= arguments.size()) {
            throw UsageError{"no command given"};
        }
        return runCommand(arguments[i], arguments, i + 1);
    } catch (const UsageError& error) {
        err_ << "ledgora-cli: " << error.message << "\n" << kUsage;
        // A usage error found after start-up still ends as the app ends.
        if (controller_) {
            // Called for its writing alone: its result is dropped and the exit code stays
            // kExitUsage.
            finish(kExitSuccess);
        }
        return kExitUsage;
    }
}

// An unknown command is refused before anything is loaded, but a command's own options are parsed
// only after start-up, so a wrong option surfaces once the password step is over.
int Cli::runCommand(const std::string& command, const std::vector<std::string>& arguments,
                    std::size_t start) {
    static const std::set<std::string> kNone;
    if (command == "eval") {
        // eval needs the localizer for the multiplication sign and no ledger data, so no password
        // is asked and finish() is not called.
        localizer_.emplace(languageFromEnvironment());
        return eval(parseCommandLine(arguments, start, kNone, kNone));
    }
    // Must agree with the chain of ifs below: its last line takes whatever is left for resave or
    // backups, so a name added only here would run backups.
    static const std::set<std::string> kKnown = {"categories",
                                                 "payways",
                                                 "add",
                                                 "list",
                                                 "lists",
                                                 "edit",
                                                 "delete",
                                                 "note",
                                                 "convert-categories",
                                                 "convert-payways",
                                                 "resave",
                                                 "backups",
                                                 "restore"};
    if (!kKnown.count(command)) {
        throw UsageError{"unknown command " + command};
    }

    // Start as the app starts: user defaults, first-run set-up, password, lists.
    auto loaded = UserDefaults::load(UserDefaults::defaultPath());
    // The early returns from here on bypass finish(): until start-up is complete no command has
    // changed a month.
    if (!loaded) {
        err_ << "ledgora-cli: " << loaded.error().describe() << "\n";
        return kExitDataProblem;
    }
    defaults_.emplace(std::move(*loaded));
    const Language language = languageFromEnvironment();
    localizer_.emplace(language);
    host_ = std::make_unique<CliHost>(err_);
    // The members passed here must be filled before this point. The callback sends the
    // controller's lines to err_, which keeps out_ to the command's own result.
    controller_ = std::make_unique<KController>(ControllerEnvironment{
        *defaults_, *localizer_, language, clock_, host_.get(),
        [this](std::string_view line) { err_ << line << "\n"; }, dataFolder_});
    controller_->confirmPassword();
    if (host_->terminated()) {
        return kExitDataProblem;
    }
    if (const auto& error = controller_->startError()) {
        err_ << "ledgora-cli: " << error->describe() << "\n";
        return kExitDataProblem;
    }

    // Commands that take no arguments at all.
    const auto bare = [&] {
        // Turns stray arguments into a usage error before the handler runs.
        requirePositionals(parseCommandLine(arguments, start, kNone, kNone), 0, 0, command);
    };
    if (command == "categories") {
        bare();
        return finish(printList(controller_->categoryList()));
    }
    if (command == "payways") {
        bare();
        return finish(printList(controller_->paywayList()));
    }
    if (command == "add") {
        // Evaluated inside out: parse, run the handler, then finish(). A UsageError thrown on the
        // way skips this finish(), and run() calls it instead.
        return finish(add(parseCommandLine(
            arguments, start,
            {"--year", "--month", "--date", "--category", "--details", "--amount", "--payway"},
            kNone)));
    }
    if (command == "list") {
        return finish(list(parseCommandLine(arguments, start,
                                            {"--closing-day", "--date", "--category", "--details",
                                             "--amount-max", "--amount-min", "--payway", "--sort"},
                                            {"--calendar", "--ascend", "--descend"})));
    }
    if (command == "lists") {
        bare();
        return finish(lists());
    }
    if (command == "edit") {
        return finish(edit(parseCommandLine(arguments, start, kNone, kNone)));
    }
    if (command == "delete") {
        return finish(remove(parseCommandLine(arguments, start, kNone, kNone)));
    }
    if (command == "note") {
        return finish(note(parseCommandLine(arguments, start, kNone, kNone)));
    }
    if (command == "convert-categories" || command == "convert-payways") {
        return finish(convert(parseCommandLine(arguments, start, kNone, kNone),
                              command == "convert-categories"));
    }
    if (command == "restore") {
        return finish(restore(parseCommandLine(arguments, start, {"--snapshot"}, kNone)));
    }
    bare();
    return finish(command == "resave" ? resave() : backups());
}

// A month file that could not be read was named on the console when it was read; whatever
// the command drew on it (a year, a closing-day month, a record moved there), it failed.
bool Cli::loadedADamagedMonth() const {
    for (const auto& [key, month] : controller_->book().monthLists()) {
        if (month->isReadOnly()) {
            return true;
        }
    }
    return false;
}

// Ends as the app ends: every edited month is written.
int Cli::finish(int code) {
    // The controller ends first, so that defaults it may still change on the way are part of what
    // synchronize() writes.
    const Errors errors = controller_->applicationWillTerminate();
    if (Status written = defaults_->synchronize(); !written) {
        err_ << "ledgora-cli: " << written.error().describe() << "\n";
        return kExitDataProblem;
    }
    // The handler's code survives only when the controller reported no errors and no month in the
    // book is damaged; a command that printed its result can therefore still end in
    // kExitDataProblem.
    return errors.empty() && !loadedADamagedMonth() ? code : kExitDataProblem;
}

int Cli::eval(const CommandLine& line) {
    requirePositionals(line, 1, 1, "eval");
    // "2+3*4" prints 14.000000, or 14.0 with --json. Text that holds no number gives 0 and still
    // succeeds, as the evaluator never fails.
    const double value = numberWithCalculationStatement(line.positionals[0], *localizer_);
    if (json_) {
        // JSON has no infinity or NaN and nlohmann would write null, so "1/0" gives the string
        // "inf".
        out_ << (std::isfinite(value) ? json(value) : json(formatValue(value))).dump() << "\n";
    } else {
        out_ << formatValue(value) << "\n";
    }
    return kExitSuccess;
}

int Cli::printList(const std::vector<std::string>& names) {
    if (json_) {
        out_ << json(names).dump() << "\n";
    } else {
        for (const std::string& name : names) {
            out_ << name << "\n";
        }
    }
    return kExitSuccess;
}

void Cli::printRecord(const PaymentData& record) {
    if (json_) {
        out_ << recordJson(record).dump() << "\n";
    } else {
        out_ << descriptionForScript(record, controller_->categoryList(), controller_->paywayList())
             << "\n";
    }
}

int Cli::add(const CommandLine& line) {
    requirePositionals(line, 0, 0, "add");
    NewRecordArguments arguments;
    // A missing option stays empty, which leaves the choice of a default to makeNewPaymentData();
    // a value that is no whole number throws before a record exists.
    const auto integer = [&](const char* option) -> std::optional<FieldValue> {
        if (const auto text = line.value(option)) {
            return FieldValue(requireInt(*text, option));
        }
        return std::nullopt;
    };
    arguments.year = integer("--year");
    arguments.month = integer("--month");
    arguments.date = integer("--date");
    arguments.category = integer("--category");
    if (const auto details = line.value("--details")) {
        arguments.details = FieldValue(*details);
    }
    if (const auto amount = line.value("--amount")) {
        // The amount is evaluated as an expression: "1,200*2" gives 2400. The edit command reads
        // plain numbers only.
        arguments.amount =
            FieldValue(static_cast<float>(numberWithCalculationStatement(*amount, *localizer_)));
    }
    arguments.payway = integer("--payway");
    const NewRecordResult made = makeNewPaymentData(*controller_, arguments);
    printRecord(*made.record);
    return dataProblem(made.errors);
}

int Cli::list(const CommandLine& line) {
    requirePositionals(line, 2, 2, "list");
    const int year = requireInt(line.positionals[0], "YEAR");
    const int month = requireInt(line.positionals[1], "MONTH");
    if (line.has("--closing-day") && line.has("--calendar")) {
        throw UsageError{"--closing-day and --calendar exclude each other"};
    }
    if (line.has("--ascend") && line.has("--descend")) {
        throw UsageError{"--ascend and --descend exclude each other"};
    }
    std::shared_ptr<DataList> list;
    if (const auto day = line.value("--closing-day")) {
        const int lastDate = requireInt(*day, "--closing-day");
        // Asked only to validate the month: a null answer means it is out of range. The list that
        // is shown is built directly below.
        if (!controller_->listForYear(year, month, false)) {
            throw UsageError{"MONTH must be 0 to 12"};
        }
        list = std::make_shared<ModifMonthList>(year, month, lastDate);
    } else {
        list = controller_->listForYear(year, month, !line.has("--calendar"));
    }
    if (!list) {
        throw UsageError{"MONTH must be 0 to 12"};
    }

    ExtractArguments filter;
    bool filtered = false;
    // Reads an option and notes that a filter was given. --sort and --closing-day are read through
    // line.value() directly, so they do not count as filters.
    const auto text = [&](const char* option) {
        auto value = line.value(option);
        filtered = filtered || value.has_value();
        return value;
    };
    filter.date = text("--date");
    filter.details = text("--details");
    if (const auto category = text("--category")) {
        filter.category = IndexArgument(*category);
    }
    if (const auto payway = text("--payway")) {
        filter.payway = IndexArgument(*payway);
    }
    if (const auto maximum = text("--amount-max")) {
        filter.amountMax = requireFloat(*maximum, "--amount-max");
    }
    if (const auto minimum = text("--amount-min")) {
        filter.amountMin = requireFloat(*minimum, "--amount-min");
    }
    if (filtered) {
        extractWithASCommand(*list, filter, controller_->categoryCount(), *localizer_);
    }
    if (const auto key = line.value("--sort")) {
        sortWithASCommand(*list, {*key, line.has("--ascend"), line.has("--descend")});
    } else if (line.has("--ascend") || line.has("--descend")) {
        throw UsageError{"--ascend and --descend need --sort KEY"};
    }

    // Only a MonthDataList is asked for its note. For other lists the cast gives null and
    // "summary" is an empty string, so the JSON object keeps the same keys.
    const auto* shownMonth = dynamic_cast<const MonthDataList*>(list.get());
    if (json_) {
        // The JSON form is a single object with totals and sums; the text form prints the records
        // alone. Both take their records from extractedArray(), after filter and sort have run.
        json records = json::array();
        for (const RecordPtr& record : list->extractedArray()) {
            records.push_back(recordJson(*record));
        }
        out_ << json{{"year", list->year()},
                     {"month", list->month()},
                     {"summary", shownMonth ? shownMonth->summary() : std::string()},
                     {"records", records},
                     {"expendTotal", list->expendTotal()},
                     {"incomeTotal", list->incomeTotal()},
                     {"extractedTotal", list->extractedTotal()},
                     {"extractedIncomeTotal", list->extractedIncomeTotal()},
                     {"categorySum", sumJson(list->categorySum())},
                     {"paywaySum", sumJson(list->paywaySum())}}
                    .dump()
             << "\n";
    } else {
        for (const RecordPtr& record : list->extractedArray()) {
            printRecord(*record);
        }
    }
    return kExitSuccess;
}

int Cli::lists() {
    const std::vector<std::shared_ptr<DataList>> all = controller_->dataLists();
    json array = json::array();
    for (const auto& list : all) {
        const std::size_t count = list->dataListArray().size();
        if (json_) {
            array.push_back({{"name", listName(*list)},
                             {"uniqueID", listUniqueID(*list)},
                             {"year", list->year()},
                             {"month", list->month()},
                             {"count", count}});
        } else {
            out_ << listName(*list) << "\t" << count << "\n";
        }
    }
    if (json_) {
        out_ << array.dump() << "\n";
    }
    return kExitSuccess;
}

std::shared_ptr<MonthDataList> Cli::monthList(const CommandLine& line) {
    const int year = requireInt(line.positionals[0], "YEAR");
    const int month = requireInt(line.positionals[1], "MONTH");
    // Month 0 is accepted by list but not here, because edit, delete and note work on the records
    // of one month. Callers check the number of positionals first, since the two above are read
    // without a test.
    if (month < 1 || month > 12) {
        throw UsageError{"MONTH must be 1 to 12"};
    }
    return controller_->monthListForYear(year, month);
}

// INDEX counts from 0 in the month's own array, not in the filtered or sorted output of list: with
// 3 records, 0 to 2 are valid. The sign is tested before the cast, which would make -1 a huge
// number.
RecordPtr Cli::recordAt(MonthDataList& list, std::string_view index) {
    const int i = requireInt(index, "INDEX");
    const RecordArray& records = list.dataListArray();
    if (i < 0 || static_cast<std::size_t>(i) >= records.size()) {
        throw UsageError{"INDEX " + std::string(index) + " is not a record of " + listName(list) +
                         " (it has " + std::to_string(records.size()) + ")"};
    }
    return records[static_cast<std::size_t>(i)];
}

int Cli::edit(const CommandLine& line) {
    requirePositionals(line, 5, 5, "edit");
    const auto list = monthList(line);
    // A read-only month is one whose file could not be read; stopping here leaves it alone, and
    // the file was already named on the console.
    if (list->isReadOnly()) {
        return kExitDataProblem;
    }
    const RecordPtr record = recordAt(*list, line.positionals[2]);
    const std::string& key = line.positionals[3];
    const std::string& text = line.positionals[4];
    const std::optional<Field> field = fieldNamed(key);
    if (!field) {
        throw UsageError{"KEY must be Date, Month, Year, Category, Details, Amount or Payway"};
    }
    if (field == Field::Details || field == Field::Date) {
        record->setValue(*field, text);
    } else if (field == Field::Amount) {
        // Thousands separators are dropped; the rest is read as a number, not evaluated.
        record->setValue(*field, floatValue(removeString(text, ",")));
    } else if (field == Field::Year || field == Field::Month) {
        // The old month has to be fetched before setValue(): afterwards year() and month() name
        // the new one, and moveData() would be given the wrong source.
        const auto from = controller_->monthListForYear(record->year(), record->month());
        record->setValue(*field, text);
        if (from) {
            controller_->moveData(record, *from);
        }
    } else {
        // Category and Payway. requireInt() throws before setValue() is entered, so a bad number
        // leaves the record as it was.
        record->setValue(*field, requireInt(text, key));
    }
    printRecord(*record);
    return kExitSuccess;
}

int Cli::remove(const CommandLine& line) {
    if (line.positionals.size() < 3) {
        throw UsageError{"wrong number of arguments for delete"};
    }
    const auto list = monthList(line);
    if (list->isReadOnly()) {
        return kExitDataProblem;
    }
    // All indexes are resolved before anything is deleted. delete 2024 5 0 1 therefore names the
    // first two records, with no shift after the first, and a bad index deletes nothing.
    RecordArray records;
    for (std::size_t i = 2; i < line.positionals.size(); ++i) {
        records.push_back(recordAt(*list, line.positionals[i]));
    }
    controller_->deleteData(records);
    return kExitSuccess;
}

int Cli::note(const CommandLine& line) {
    requirePositionals(line, 2, 3, "note");
    const auto list = monthList(line);
    if (line.positionals.size() == 3) {
        // A damaged month refuses a new note, but reading one falls through: the note it holds is
        // printed and the exit code below still reports the problem.
        if (list->isReadOnly()) {
            return kExitDataProblem;
        }
        list->setSummary(line.positionals[2]);
        // finish() writes edited months, so the new text needs this mark to reach the file.
        list->setIsEdited(true);
    }
    // JSON mode prints a quoted, escaped string, so a note with line breaks stays on one line.
    out_ << (json_ ? json(list->summary()).dump() : list->summary()) << "\n";
    return list->isReadOnly() ? kExitDataProblem : kExitSuccess;
}

int Cli::convert(const CommandLine& line, bool categories) {
    if (line.positionals.empty()) {
        throw UsageError{"give at least one OLD=NEW pair"};
    }
    // Filled completely before the controller is called, so one malformed pair stops the whole
    // conversion.
    ConversionMap map;
    for (const std::string& pair : line.positionals) {
        const auto equals = pair.find('=');
        if (equals == std::string::npos) {
            throw UsageError{"\"" + pair + "\" is not OLD=NEW"};
        }
        const int from = requireInt(std::string_view(pair).substr(0, equals), "OLD");
        const int to = requireInt(std::string_view(pair).substr(equals + 1), "NEW");
        // "3=5" stores 5 under 3; a repeated OLD keeps the last NEW.
        map[from] = to;
    }
    const Errors errors =
        categories ? controller_->convertCategory(map) : controller_->convertPayway(map);
    return dataProblem(errors);
}

int Cli::resave() {
    return dataProblem(controller_->resaveAllDataFile());
}

// The records of a kept month file, or nothing when it cannot be read.
std::optional<std::size_t> recordCount(const std::string& path) {
    // An unreadable file and undecodable bytes give the same empty result, distinct from a month
    // with 0 records.
    const FileContents contents = readWholeFile(path);
    if (contents.failure) {
        return std::nullopt;
    }
    const auto decoded = decodeMonthFile(contents.bytes);
    return decoded ? std::optional(decoded->records.size()) : std::nullopt;
}

json countJson(const std::optional<std::size_t>& count) {
    return count ? json(*count) : json(nullptr);
}

std::string countText(const std::optional<std::size_t>& count) {
    if (!count) {
        return "unreadable";
    }
    return std::to_string(*count) + (*count == 1 ? " record" : " records");
}

int Cli::backups() {
    const BackupStore store = controller_->backups();
    // Nothing is changed by this command. Text is printed while walking, whereas the JSON arrays
    // are collected and printed once at the end.
    json months = json::array();
    for (const MonthBackups& month : store.months()) {
        const std::string name =
            fs::path(monthFilePath("", month.month.year, month.month.month)).filename().string();
        if (!json_) {
            out_ << name << "\n";
        }
        json versions = json::array();
        for (const BackupVersion& version : month.versions) {
            // Each version is read and decoded in full just to be counted, so the run time grows
            // with the number of kept files.
            const auto count = recordCount(version.path);
            if (json_) {
                versions.push_back({{"version", version.sequence},
                                    {"time", version.time},
                                    {"count", countJson(count)},
                                    {"path", version.path}});
            } else {
                out_ << "  " << version.sequence << "\t" << version.time << "\t" << countText(count)
                     << "\n";
            }
        }
        months.push_back({{"name", name},
                          {"year", month.month.year},
                          {"month", month.month.month},
                          {"versions", versions}});
    }
    json snapshots = json::array();
    const std::vector<Snapshot> all = store.snapshots();
    if (!json_ && !all.empty()) {
        out_ << "snapshots\n";
    }
    for (const Snapshot& snapshot : all) {
        std::size_t monthFiles = 0;
        std::optional<std::size_t> records = 0;
        for (const std::string& file : snapshot.files) {
            // The settings file holds no records; it counts neither as a month nor as unreadable,
            // yet stays in "files".
            if (file == kSettingsFileName) {
                continue;
            }
            ++monthFiles;
            const auto count = recordCount(snapshot.path + "/" + file);
            // Files with 12 and 30 records add up to 42; after one unreadable file the total is
            // empty and remains so for the rest of the snapshot.
            records = count && records ? std::optional(*records + *count) : std::nullopt;
        }
        if (json_) {
            snapshots.push_back({{"snapshot", snapshot.sequence},
                                 {"time", snapshot.time},
                                 {"reason", snapshot.reason},
                                 {"months", monthFiles},
                                 {"count", countJson(records)},
                                 {"files", snapshot.files},
                                 {"path", snapshot.path}});
        } else {
            out_ << "  " << snapshot.sequence << "\t" << snapshot.time << "\t" << snapshot.reason
                 << "\t" << monthFiles << (monthFiles == 1 ? " month, " : " months, ")
                 << countText(records) << "\n";
        }
    }
    if (json_) {
        out_
            << json{{"folder", store.folder()}, {"months", months}, {"snapshots", snapshots}}.dump()
            << "\n";
    }
    return kExitSuccess;
}

int Cli::restore(const CommandLine& line) {
    if (const auto snapshot = line.value("--snapshot")) {
        requirePositionals(line, 0, 0, "restore --snapshot");
        const int sequence = requireInt(*snapshot, "--snapshot");
        // Tested before the cast to an unsigned type, where -1 would become a huge number.
        if (sequence < 1) {
            throw UsageError{"--snapshot must be a snapshot number (see backups)"};
        }
        // On success `before` is the snapshot of what was replaced; its number is printed so that
        // the restore can be undone with the same command.
        const auto before = controller_->restoreSnapshot(static_cast<std::uint64_t>(sequence));
        if (!before) {
            return kExitDataProblem;  // the controller named the file
        }
        if (json_) {
            out_ << json{{"restored", sequence}, {"before", before->sequence}}.dump() << "\n";
        } else {
            out_ << "restored snapshot " << sequence << "; what it replaced is snapshot "
                 << before->sequence << "\n";
        }
        return kExitSuccess;
    }
    requirePositionals(line, 2, 3, "restore");
    const int year = requireInt(line.positionals[0], "YEAR");
    const int month = requireInt(line.positionals[1], "MONTH");
    if (month < 1 || month > 12) {
        throw UsageError{"MONTH must be 1 to 12"};
    }
    // Stays empty when VERSION is left out, which leaves the choice to the controller.
    std::optional<std::uint64_t> sequence;
    if (line.positionals.size() == 3) {
        const int version = requireInt(line.positionals[2], "VERSION");
        if (version < 1) {
            throw UsageError{"VERSION must be a version number (see backups)"};
        }
        sequence = static_cast<std::uint64_t>(version);
    }
    const auto restored = controller_->restoreMonthVersion(year, month, sequence);
    if (!restored) {
        return kExitDataProblem;  // the controller named the file
    }
    const std::string path = controller_->filePathForYear(year, month);
    if (json_) {
        out_ << json{{"path", path}, {"version", restored->sequence}, {"time", restored->time}}
                    .dump()
             << "\n";
    } else {
        out_ << "restored " << path << " from version " << restored->sequence << " ("
             << restored->time << "); the file it replaced is kept as the newest version\n";
    }
    return kExitSuccess;
}

}  // namespace

// Each call builds its own Cli, so no option or controller carries over to the next call, and all
// of it is gone when the exit code reaches the caller.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Cli cli(out, err);
    return cli.run(arguments);
}

}  // namespace ledgora
