#pragma once

// What the kill test knows: the state of a record as the child reports it, and the parent's
// model of what must be on disk after a kill.

#include "app/KController.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ledgora::crash {

constexpr int kFirstYear = 2004;
constexpr int kYears = 2;

struct State {
    int year = 0;
    int month = 0;
    int date = 0;
    int category = 0;
    float amount = 0;
    int payway = 0;
    bool operator==(const State&) const = default;
};

std::string describe(const std::optional<State>& state);
State stateOf(const PaymentData& record);
// The number the test gave a record in its details ("r<id>"), if it is one of its records.
std::optional<std::uint64_t> idOf(const std::string& details);

struct Tracked {
    std::optional<State> filed;                 // completed; nullopt: absent
    std::vector<std::optional<State>> changes;  // announced since, not yet completed
    // The change that the conversion of the lists announced last made, if it moved this record.
    std::optional<std::size_t> conversionChange;
};

// Two entries of a list of names swapped by the preferences' conversion, not yet completed.
struct PendingConversion {
    char field = 'c';  // 'c' categories, 'p' payways
    int a = 0;
    int b = 0;
};

struct Figures {
    std::uint64_t kills = 0;
    std::uint64_t completed = 0;  // adds written, and changes covered by a successful save
    std::uint64_t recordsChecked = 0;
    std::uint64_t recordsLost = 0;
    std::uint64_t otherFaults = 0;
    std::uint64_t leftoverTemporaryFiles = 0;
    std::uint64_t unfinishedSaves = 0;  // kills that left a committed journal to finish
};

class Model {
public:
    std::map<std::uint64_t, Tracked> records;
    std::map<MonthKey, std::pair<std::string, std::vector<std::string>>> notes;
    std::uint64_t pendingOperations = 0;
    // The lists of names as last completed, and a conversion of them under way.
    std::vector<std::string> categories;
    std::vector<std::string> payways;
    std::optional<PendingConversion> conversion;

    // Applies one report line; answers the number of operations it completed.
    std::uint64_t apply(const std::string& line);
};

}  // namespace ledgora::crash
