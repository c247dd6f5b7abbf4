// The command table of ledgora-cli and what every run does around its command: the global
// options, the start-up as the app starts and the end as the app ends.
#include "cli/Cli.h"

#include "cli/CliApp.h"

#include <set>
#include <string_view>

namespace ledgora {

namespace {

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

struct Command {
    std::string_view name;
    // Every command but eval works on the data folder, started as the app starts it; its
    // arguments are read only once the folder is open, so that a mistake in them still ends
    // as the app ends.
    bool startsUp;
    std::set<std::string> valueOptions;
    std::set<std::string> flagOptions;
    int (Cli::*run)(const CommandLine&);
};

const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        {"eval", false, {}, {}, &Cli::eval},
        {"categories", true, {}, {}, &Cli::categories},
        {"payways", true, {}, {}, &Cli::payways},
        {"add",
         true,
         {"--year", "--month", "--date", "--category", "--details", "--amount", "--payway"},
         {},
         &Cli::add},
        {"list",
         true,
         {"--closing-day", "--date", "--category", "--details", "--amount-max", "--amount-min",
          "--payway", "--sort"},
         {"--calendar", "--ascend", "--descend"},
         &Cli::list},
        {"lists", true, {}, {}, &Cli::lists},
        {"edit", true, {}, {}, &Cli::edit},
        {"delete", true, {}, {}, &Cli::remove},
        {"note", true, {}, {}, &Cli::note},
        {"convert-categories", true, {}, {}, &Cli::convertCategories},
        {"convert-payways", true, {}, {}, &Cli::convertPayways},
        {"resave", true, {}, {}, &Cli::resave},
        {"backups", true, {}, {}, &Cli::backups},
        {"restore", true, {"--snapshot"}, {}, &Cli::restore},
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

}  // namespace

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
            finish(kExitSuccess);
        }
        return kExitUsage;
    }
}

int Cli::runCommand(const std::string& name, const std::vector<std::string>& arguments,
                    std::size_t start) {
    const Command* command = findCommand(name);
    if (!command) {
        throw UsageError{"unknown command " + name};
    }
    if (!command->startsUp) {
        localizer_.emplace(languageFromEnvironment());
        return (this->*command->run)(
            parseCommandLine(arguments, start, command->valueOptions, command->flagOptions));
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    return finish((this->*command->run)(
        parseCommandLine(arguments, start, command->valueOptions, command->flagOptions)));
}

// Starts as the app starts: user defaults, first-run set-up, password, lists.
int Cli::startUp() {
    auto loaded = UserDefaults::load(UserDefaults::defaultPath());
    if (!loaded) {
        err_ << "ledgora-cli: " << loaded.error().describe() << "\n";
        return kExitDataProblem;
    }
    defaults_.emplace(std::move(*loaded));
    const Language language = languageFromEnvironment();
    localizer_.emplace(language);
    host_ = std::make_unique<CliHost>(err_);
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
    return kExitSuccess;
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
    const Errors errors = controller_->applicationWillTerminate();
    if (Status written = defaults_->synchronize(); !written) {
        err_ << "ledgora-cli: " << written.error().describe() << "\n";
        return kExitDataProblem;
    }
    return errors.empty() && !loadedADamagedMonth() ? code : kExitDataProblem;
}

int Cli::dataProblem(const Errors& errors) {
    return errors.empty() ? kExitSuccess : kExitDataProblem;
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const Clock& clock) {
    Cli cli(out, err, clock);
    return cli.run(arguments);
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const SystemClock clock;
    return runCli(arguments, out, err, clock);
}

}  // namespace ledgora
