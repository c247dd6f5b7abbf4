// The commands on what other devices changed: the conflict copies that sync engines left in
// the data folder, what merging each would do, and the merge.
#include "cli/Cli.h"

#include "app/SyncMerge.h"
#include "cli/CliApp.h"

#include <nlohmann/json.hpp>

namespace ledgora {

namespace {

using nlohmann::json;
using Kind = MergeChange::Kind;

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// kind; the empty text after it only serves a value outside the enumerators.
std::string_view kindText(Kind kind) {
    switch (kind) {
        case Kind::Added:
            return "added";
        case Kind::Removed:
            return "removed";
        case Kind::Changed:
            return "changed";
        case Kind::Conflict:
            return "conflict";
        case Kind::Review:
            return "review";
    }
    return "";
}

// Goes through a full record because recordJson and recordLine take one, while a merge change
// carries only loose values.
RecordPtr recordOf(const RecordValues& v) {
    return PaymentData::fromArchive(v.year, v.month, v.date, v.category, v.details, v.amount,
                                    v.payway);
}

// An absent side becomes a JSON null. The 0 given to recordJson is a placeholder, not a position
// in a month list, so the index is erased again before anyone can rely on it.
json valuesJson(const std::optional<RecordValues>& values) {
    if (!values) {
        return nullptr;
    }
    json record = recordJson(*recordOf(*values), 0);
    record.erase("index");
    return record;
}

// A copy without a month is one of the settings. The month is not padded, so March 2024 reads
// 2024/3.
std::string monthText(const ConflictCopy& copy) {
    return copy.month ? std::to_string(copy.month->year) + "/" + std::to_string(copy.month->month)
                      : std::string("settings");
}

// Parts that count zero are left out. A merge with 12 records, 1 conflict and 2 reviews gives "12
// records, 1 conflict (both versions kept), 2 only on one side, to review".
std::string summaryText(const MonthMerge& merge) {
    const std::size_t conflicts = merge.count(Kind::Conflict);
    const std::size_t reviews = merge.count(Kind::Review);
    std::string text =
        std::to_string(merge.records.size()) + (merge.records.size() == 1 ? " record" : " records");
    if (conflicts) {
        text +=
            ", " + std::to_string(conflicts) +
            (conflicts == 1 ? " conflict (both versions kept)" : " conflicts (both versions kept)");
    }
    if (reviews) {
        text += ", " + std::to_string(reviews) + " only on one side, to review";
    }
    if (merge.noteConflict) {
        text += ", both notes kept";
    }
    return text;
}

}  // namespace

// Serves both output modes: text lines go to result_ only without json_, while the JSON entry is
// built either way and appended only when document is not null. conflicts() calls this in both
// modes, merge() only for JSON.
void Cli::printReview(const ConflictReview& review, json* document) {
    const ConflictCopy& copy = review.copy;
    // Year and month are both 0 for a settings copy, so the two keys are present in every entry.
    json entry = {{"name", copy.name},
                  {"original", copy.original},
                  {"engine", copy.engine},
                  {"device", copy.device},
                  {"time", copy.when},
                  {"year", copy.month ? copy.month->year : 0},
                  {"month", copy.month ? copy.month->month : 0}};
    if (!json_) {
        result_ << monthText(copy) << "\t" << copy.name << "\t" << copy.engine
                << (copy.device.empty() ? "" : " (" + copy.device + ")") << "\n";
    }
    // A settings copy is described by its lists alone and returns here; the month merge below is
    // read only for a copy that has a month.
    if (!copy.month) {
        json lists = json::array();
        for (const ListMerge& list : review.lists) {
            // The order of the tests matters: mergedSize is looked at only for a list that
            // differs, and a differing list without one is reported as changed on both sides.
            std::string state = !list.differ      ? "same"
                                : list.mergedSize ? "added on one side, merged"
                                                  : "changed on both sides";
            lists.push_back({{"key", list.key},
                             {"file", list.fileSize},
                             {"copy", list.copySize},
                             {"state", state}});
            if (!json_) {
                result_ << "  list\t" << list.key << "\tfile " << list.fileSize << ", copy "
                        << list.copySize << "\t" << state << "\n";
            }
        }
        entry["lists"] = lists;
        entry["mergeable"] = review.mergeable;
        if (!json_ && !review.mergeable) {
            result_ << "  not merged\t" << review.why << "\n";
        }
        if (document) {
            document->push_back(entry);
        }
        return;
    }
    const MonthMerge& merge = review.merge;
    // recordLine is given index 0 as a filler, so the text up to and including the first tab is
    // cut off. Without a tab, find returns npos, npos + 1 wraps to 0 and the whole line stays.
    const auto line = [&](const std::optional<RecordValues>& values) {
        if (!values) {
            return std::string("(deleted)");
        }
        const std::string text = recordLine(*recordOf(*values), 0, controller_->categoryList(),
                                            controller_->paywayList());
        return text.substr(text.find('\t') + 1);
    };
    if (!json_) {
        result_ << (review.ancestor.empty()
                        ? std::string("  no common ancestor: records only one side has are kept "
                                      "for review\n")
                        : "  ancestor\t" + review.ancestor + "\n");
    }
    json changes = json::array();
    for (const MergeChange& change : merge.changes) {
        changes.push_back({{"kind", kindText(change.kind)},
                           {"side", mergeSideText(change.side)},
                           {"before", valuesJson(change.before)},
                           {"after", valuesJson(change.after)},
                           {"other", valuesJson(change.other)}});
        if (json_) {
            continue;
        }
        result_ << "  " << kindText(change.kind) << "\t" << mergeSideText(change.side) << "\t";
        // Added and Review fall to the default, which prints only the after values. A conflict
        // prints three versions: before, then after, then other behind the bar.
        switch (change.kind) {
            case Kind::Removed:
                result_ << line(change.before);
                break;
            case Kind::Changed:
                result_ << line(change.before) << "\t->\t" << line(change.after);
                break;
            case Kind::Conflict:
                result_ << line(change.before) << "\t->\t" << line(change.after) << "\t|\t"
                        << line(change.other);
                break;
            default:
                result_ << line(change.after);
        }
        result_ << "\n";
    }
    entry["ancestor"] = review.ancestor.empty() ? json(nullptr) : json(review.ancestor);
    entry["changes"] = changes;
    // Counts the records of the merged month, not the changes listed above.
    entry["count"] = merge.records.size();
    entry["note"] = merge.note;
    entry["noteConflict"] = merge.noteConflict;
    if (!json_) {
        if (merge.noteConflict) {
            result_ << "  note\tchanged on both sides: both texts kept\n";
        }
        result_ << "  result\t" << summaryText(merge) << "\n";
    }
    if (document) {
        document->push_back(entry);
    }
}

int Cli::conflicts(const CommandLine& line) {
    requirePositionals(line, 0, 0, "conflicts");
    // The arguments are checked first, so a usage mistake is reported before anything is started.
    // The controller is used only once startUp has succeeded; any other status ends the command as
    // its result.
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    Book& book = controller_->book();
    json copies = json::array();
    Errors problems;
    // A copy that cannot be reviewed is noted and skipped, so the remaining ones are still shown
    // and the problems decide the exit status at the end.
    for (const ConflictCopy& copy : book.conflictCopies()) {
        const auto review = book.reviewConflict(copy);
        if (!review) {
            problems.push_back(review.error());
            continue;
        }
        printReview(*review, &copies);
    }
    if (json_) {
        output().json({{"folder", book.folder()}, {"copies", copies}});
    }
    return dataProblem(problems);
}

// Merges either the copies of one month or, with --all, every copy found. The list is taken once
// before the loop, so merging one copy does not alter which ones are visited.
int Cli::merge(const CommandLine& line) {
    const bool all = line.has("--all");
    std::optional<YearMonth> month;
    if (all) {
        requirePositionals(line, 0, 0, "merge --all");
    } else {
        if (line.positionals.size() != 2) {
            throw UsageError{"give YEAR MONTH or --all"};
        }
        month = YearMonth{requireIntIn(line.positionals[0], "YEAR", kFirstYear, kLastYear),
                          requireIntIn(line.positionals[1], "MONTH", 1, 12)};
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    Book& book = controller_->book();
    std::vector<ConflictCopy> copies = book.conflictCopies();
    if (month) {
        // Both sides are optionals, and an empty one never equals the given month, so settings
        // copies drop out here and are merged only with --all.
        std::erase_if(copies, [&](const ConflictCopy& copy) { return copy.month != month; });
        // Naming a month that has no copy is a problem, whereas --all with nothing to merge passes
        // through with an empty problem list.
        if (copies.empty()) {
            return dataProblem({Error{controller_->filePathForYear(month->year, month->month),
                                      "has no conflict copy waiting to be merged"}});
        }
    }
    json merged = json::array();
    Errors problems;
    for (const ConflictCopy& copy : copies) {
        const auto review = controller_->mergeConflict(copy);
        if (!review) {
            problems.push_back(review.error());
            continue;
        }
        // JSON gets the full review of each merged copy, text a single line.
        if (json_) {
            printReview(*review, &merged);
        } else {
            result_ << "merged " << copy.name << " into " << copy.original << ": "
                    << (copy.month ? summaryText(review->merge) : std::string("lists merged"))
                    << "\n";
        }
    }
    // Each copy adds at most one problem, so fewer problems than copies means at least one merge
    // succeeded: 2 problems for 3 copies print the hint, 3 for 3 do not.
    if (!json_ && !copies.empty() && problems.size() < copies.size()) {
        result_ << "the copies are kept in " << book.backups().folder()
                << "/conflicts; a merge is undone with restore --snapshot\n";
    }
    // Written even when some copies failed, so the caller still learns which ones were merged.
    if (json_) {
        output().json({{"folder", book.folder()}, {"merged", merged}});
    }
    return dataProblem(problems);
}

}  // namespace ledgora
