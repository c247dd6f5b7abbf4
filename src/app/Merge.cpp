// Merging two versions of a month that two devices changed apart, record by record.
#include "app/Merge.h"

#include <algorithm>
#include <map>

namespace ledgora {

namespace {

using Counts = std::map<RecordValues, std::size_t>;

// Records carry no identity here, so equal ones are told apart only by how many there are.
Counts countsOf(const std::vector<RecordValues>& records) {
    Counts counts;
    for (const RecordValues& record : records) {
        ++counts[record];
    }
    return counts;
}

// The records of `a` that `b` lacks, with their repetitions, in the order of `a`.
std::vector<RecordValues> minus(const std::vector<RecordValues>& a,
                                const std::vector<RecordValues>& b) {
    // Each match uses up one instance of `b`. With a = x, x, y and b = x, the first x is matched
    // and the second x and y are returned.
    Counts left = countsOf(b);
    std::vector<RecordValues> rest;
    for (const RecordValues& record : a) {
        if (auto found = left.find(record); found != left.end() && found->second > 0) {
            --found->second;
        } else {
            rest.push_back(record);
        }
    }
    return rest;
}

// Gives 0 to 5. The whole date counts as one field, so moving a record to another day costs one
// point, even across a month or year.
int sharedFields(const RecordValues& a, const RecordValues& b) {
    return int(a.year == b.year && a.month == b.month && a.date == b.date) +
           int(a.category == b.category) + int(a.details == b.details) + int(a.amount == b.amount) +
           int(a.payway == b.payway);
}
// A record with new details and a new amount still shares date, category and payway, which makes
// 3: an edit. One more difference makes it a deletion and an addition.
constexpr int kEditSharesFields = 3;

// What one side did to the ancestor: each ancestor record it lacks is edited (into the
// added record that shares the most fields with it, at least kEditSharesFields) or deleted.
struct SideDiff {
    // A multimap, since equal ancestor records may have been edited into different ones.
    std::multimap<RecordValues, RecordValues> edits;  // ancestor record → edited record
    Counts deleted;
    std::vector<RecordValues> added;
};

// Pairs greedily in ancestor order: an earlier removed record takes its best match first, and a
// later one chooses from what is left. For each ancestor value, the instances kept, edited and
// deleted add up to the number the ancestor had.
SideDiff diffAgainst(const std::vector<RecordValues>& ancestor,
                     const std::vector<RecordValues>& side) {
    SideDiff diff;
    const std::vector<RecordValues> removed = minus(ancestor, side);
    std::vector<RecordValues> added = minus(side, ancestor);
    std::vector<bool> used(added.size(), false);
    for (const RecordValues& before : removed) {
        // Starting one below the threshold lets exactly 3 shared fields qualify. As only a higher
        // score replaces the choice, a tie goes to the earliest added record.
        int best = kEditSharesFields - 1;
        std::optional<std::size_t> chosen;
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (const int shared = sharedFields(before, added[i]); !used[i] && shared > best) {
                best = shared;
                chosen = i;
            }
        }
        if (chosen) {
            // An added record can be the outcome of only one edit; without this mark, two removed
            // records could both claim it.
            used[*chosen] = true;
            diff.edits.emplace(before, added[*chosen]);
        } else {
            ++diff.deleted[before];
        }
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (!used[i]) {
            diff.added.push_back(added[i]);
        }
    }
    return diff;
}

// What became of one instance of an ancestor record on one side.
struct Fate {
    enum class Kind { Kept, Edited, Deleted } kind = Kind::Kept;
    // Filled only when `kind` is Edited.
    RecordValues edited;
};

// Takes the fate of the next instance of `record`: kept while the side still has it, then
// its edits, then deleted.
Fate takeFate(const RecordValues& record, Counts& keptLeft, SideDiff& diff) {
    // Consumes from `keptLeft` and `diff`, so call it once per ancestor instance and side. If the
    // ancestor has x three times and the side has x and an edited x, the calls answer Kept,
    // Edited, Deleted.
    if (auto kept = keptLeft.find(record); kept != keptLeft.end() && kept->second > 0) {
        --kept->second;
        return {};
    }
    if (auto edit = diff.edits.find(record); edit != diff.edits.end()) {
        Fate fate{Fate::Kind::Edited, edit->second};
        // Erasing by iterator drops this one edit; erasing by key would lose the edits of the
        // other equal records.
        diff.edits.erase(edit);
        return fate;
    }
    return {Fate::Kind::Deleted, {}};
}

// `ancestor` is null when no common version is known. `conflict` is set on every path, true only
// when both texts had to be joined.
std::string mergedNote(const std::string* ancestor, const std::string& file,
                       const std::string& copy, bool& conflict) {
    conflict = false;
    if (file == copy) {
        return file;
    }
    // When one side still has the ancestor's note, the other side's wins, even if it was cleared
    // to an empty one.
    if (ancestor) {
        if (file == *ancestor) {
            return copy;
        }
        if (copy == *ancestor) {
            return file;
        }
    }
    // A note contained in the other adds nothing, so the longer one stands: "Rent" and "Rent paid"
    // give "Rent paid". An empty note yields to the other in the same way.
    if (file.empty() || copy.find(file) != std::string::npos) {
        return copy;
    }
    if (copy.empty() || file.find(copy) != std::string::npos) {
        return file;
    }
    conflict = true;
    return file + "\n\n" + copy;
}

// The stable sort keeps records of one day in the order the merge appended them.
void sortByDay(std::vector<RecordValues>& records) {
    std::stable_sort(
        records.begin(), records.end(), [](const RecordValues& a, const RecordValues& b) {
            return std::tie(a.year, a.month, a.date) < std::tie(b.year, b.month, b.date);
        });
}

// Walks the ancestor's records, pairing what each side did to the same instance, then appends both
// sides' additions. Records that both sides kept produce no change entry; where edits disagree,
// both results stay in the month and the entry is a Conflict.
MonthMerge threeWay(const MonthSide& ancestor, const MonthSide& file, const MonthSide& copy) {
    using Kind = MergeChange::Kind;
    MonthMerge merge;
    merge.hasAncestor = true;
    SideDiff fileDiff = diffAgainst(ancestor.records, file.records);
    SideDiff copyDiff = diffAgainst(ancestor.records, copy.records);
    Counts fileKept = countsOf(file.records);
    Counts copyKept = countsOf(copy.records);
    for (const RecordValues& before : ancestor.records) {
        const Fate onFile = takeFate(before, fileKept, fileDiff);
        const Fate onCopy = takeFate(before, copyKept, copyDiff);
        using F = Fate::Kind;
        if (onFile.kind == F::Kept && onCopy.kind == F::Kept) {
            merge.records.push_back(before);
            continue;
        }
        if (onFile.kind != F::Edited && onCopy.kind != F::Edited) {
            // Deleted on one side (or both), untouched on the other: deleted.
            if (onFile.kind == F::Deleted) {
                // When both sides deleted the record, two Removed entries are made, one per side.
                merge.changes.push_back({Kind::Removed, MergeSide::File, before, {}, {}});
            }
            if (onCopy.kind == F::Deleted) {
                merge.changes.push_back({Kind::Removed, MergeSide::Copy, before, {}, {}});
            }
            continue;
        }
        if (onFile.kind == F::Edited && onCopy.kind == F::Edited) {
            merge.records.push_back(onFile.edited);
            // The same edit on both sides yields one record and one Changed entry, listed under
            // File with both results filled in.
            if (onFile.edited == onCopy.edited) {
                merge.changes.push_back(
                    {Kind::Changed, MergeSide::File, before, onFile.edited, onCopy.edited});
            } else {
                merge.records.push_back(onCopy.edited);
                merge.changes.push_back(
                    {Kind::Conflict, MergeSide::File, before, onFile.edited, onCopy.edited});
            }
            continue;
        }
        // Exactly one side is Edited from here on, since the cases of none and both have already
        // continued.
        const bool fileEdited = onFile.kind == F::Edited;
        const Fate& edited = fileEdited ? onFile : onCopy;
        const Fate& other = fileEdited ? onCopy : onFile;
        const MergeSide side = fileEdited ? MergeSide::File : MergeSide::Copy;
        merge.records.push_back(edited.edited);
        if (other.kind == F::Kept) {
            merge.changes.push_back({Kind::Changed, side, before, edited.edited, {}});
        } else {
            // Edited on one side, deleted on the other: the edit is kept for the user.
            merge.changes.push_back({Kind::Conflict, side, before, edited.edited, {}});
        }
    }
    // Additions: one both sides made is kept once.
    Counts copyAdded = countsOf(copyDiff.added);
    for (const RecordValues& record : fileDiff.added) {
        merge.records.push_back(record);
        merge.changes.push_back({Kind::Added, MergeSide::File, {}, record, {}});
        if (auto same = copyAdded.find(record); same != copyAdded.end() && same->second > 0) {
            --same->second;
        }
    }
    // Counts, not mere presence, decide what is skipped: if the file added x once and the copy
    // added it twice, the copy's first x is skipped and its second kept, giving two.
    Counts fileAdded = countsOf(fileDiff.added);
    for (const RecordValues& record : copyDiff.added) {
        if (auto same = fileAdded.find(record); same != fileAdded.end() && same->second > 0) {
            --same->second;
            continue;
        }
        merge.records.push_back(record);
        merge.changes.push_back({Kind::Added, MergeSide::Copy, {}, record, {}});
    }
    sortByDay(merge.records);
    merge.note = mergedNote(&ancestor.note, file.note, copy.note, merge.noteConflict);
    return merge;
}

// Without an ancestor, a record on one side only may be an addition there or a deletion on the
// other, so it is kept and marked Review. File x, x, y and copy x, z give x, x, y, z, with the
// second x, y and z to review.
MonthMerge twoWay(const MonthSide& file, const MonthSide& copy) {
    using Kind = MergeChange::Kind;
    MonthMerge merge;
    Counts copyLeft = countsOf(copy.records);
    // Instances already taken from the file that the copy has too; the second loop skips that many
    // of the copy's.
    Counts shared;
    for (const RecordValues& record : file.records) {
        merge.records.push_back(record);
        if (auto same = copyLeft.find(record); same != copyLeft.end() && same->second > 0) {
            --same->second;
            ++shared[record];
        } else {
            merge.changes.push_back({Kind::Review, MergeSide::File, {}, record, {}});
        }
    }
    for (const RecordValues& record : copy.records) {
        if (auto same = shared.find(record); same != shared.end() && same->second > 0) {
            --same->second;
            continue;
        }
        merge.records.push_back(record);
        merge.changes.push_back({Kind::Review, MergeSide::Copy, {}, record, {}});
    }
    sortByDay(merge.records);
    merge.note = mergedNote(nullptr, file.note, copy.note, merge.noteConflict);
    return merge;
}

}  // namespace

std::size_t MonthMerge::count(MergeChange::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        changes.begin(), changes.end(), [&](const MergeChange& c) { return c.kind == kind; }));
}

MonthMerge mergeMonth(const std::optional<MonthSide>& ancestor, const MonthSide& file,
                      const MonthSide& copy) {
    return ancestor ? threeWay(*ancestor, file, copy) : twoWay(file, copy);
}

// An edit counts as one step, not as a deletion plus an addition: one changed amount and one new
// record make 2, and equal lists make 0.
std::size_t recordDistance(const std::vector<RecordValues>& a, const std::vector<RecordValues>& b) {
    const SideDiff diff = diffAgainst(a, b);
    std::size_t deleted = 0;
    for (const auto& [record, count] : diff.deleted) {
        // `deleted` maps a record to its repetitions, so its size alone would count two equal
        // deleted records as one.
        deleted += count;
    }
    return diff.edits.size() + deleted + diff.added.size();
}

// Returns an index into `candidates`, or nothing when none is related to both sides. Among related
// ones, those with the smallest summed distance to the two sides compete.
std::optional<std::size_t> pickAncestor(const std::vector<MonthSide>& candidates,
                                        const MonthSide& file, const MonthSide& copy) {
    struct Distances {
        std::size_t index;
        std::size_t toFile;
        std::size_t toCopy;
    };
    std::vector<Distances> between;
    std::size_t shortest = 0;
    // Two empty sides can share no record with a candidate, so the test below is waived for them.
    const bool bothEmpty = file.records.empty() && copy.records.empty();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::vector<RecordValues>& records = candidates[i].records;
        const auto shares = [&](const std::vector<RecordValues>& side) {
            // True when at least one record matches. An empty candidate never passes, as 0 < 0 is
            // false.
            return minus(records, side).size() < records.size();
        };
        if (!bothEmpty && !(shares(file.records) && shares(copy.records))) {
            continue;
        }
        const Distances d{i, recordDistance(records, file.records),
                          recordDistance(records, copy.records)};
        // A shorter sum discards the earlier finds, and equal sums collect: 4, 3, 3 leaves the
        // last two. The emptiness test comes first because `shortest` means nothing until a
        // candidate is held.
        if (between.empty() || d.toFile + d.toCopy < shortest) {
            between.clear();
            shortest = d.toFile + d.toCopy;
        }
        if (d.toFile + d.toCopy == shortest) {
            between.push_back(d);
        }
    }
    if (between.empty()) {
        return std::nullopt;
    }
    // The versions on the way from one side to the other are this device's saves since the
    // two parted: the newest of them lies nearest this device's side, and the ancestor is the
    // one nearest the other side.
    const bool fileIsOurs = between.front().toFile <= between.front().toCopy;
    const auto toOther = [&](const Distances& d) { return fileIsOurs ? d.toCopy : d.toFile; };
    return std::min_element(
               between.begin(), between.end(),
               [&](const Distances& a, const Distances& b) { return toOther(a) < toOther(b); })
        ->index;
}

}  // namespace ledgora
