// The command table of ledgora-cli and what every run does around its command: the global
// options, the start-up as the app starts and the end as the app ends.
#include "cli/Cli.h"

#include "app/BookErrors.h"
#include "cli/CliApp.h"
#include "store/DataFolder.h"

#include <filesystem>
#include <set>
#include <string_view>

namespace ledgora {

namespace {

// Kept by hand beside commandTable(): neither is derived from the other, so a new command or
// option has to be entered in both.
constexpr std::string_view kUsage =
    "usage: ledgora-cli [--data-folder DIR] [--json] [--verbose] [--no-schedules] COMMAND ...\n"
    "       ledgora-cli --help | --version\n"
    "commands:\n"
    "  eval TEXT\n"
    "  categories | payways\n"
    "  add --amount TEXT [--year N] [--month N] [--date N] [--category N|NAME]\n"
    "      [--details TEXT] [--payway N|NAME]\n"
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
    "  restore YEAR MONTH [VERSION] | restore --snapshot N\n"
    "  schedules\n"
    "  schedule-add --amount TEXT (--day D [--every N] | --yearly M/D |\n"
    "      --on-closing-day [--every N]) [--first DATE] [--last DATE] [--count N]\n"
    "      [--category N|NAME] [--details TEXT] [--payway N|NAME]\n"
    "  schedule-delete INDEX | schedule-pause INDEX | schedule-resume INDEX\n"
    "  import FILE [--dry-run] [--encoding NAME] [--delimiter C] [--no-header]\n"
    "      [--date-column N] [--details-column N] [--amount-column N | --debit-column N\n"
    "      --credit-column N] [--category-column N] [--payway-column N]\n"
    "      [--date-order YMD|DMY|MDY] [--decimal C] [--thousands C|none] [--expenses-positive]\n"
    "      [--category N|NAME] [--payway N|NAME] [--rule TEXT=CATEGORY]\n"
    "      [--include-duplicates] [--skip-unreadable]\n"
    "  export [--format csv|journal] [--output FILE] [--year N [--month N] | --from DAY\n"
    "      --to DAY] [--details TEXT] [--category TEXT] [--payway TEXT] [--amount-min N]\n"
    "      [--amount-max N]\n"
    "  search [WORDS...] [--from DAY] [--to DAY] [--category TEXT] [--payway TEXT]\n"
    "      [--amount-min N] [--amount-max N]\n"
    "  conflicts\n"
    "  merge YEAR MONTH | merge --all\n"
    "INDEX is a record's place in its calendar month, the first column of list: the month\n"
    "unfiltered, in its stored order, from 0. An edit can move a record; it prints the new\n"
    "index. Categories and payways are given by the number categories and payways print or by\n"
    "their name. KEY and the sort keys: Year Month Date Category Details Amount Payway.\n"
    "Every command on the book first files the recurring records due up to today (the schedules),\n"
    "unless --no-schedules is given; DATE is YYYY-MM-DD.\n"
    "import reads a bank's CSV (any encoding, columns counted from 1) or OFX statement; the\n"
    "records already in the book are skipped, and restore --snapshot takes an import back.\n"
    "search finds the words in the details regardless of case, accents and width (é is e, ＡＢＣ\n"
    "is ABC, ｶﾌｪ is カフェ). DAY is YYYY-MM-DD or YYYY-MM.\n"
    "The global options may also follow the command.\n";

constexpr std::string_view kTryHelp = "try ledgora-cli --help";

// Options every command takes, before or after its name.
const std::set<std::string> kGlobalValueOptions = {"--data-folder"};
const std::set<std::string> kGlobalFlags = {"--json", "--verbose", "--help", "--version",
                                            "--no-schedules"};

// One row of the command table. An option in valueOptions consumes the argument after it and one
// in flagOptions does not; both parseCommandLine and withAbsoluteFilePaths depend on that split.
// The global options are not repeated here, as runCommand joins them in.
struct Command {
    std::string_view name;
    std::set<std::string> valueOptions;
    std::set<std::string> flagOptions;
    int (Cli::*run)(const CommandLine&);
};

// Built on the first call and unchanged afterwards, so the pointers findCommand hands out stay
// valid for the rest of the program.
const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        {"eval", {}, {}, &Cli::eval},
        {"categories", {}, {}, &Cli::categories},
        {"payways", {}, {}, &Cli::payways},
        {"add",
         {"--year", "--month", "--date", "--category", "--details", "--amount", "--payway"},
         {},
         &Cli::add},
        {"list",
         {"--closing-day", "--date", "--category", "--details", "--amount-max", "--amount-min",
          "--payway", "--sort"},
         {"--calendar", "--ascend", "--descend"},
         &Cli::list},
        {"lists", {}, {}, &Cli::lists},
        {"edit", {}, {}, &Cli::edit},
        {"delete", {}, {}, &Cli::remove},
        {"note", {}, {}, &Cli::note},
        {"convert-categories", {}, {}, &Cli::convertCategories},
        {"convert-payways", {}, {}, &Cli::convertPayways},
        {"resave", {}, {}, &Cli::resave},
        {"backups", {}, {}, &Cli::backups},
        {"restore", {"--snapshot"}, {}, &Cli::restore},
        {"schedules", {}, {}, &Cli::schedules},
        {"schedule-add",
         {"--day", "--yearly", "--every", "--first", "--last", "--count", "--amount", "--details",
          "--category", "--payway"},
         {"--on-closing-day"},
         &Cli::scheduleAdd},
        {"schedule-delete", {}, {}, &Cli::scheduleDelete},
        {"schedule-pause", {}, {}, &Cli::schedulePause},
        {"schedule-resume", {}, {}, &Cli::scheduleResume},
        {"import",
         {"--encoding", "--delimiter", "--date-column", "--details-column", "--amount-column",
          "--debit-column", "--credit-column", "--category-column", "--payway-column",
          "--date-order", "--decimal", "--thousands", "--category", "--payway", "--rule"},
         {"--dry-run", "--no-header", "--expenses-positive", "--include-duplicates",
          "--skip-unreadable"},
         &Cli::importStatement},
        {"export",
         {"--format", "--output", "--year", "--month", "--from", "--to", "--details", "--category",
          "--payway", "--amount-min", "--amount-max"},
         {},
         &Cli::exportRecords},
        {"search",
         {"--from", "--to", "--details", "--category", "--payway", "--amount-min", "--amount-max"},
         {},
         &Cli::search},
        {"conflicts", {}, {}, &Cli::conflicts},
        {"merge", {}, {"--all"}, &Cli::merge},
    };
    return table;
}

const Command* findCommand(std::string_view name) {
    for (const Command& command : commandTable()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

template <typename Set>
Set joined(const Set& a, const Set& b) {
    Set both = a;
    both.insert(b.begin(), b.end());
    return both;
}

}  // namespace

// Turns the outcome of runCommand into an exit code and decides what reaches standard output.
// Commands write to result_, which is copied to out_ on success alone, so a failed run leaves no
// half-finished result for a script to read. A UsageError gives exit code 2, whatever finish
// answers.
int Cli::run(const std::vector<std::string>& arguments) {
    int code = kExitSuccess;
    try {
        code = runCommand(arguments);
    } catch (const UsageError& error) {
        err_ << "ledgora-cli: " << error.message << "\n" << kTryHelp << "\n";
        // A usage error found after start-up still ends as the app ends.
        if (controller_) {
            finish(kExitUsage);
        }
        return kExitUsage;
    }
    if (code == kExitSuccess) {
        out_ << result_.str();
    }
    out_.flush();
    return code;
}

// Reads the line in two passes: global options up to the first other word, which is the command,
// then the rest against that command's own options. Only after both passes are the settings stored
// and the command called, so a mistyped option is refused before any command code runs.
int Cli::runCommand(const std::vector<std::string>& arguments) {
    // The global options before the command; those after it are read with its own.
    CommandLine global;
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The short form is known only in front of the command; parseCommandLine treats a single
        // dash as the start of a positional.
        if (argument == "-h") {
            global.flags.insert("--help");
        } else if (kGlobalFlags.count(argument)) {
            global.flags.insert(argument);
        } else if (kGlobalValueOptions.count(argument)) {
            if (i + 1 >= arguments.size()) {
                throw UsageError{argument + " needs a folder"};
            }
            global.values[argument] = arguments[++i];
        } else if (argument == "--") {
            // Ends the global options: the next word is taken as the command, even one that starts
            // with "--".
            ++i;
            break;
        } else if (argument.starts_with("--")) {
            throw UsageError{"unknown option " + argument};
        } else {
            break;
        }
    }
    const Command* command = nullptr;
    CommandLine line;
    if (i < arguments.size()) {
        command = findCommand(arguments[i]);
        if (!command) {
            throw UsageError{"unknown command " + arguments[i]};
        }
        line =
            parseCommandLine(arguments, i + 1, joined(command->valueOptions, kGlobalValueOptions),
                             joined(command->flagOptions, kGlobalFlags));
    }
    const auto given = [&](const std::string& name) { return global.has(name) || line.has(name); };
    // Asked before the check for a missing command, so that --help and --version work alone. An
    // unknown command or option has already thrown by now. The text goes straight to out_, and no
    // start-up takes place.
    if (given("--help")) {
        out_ << kUsage;
        return kExitSuccess;
    }
    if (given("--version")) {
        out_ << "ledgora-cli " << LEDGORA_VERSION << "\n";
        return kExitSuccess;
    }
    json_ = given("--json");
    verbose_ = given("--verbose");
    noSchedules_ = given("--no-schedules");
    // The later folder wins: in "--data-folder a lists --data-folder b" the loop stores a, then b.
    // An empty name is refused in either place.
    for (const CommandLine* options : {&global, &line}) {
        if (const auto folder = options->value("--data-folder")) {
            if (folder->empty()) {
                throw UsageError{"--data-folder \"\" is an empty folder name"};
            }
            dataFolder_ = *folder;
        }
    }
    if (!command) {
        throw UsageError{"no command given"};
    }
    // controller_ is set once startUp has built one or attach has supplied one; then the run must
    // go through finish to write what was edited. A command that never needed the book just
    // answers its code.
    const int code = (this->*command->run)(line);
    return controller_ ? finish(code) : code;
}

void Cli::report(const std::string& message) {
    // insert answers false in second for a message already there, so a problem that arrives by
    // several ways, such as showError and an error list, is printed once.
    if (reported_.insert(message).second) {
        err_ << "ledgora-cli: " << message << "\n";
    }
}

void Cli::reportAll(const Errors& errors) {
    for (const Error& error : errors) {
        report(error.describe());
    }
}

void Cli::showError(const std::string& message) {
    // The first start writes the defaults at once; whether they could not be written is
    // said at the end, where they are written again.
    if (defaults_ && message.starts_with(defaults_->path() + ":")) {
        return;
    }
    report(message);
}

void Cli::consoleLine(std::string_view line) {
    // The controller's own lines ("month:13 is not available!!"); a problem among them also
    // reaches showError or the command's result, which reports it.
    if (verbose_) {
        err_ << line << "\n";
    }
}

// Reports the errors and answers the exit code for them; an empty list is success. Errors about
// month files first pass through nameMonth, so that in an attached run a month found damaged
// earlier counts against this command after all.
int Cli::dataProblem(const Errors& errors) {
    for (const Error& error : errors) {
        if (const auto month = monthOfFileName(error.path)) {
            nameMonth(month->year, month->month);
        }
    }
    reportAll(errors);
    return errors.empty() ? kExitSuccess : kExitDataProblem;
}

// The console tap set by attach calls into this object, so it must be removed before the object
// goes. The attached controller therefore has to outlive the Cli.
Cli::~Cli() {
    if (attached_) {
        controller_->tapConsole({});
    }
}

// Has to come before run, because startUp looks at attached_ to decide whether to open the folder
// itself.
void Cli::attach(KController& controller) {
    controller_ = &controller;
    defaults_ = &controller.defaults();
    attached_ = true;
    controller.tapConsole([this](std::string_view line) { consoleLine(line); });
    // Remembers which months were unreadable before the command began, so that loadedADamagedMonth
    // can tell them from those this command runs into.
    for (const auto& [key, month] : controller.book().monthLists()) {
        if (month->isReadOnly()) {
            damagedBefore_.insert(key);
        }
    }
}

// Each step relies on the one before: home folder, user defaults, controller, password, start
// error, schedules. A failure before controller_ is set leaves nothing to save; a later one still
// passes through finish, because runCommand sees the controller.
int Cli::startUp() {
    if (attached_) {
        return kExitSuccess;
    }
    if (const HomeProblem problem = homeProblem(); problem != HomeProblem::None) {
        report("there is no usable home folder (" + describeHomeProblem(problem) +
               "): set HOME to the absolute path of your home folder");
        return kExitDataProblem;
    }
    auto loaded = UserDefaults::load(UserDefaults::defaultPath());
    if (!loaded) {
        report(loaded.error().describe());
        return kExitDataProblem;
    }
    // defaults_ points into the member ownDefaults_, one reason why a Cli can't be copied.
    defaults_ = &ownDefaults_.emplace(std::move(*loaded));
    // Worth a warning only when the stored path would have been used; a folder given by
    // --data-folder takes its place anyway.
    if (const auto ignored = ignoredDataPath(*defaults_); ignored && !dataFolder_) {
        err_ << "ledgora-cli: warning: " << ignored->describe() << "; the default folder is used\n";
    }
    const Language language = languageFromEnvironment();
    localizer_.emplace(language);
    host_ =
        std::make_unique<CliHost>(err_, [this](const std::string& message) { showError(message); });
    // The controller gets a bare pointer to host_ and a callback that holds this. Members are
    // destroyed in reverse order of declaration, so ownController_ goes before the host, the
    // localizer and the defaults; keep that order in the class.
    ownController_ = std::make_unique<KController>(
        ControllerEnvironment{*defaults_, *localizer_, language, clock_, host_.get(),
                              [this](std::string_view line) { consoleLine(line); }, dataFolder_});
    controller_ = ownController_.get();
    controller_->confirmPassword();
    // CliHost::terminate only sets a flag and returns, so the end of the run has to be noticed
    // here.
    if (host_->terminated()) {
        return kExitDataProblem;
    }
    if (const auto& error = controller_->startError()) {
        report(error->describe());
        return kExitDataProblem;
    }
    // Comes last so that no recurring record is filed before the password and the start have gone
    // through.
    fileSchedules();
    return kExitSuccess;
}

// A month file that could not be read was reported when it was read; whatever the command
// drew on it (a year, a closing-day month, a record moved there), it failed.
bool Cli::loadedADamagedMonth() const {
    for (const auto& [key, month] : controller_->book().monthLists()) {
        // In an attached run a month in damagedBefore_ is passed over until nameMonth takes it
        // out; in a run of its own the set is empty and every unreadable month counts.
        if (month->isReadOnly() && !damagedBefore_.contains(key)) {
            return true;
        }
    }
    return false;
}

void Cli::nameMonth(int year, int month) {
    // erase answers 0 when the month was not damaged before the command, and on a second call for
    // the same month, so the message below comes at most once. Taking the month out of the set
    // also makes finish count it as a failure.
    if (damagedBefore_.erase(monthKey(year, month)) == 0) {
        return;
    }
    if (const auto list = controller_->monthListForYear(year, month); list && list->isReadOnly()) {
        report(bookerror::fileLeftAsItIs(
                   Error{controller_->filePathForYear(year, month), list->loadError()})
                   .describe());
    }
}

// Ends as the app ends: every edited month is written, then the defaults. Defaults that
// cannot be written lose nothing of the book, and the next run writes them: when the command
// succeeded that is a warning, not a failure.
int Cli::finish(int code) {
    // An attached run only saves, since the app goes on with the same controller; a run of its own
    // ends the controller as well. This happens whatever code is, so edits made before a command
    // failed are written too.
    const Errors errors =
        attached_ ? controller_->saveAllEditedData() : controller_->applicationWillTerminate();
    reportAll(errors);
    // A month that could not be written or read overrides the command's own code: a command that
    // answered 0 still ends with 1, and run then withholds its result.
    const int result = errors.empty() && !loadedADamagedMonth() ? code : kExitDataProblem;
    // Judged after result is fixed, so a failure here never changes the exit code; it only chooses
    // between a warning and an error message.
    if (Status written = defaults_->synchronize(); !written) {
        if (result == kExitSuccess) {
            err_ << "ledgora-cli: warning: " << done_ << ", but the settings could not be saved ("
                 << written.error().describe() << "); they will be saved next time\n";
        } else {
            report(written.error().describe());
        }
    }
    return result;
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const Clock& clock) {
    Cli cli(out, err, clock);
    return cli.run(arguments);
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Cli keeps a reference to the clock, so it has to live until the call below returns.
    const SystemClock clock;
    return runCli(arguments, out, err, clock);
}

}  // namespace ledgora

namespace ledgora {

// Walks the arguments much as runCommand does, but changes only the value of --output and the
// first positional of import. In a working folder /books, "import bank.csv" becomes "import
// /books/bank.csv". Nothing is reported here: mistakes stay in the result for the run itself to
// refuse.
std::vector<std::string> withAbsoluteFilePaths(const std::vector<std::string>& arguments) {
    std::vector<std::string> result = arguments;
    const auto absolute = [](std::string& path) {
        std::error_code ec;
        if (!path.empty() && path.front() != '/') {
            const auto made = std::filesystem::absolute(path, ec);
            // A path that can't be resolved stays as it was given.
            if (!ec) {
                path = made.string();
            }
        }
    };
    const Command* command = nullptr;
    bool filePending = false;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const std::string& word = result[i];
        if (word == "--") {
            break;
        }
        // Until the command is known only the global options can take a value; afterwards its own
        // count too. --output is therefore recognised only behind a command that has it.
        const bool takesValue =
            kGlobalValueOptions.contains(word) || (command && command->valueOptions.contains(word));
        if (takesValue) {
            if (word == "--output" && i + 1 < result.size()) {
                absolute(result[i + 1]);
            }
            // Steps over the value, so that "--data-folder import" is not mistaken for the import
            // command, nor an option's value for the file to import.
            ++i;
            continue;
        }
        if (word.starts_with("--")) {
            continue;
        }
        if (!command) {
            command = findCommand(word);
            filePending = command && command->name == "import";
            // With an unknown command there is no telling which words are files, so the rest is
            // left alone.
            if (!command) {
                break;
            }
        } else if (filePending) {
            absolute(result[i]);
            // Only the first positional is the file; any further ones stay untouched.
            filePending = false;
        }
    }
    return result;
}

}  // namespace ledgora
