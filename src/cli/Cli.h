#pragma once

#include "app/KController.h"
#include "cli/CliHost.h"
#include "cli/CommandLine.h"
#include "cli/Output.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// One run of ledgora-cli: the global options, the start-up as the app starts, one command,
// and the end as the app ends. The commands are spread over files by what they work on:
// the records of months (RecordCommands.cpp) and the folder as a whole (FolderCommands.cpp).
class Cli {
public:
    Cli(std::ostream& out, std::ostream& err, const Clock& clock)
        : out_(out), err_(err), clock_(clock) {}

    int run(const std::vector<std::string>& arguments);

    // --- Commands (the table in Commands.cpp names them) ---------------------------------
    int eval(const CommandLine& line);
    int categories(const CommandLine& line);
    int payways(const CommandLine& line);
    int add(const CommandLine& line);
    int list(const CommandLine& line);
    int lists(const CommandLine& line);
    int edit(const CommandLine& line);
    int remove(const CommandLine& line);
    int note(const CommandLine& line);
    int convertCategories(const CommandLine& line);
    int convertPayways(const CommandLine& line);
    int resave(const CommandLine& line);
    int backups(const CommandLine& line);
    int restore(const CommandLine& line);

private:
    int runCommand(const std::string& command, const std::vector<std::string>& arguments,
                   std::size_t start);
    int startUp();
    int finish(int code);
    bool loadedADamagedMonth() const;

    std::shared_ptr<MonthDataList> monthList(const CommandLine& line);
    RecordPtr recordAt(MonthDataList& list, std::string_view index);
    void printRecord(const PaymentData& record);
    int convert(const CommandLine& line, bool categories);
    static int dataProblem(const Errors& errors);

    std::ostream& out_;
    std::ostream& err_;
    const Clock& clock_;
    bool json_ = false;
    std::optional<std::string> dataFolder_;
    std::optional<UserDefaults> defaults_;
    std::optional<ResourceLocalizer> localizer_;
    std::unique_ptr<CliHost> host_;
    std::unique_ptr<KController> controller_;
};

}  // namespace ledgora
