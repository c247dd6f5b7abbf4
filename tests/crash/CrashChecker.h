#pragma once

// The checks after each kill: the next start as the next run would make it, then every month
// file, record, note and backup against the model.

#include "CrashModel.h"
#include "store/MonthFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace ledgora::crash {

// What a data folder holds after a kill: every copy of each test record, and the notes.
struct Found {
    std::map<std::uint64_t, std::vector<State>> records;
    std::map<MonthKey, std::string> notes;
};

// Temporary files of atomic writes left anywhere under `folder`.
std::size_t temporaryFilesUnder(const std::filesystem::path& folder);

class Checker {
public:
    Checker(std::string folder, Figures& figures) : folder_(std::move(folder)), figures_(figures) {}

    // Counts a fault and prints the first twenty.
    void fault(const std::string& what);
    // A month file decoded as it is stored; a fault when it cannot be.
    std::optional<DecodedMonth> decode(const std::string& path);
    Found readFolder();
    void checkBackups();
    // After a kill and the next start: everything filed is there once, with its filed values
    // or a later announced change; the model then takes what was found.
    void check(Model& model);

private:
    std::string folder_;
    Figures& figures_;
    int printed_ = 0;
};

// Starts a controller as the next run would and checks that every month reads.
void restart(const std::string& folder, Checker& checker);

}  // namespace ledgora::crash
