#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace ledgora {

// The stored fields of one record, compared as they are written: two records are the same
// when every field is.
struct RecordValues {
    int year = 0;
    int month = 0;
    int date = 0;
    int category = 0;
    std::string details;
    float amount = 0;
    int payway = 0;

    auto tied() const { return std::tie(year, month, date, category, details, amount, payway); }
    bool operator==(const RecordValues& other) const { return tied() == other.tied(); }
    bool operator<(const RecordValues& other) const { return tied() < other.tied(); }
};

// One version of a month: its records in stored order and its note.
struct MonthSide {
    std::vector<RecordValues> records;
    std::string note;
};

// Which copy a change was made in: the month file in the folder, or the copy the sync
// engine kept beside it (the other device's).
enum class MergeSide { File, Copy };

struct MergeChange {
    enum class Kind {
        Added,     // a record only this side has (after), kept
        Removed,   // a record of the ancestor this side deleted (before), deleted
        Changed,   // a record of the ancestor this side edited (before → after), edit taken
        Conflict,  // edited on both sides differently, or edited on one and deleted on the
                   // other: every edited version is kept for the user to choose
        Review,    // without an ancestor: a record only this side has, kept for review
    };
    Kind kind = Kind::Added;
    MergeSide side = MergeSide::File;
    std::optional<RecordValues> before;  // the ancestor's record
    std::optional<RecordValues> after;   // this side's record
    // For a conflict, the other side's record (absent when the other side deleted it).
    std::optional<RecordValues> other;
};

struct MonthMerge {
    bool hasAncestor = false;
    // The merged records by day; within a day the ancestor's that remain, then the file's
    // additions, then the copy's.
    std::vector<RecordValues> records;
    std::string note;
    // Both notes were changed differently and are both kept in `note`.
    bool noteConflict = false;
    std::vector<MergeChange> changes;

    std::size_t count(MergeChange::Kind kind) const;
    // Nothing needs the user's eye: no conflict and nothing marked for review.
    bool clean() const {
        return !noteConflict && count(MergeChange::Kind::Conflict) == 0 &&
               count(MergeChange::Kind::Review) == 0;
    }
};

// Merges two versions of a month record by record. With their common ancestor: a record
// added on either side is kept (once when both added it), one deleted on one side and
// untouched on the other is deleted, one edited on one side takes the edit, one edited
// differently on both sides (or edited on one, deleted on the other) is a conflict whose
// every edited version is kept. An edit is told from a deletion and an addition by the
// fields the two records share (at least three of day, category, details, amount, payway).
// Without an ancestor: the union, a record both have (as many times as both have it) once,
// every other marked for review. Notes: a changed one wins over an unchanged one; two that
// differ are both kept, the file's first.
MonthMerge mergeMonth(const std::optional<MonthSide>& ancestor, const MonthSide& file,
                      const MonthSide& copy);

// How far apart two versions are: the records edited, deleted and added on the way from `a`
// to `b` (as mergeMonth tells them), counted with their repetitions.
std::size_t recordDistance(const std::vector<RecordValues>& a, const std::vector<RecordValues>& b);

// The index of the candidate (the kept versions of the month, newest first) that is the
// likeliest common ancestor of `file` and `copy`: of those sharing records with both (or, for
// two empty sides, any), the ones fewest changes away from the two together lie on the way
// from one side to the other; they are this device's saves since the two parted, so the one
// nearest the side the newest of them is far from is taken (of equals, the newest). Nothing
// when none shares records with both.
//
// Content alone cannot always tell a record the other side deleted from one this device added
// after the two parted; of such versions the older is taken, which may bring back a record
// the other side deleted rather than delete one this device added.
std::optional<std::size_t> pickAncestor(const std::vector<MonthSide>& candidates,
                                        const MonthSide& file, const MonthSide& copy);

}  // namespace ledgora
