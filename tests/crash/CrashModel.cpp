/*
 * Replays the child's report lines into a model that the real folder can be compared with. apply()
 * queues announced changes per record and per month note; a completing line makes the last queued
 * one the filed state and empties the queue. The free functions turn real records into comparable
 * values.
 */
#include "CrashModel.h"

#include <charconv>
#include <sstream>

namespace ledgora::crash {

std::string describe(const std::optional<State>& state) {
    if (!state) {
        return "absent";
    }
    std::ostringstream text;
    text << state->year << "/" << state->month << "/" << state->date << " c" << state->category
         << " " << state->amount << " p" << state->payway;
    return text.str();
}

State stateOf(const PaymentData& record) {
    return {record.year(),     record.month(),  record.date(),
            record.category(), record.amount(), record.payway()};
}

// The digits must run to the end of the text: "r12" gives 12, while "r", "r12x", "r-1" and a
// number beyond 64 bits give nullopt.
std::optional<std::uint64_t> idOf(const std::string& details) {
    if (details.size() < 2 || details[0] != 'r') {
        return std::nullopt;
    }
    std::uint64_t id = 0;
    const auto [end, ec] = std::from_chars(details.data() + 1, details.data() + details.size(), id);
    if (ec != std::errc() || end != details.data() + details.size()) {
        return std::nullopt;
    }
    return id;
}

std::uint64_t Model::apply(const std::string& line) {
    std::istringstream in(line);
    char kind = 0;
    in >> kind;
    if (kind == 'A' || kind == 'E') {
        std::uint64_t id = 0;
        State s;
        in >> id >> s.year >> s.month >> s.date >> s.category >> s.amount >> s.payway;
        records[id].changes.push_back(s);
        ++pendingOperations;
    } else if (kind == 'a') {
        std::uint64_t id = 0;
        in >> id;
        Tracked& record = records[id];
        // A change must have been announced for this id, as back() needs a non-empty vector. The
        // add also leaves pendingOperations, so a later 'S' does not count it twice.
        record.filed = record.changes.back();
        record.changes.clear();
        --pendingOperations;
        return 1;
    } else if (kind == 'D') {
        std::uint64_t id = 0;
        in >> id;
        records[id].changes.push_back(std::nullopt);
        ++pendingOperations;
    } else if (kind == 'N') {
        int year = 0;
        int month = 0;
        std::string text;
        in >> year >> month >> text;
        notes[monthKey(year, month)].second.push_back(text);
        ++pendingOperations;
    } else if (kind == 'V') {
        char field = 0;
        int a = 0;
        int b = 0;
        in >> field >> a >> b;
        for (auto& [id, record] : records) {
            // The swap starts from the newest announced state, not the filed one: with a=2 and
            // b=5, a record filed under 5 but since edited to 2 becomes 5.
            const std::optional<State> latest =
                record.changes.empty() ? record.filed : record.changes.back();
            if (!latest) {
                continue;
            }
            State converted = *latest;
            int& index = field == 'c' ? converted.category : converted.payway;
            if (index != a && index != b) {
                continue;
            }
            index = index == a ? b : a;
            record.changes.push_back(converted);
            record.conversionChange = record.changes.size() - 1;
        }
        conversion = PendingConversion{field, a, b};
        ++pendingOperations;
    } else if (kind == 'S') {
        for (auto& [id, record] : records) {
            if (!record.changes.empty()) {
                record.filed = record.changes.back();
                record.changes.clear();
            }
            record.conversionChange.reset();
        }
        // The names swap in the same step that files the moved indexes, so each moved record still
        // points at its own name.
        if (conversion) {
            auto& names = conversion->field == 'c' ? categories : payways;
            std::swap(names.at(static_cast<std::size_t>(conversion->a)),
                      names.at(static_cast<std::size_t>(conversion->b)));
            conversion.reset();
        }
        for (auto& [key, note] : notes) {
            if (!note.second.empty()) {
                note.first = note.second.back();
                note.second.clear();
            }
        }
        // The save itself counts as one operation: the lines 'A', 'a', 'E', 'S' return 0, 1, 0 and
        // 2.
        const std::uint64_t done = pendingOperations + 1;
        pendingOperations = 0;
        return done;
    }
    return 0;
}

}  // namespace ledgora::crash
