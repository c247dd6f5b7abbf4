// Merging the conflict copies that sync engines leave in a data folder: the review of what a
// merge would do, and the merge as one journaled step after a snapshot.
#include "app/SyncMerge.h"

#include "app/Book.h"
#include "app/BookErrors.h"
#include "store/AtomicFile.h"
#include "store/PropertyList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace ledgora {

namespace fs = std::filesystem;

// Finds out what merging a conflict copy into the month file or settings dictionary would give,
// then writes that merge as one step and moves the copy among the backups. Book::conflictCopies()
// lists what still waits, Book::reviewConflict() compares one copy with the book's own data, and
// Book::mergeConflict() runs that review again before it writes. A list of merged copies in the
// data folder ties them together: it is written with the merge and read by the next listing, so a
// merged copy still lying in the folder is not offered again. Hence the order: snapshot, write,
// then put the copy away.
std::string_view mergeSideText(MergeSide side) {
    return side == MergeSide::File ? "file" : "copy";
}

namespace {

// Copies the records into plain values, in the same order and apart from the RecordPtr objects.
// The braces fill RecordValues by position, so a change to its fields must be followed here.
std::vector<RecordValues> valuesOf(const RecordArray& records) {
    std::vector<RecordValues> values;
    values.reserve(records.size());
    for (const RecordPtr& record : records) {
        values.push_back({record->year(), record->month(), record->date(), record->category(),
                          record->details(), record->amount(), record->payway()});
    }
    return values;
}

MonthSide sideOf(const DecodedMonth& decoded) {
    return {valuesOf(decoded.records), decoded.summary};
}

// A digest of a copy's bytes, enough to tell whether the copy in the folder is the one whose
// merge was written (not a safeguard against anyone).
std::string digestOf(const std::vector<std::uint8_t>& bytes) {
    // 64-bit FNV-1a: each byte is xored in before the multiplication, and the product wraps modulo
    // 2^64 by the rules of unsigned arithmetic. Digests are kept in the merged list, so any change
    // to this computation makes the entries already on disk match nothing.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    // Sixteen hexadecimal digits and the closing null. The zero padding keeps a small hash at full
    // width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Identifies one merged copy by name, length and digest together. A copy that comes back under an
// old name with other bytes therefore counts as new.
struct MergedEntry {
    std::string name;
    std::int64_t size = 0;
    std::string digest;
};

// A list that is missing, unreadable or not a property list gives no entries, and no error is
// reported. The cost is that a copy merged earlier but still in the folder is listed again.
std::vector<MergedEntry> readMergedList(const std::string& folder) {
    std::vector<MergedEntry> entries;
    const FileContents contents =
        readWholeFile(folder + "/" + std::string(kSyncMergedFileName), FinalLink::Refuse);
    if (contents.failure) {
        return entries;
    }
    const auto parsed = parsePropertyList(contents.bytes);
    const PlistArray* array = parsed ? parsed->asArray() : nullptr;
    // The conditional yields a PlistArray of its own, which the loop keeps alive to its end, so
    // the empty fallback does not dangle. An entry that lacks one of the three keys, or has the
    // wrong type there, is skipped and the rest still count.
    for (const PlistValue& item : array ? *array : PlistArray{}) {
        const PlistValue* name = item.find("Name");
        const PlistValue* size = item.find("Size");
        const PlistValue* digest = item.find("Digest");
        if (name && name->asString() && size && size->asInteger() && digest && digest->asString()) {
            entries.push_back({*name->asString(), *size->asInteger(), *digest->asString()});
        }
    }
    return entries;
}

// Writes the three keys that readMergedList() demands of an entry; rename one here and the list
// reads back as empty.
std::vector<std::uint8_t> mergedListBytes(const std::vector<MergedEntry>& entries) {
    PlistArray array;
    for (const MergedEntry& entry : entries) {
        PlistDict dict;
        dict.emplace_back("Name", PlistValue(entry.name));
        dict.emplace_back("Size", PlistValue(entry.size));
        dict.emplace_back("Digest", PlistValue(entry.digest));
        array.emplace_back(std::move(dict));
    }
    return toXmlPropertyList(PlistValue(std::move(array)));
}

// Both the listing and the merge build their entry here, so what is recorded and what is later
// looked up agree.
MergedEntry entryOf(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return {name, static_cast<std::int64_t>(bytes.size()), digestOf(bytes)};
}

bool listed(const std::vector<MergedEntry>& entries, const MergedEntry& entry) {
    return std::any_of(entries.begin(), entries.end(), [&](const MergedEntry& e) {
        return e.name == entry.name && e.size == entry.size && e.digest == entry.digest;
    });
}

// Moves a merged copy into the backups' folder of conflict copies, under a name not taken
// there yet. The copy is never removed: it stays in place when it cannot be moved.
Status putAway(const std::string& folder, const std::string& backupFolder,
               const std::string& name) {
    if (Status made = makeFolder(backupFolder); !made) {
        return made;
    }
    const std::string target = backupFolder + "/" + std::string(kConflictCopiesFolder);
    if (Status made = makeFolder(target); !made) {
        return made;
    }
    std::string destination = target + "/" + name;
    struct stat info {};
    // A rename would replace a file of the same name, so a free name is sought first: NAME, then
    // 2-NAME, then 3-NAME. lstat also finds a link whose target is gone, and so counts its name as
    // taken.
    for (int n = 2; ::lstat(destination.c_str(), &info) == 0; ++n) {
        destination = target + "/" + std::to_string(n) + "-" + name;
    }
    const std::string from = folder + "/" + name;
    if (fileSystemOps().rename(from.c_str(), destination.c_str()) != 0) {
        return Error{from, "could not be moved into " + target};
    }
    // The folder that gained the entry is flushed before the one that lost it, so the new name is
    // asked onto the disk first.
    if (Status flushed = flushFolder(target); !flushed) {
        return flushed;
    }
    return flushFolder(folder);
}

// An entry that is no string gets a placeholder, not a gap, so each position and the length stay
// those of the array. A null value, or one that is no array, gives an empty list.
std::vector<std::string> stringsOf(const PlistValue* value) {
    std::vector<std::string> strings;
    if (const PlistArray* array = value ? value->asArray() : nullptr) {
        for (const PlistValue& item : *array) {
            strings.push_back(item.asString() ? *item.asString() : std::string("\x01<entry>"));
        }
    }
    return strings;
}

}  // namespace

std::vector<ConflictCopy> Book::conflictCopies() {
    std::vector<ConflictCopy> copies = conflictCopiesIn(folder_);
    if (copies.empty()) {
        return copies;
    }
    const std::vector<MergedEntry> merged = readMergedList(folder_);
    if (merged.empty()) {
        return copies;
    }
    // Drops the copies whose merge is already written. One that cannot be read stays in the
    // result, because nothing shows that it was merged.
    std::erase_if(copies, [&](const ConflictCopy& copy) {
        const FileContents contents = readWholeFile(folder_ + "/" + copy.name, FinalLink::Refuse);
        if (contents.failure || !listed(merged, entryOf(copy.name, contents.bytes))) {
            return false;
        }
        // Its merge was written; a kill came before it was put away.
        if (holdsLock()) {
            if (Status moved = putAway(folder_, backups().folder(), copy.name); !moved) {
                context_.log(moved.error().describe());
            }
        }
        return true;
    });
    return copies;
}

// Works out the outcome without writing a merge. An error means that one side could not be read;
// two readable sides that no rule can join give a review with `mergeable` false and the reason in
// `why`.
Result<ConflictReview> Book::reviewConflict(const ConflictCopy& copy) {
    ConflictReview review;
    review.copy = copy;
    const std::string copyPath = folder_ + "/" + copy.name;
    // The copy is read as it lies in the folder: an engine never makes a link.
    const FileContents contents = readWholeFile(copyPath, FinalLink::Refuse);
    if (contents.failure) {
        return contents.failure->error;
    }
    if (!copy.month) {
        const auto theirs = parsePropertyList(contents.bytes);
        if (!theirs) {
            return Error{copyPath,
                         "cannot be read (" + theirs.error().message + "); it is kept as it is"};
        }
        const auto ours = settingsDictionary().read();
        if (!ours) {
            return ours.error();
        }
        for (const std::string_view key : {kCategoryListKey, kPaywayListKey, kColorListKey}) {
            ListMerge list;
            list.key = std::string(key);
            const PlistValue* mine = ours->find(key);
            const PlistValue* other = theirs->find(key);
            const std::vector<std::string> a = stringsOf(mine);
            const std::vector<std::string> b =
                key == kColorListKey ? std::vector<std::string>{} : stringsOf(other);
            list.fileSize = mine && mine->asArray() ? mine->asArray()->size() : 0;
            list.copySize = other && other->asArray() ? other->asArray()->size() : 0;
            // With one side missing, the pointers are compared instead: two nulls are the same,
            // one null is a difference.
            const bool same = (mine && other) ? *mine == *other : mine == other;
            list.differ = !same;
            if (!same && key != kColorListKey) {
                const auto& shorter = a.size() <= b.size() ? a : b;
                const auto& longer = a.size() <= b.size() ? b : a;
                // Records hold categories and payways as numbers, so entries must keep their
                // positions, and lists merge only when the longer begins with the shorter. {A, B}
                // and {A, B, C} merge to 3 entries; {A, B} and {A, C} do not merge. A missing list
                // is empty and so begins any other.
                if (std::equal(shorter.begin(), shorter.end(), longer.begin())) {
                    list.mergedSize = longer.size();
                }
            } else if (!same) {
                // Colours follow the categories: the longer list, when the categories merge.
                list.mergedSize = std::max(list.fileSize, list.copySize);
            }
            // When several lists clash, `why` ends up naming the last of them. The check of the
            // other keys below leaves that reason alone.
            if (list.differ && !list.mergedSize) {
                review.mergeable = false;
                review.why = "the " + list.key +
                             " entries were changed on both devices; change the lists in the "
                             "preferences on one device, then merge again";
            }
            review.lists.push_back(std::move(list));
        }
        // Anything else the dictionary holds (the schedules, say) is merged by no rule here:
        // a difference keeps the copy for the user.
        const auto keysOf = [](const PlistValue& dict) {
            std::vector<std::string> keys;
            if (const PlistDict* entries = dict.asDict()) {
                for (const auto& [key, value] : *entries) {
                    keys.push_back(key);
                }
            }
            return keys;
        };
        // Keys of both sides, so that one present on a single side is found too and counts as a
        // difference. A shared key appears twice, which only repeats the same comparison.
        std::vector<std::string> keys = keysOf(*ours);
        for (const std::string& key : keysOf(*theirs)) {
            keys.push_back(key);
        }
        for (const std::string& key : keys) {
            if (key == kCategoryListKey || key == kPaywayListKey || key == kColorListKey) {
                continue;
            }
            const PlistValue* mine = ours->find(key);
            const PlistValue* other = theirs->find(key);
            if (!(mine && other && *mine == *other) && review.mergeable) {
                review.mergeable = false;
                review.why = "\"" + key +
                             "\" differs between the devices; make it the same on one device, "
                             "then merge again";
            }
        }
        return review;
    }
    auto decoded = decodeMonthFile(contents.bytes);
    if (!decoded) {
        return Error{copyPath,
                     "cannot be read (" + decoded.error().message + "); it is kept as it is"};
    }
    const auto list = monthListForYear(copy.month->year, copy.month->month);
    if (!list) {
        return Error{filePathForYear(copy.month->year, copy.month->month), "cannot be read"};
    }
    // Stops before any merge is computed, so a month held read-only is not written over by
    // mergeConflict().
    if (list->isReadOnly()) {
        return Error{filePathForYear(copy.month->year, copy.month->month), list->loadError()};
    }
    const MonthSide file{valuesOf(list->dataListArray()), list->summary()};
    const MonthSide other = sideOf(*decoded);

    // The kept versions of the month, newest first, then the snapshots' copies of it.
    std::vector<MonthSide> candidates;
    std::vector<std::string> paths;
    const BackupStore store = backups();
    const std::vector<BackupVersion> versions = store.versionsOf(copy.original);
    for (auto version = versions.rbegin(); version != versions.rend(); ++version) {
        if (auto kept = readKeptMonth(version->path)) {
            candidates.push_back(sideOf(*kept));
            paths.push_back(version->path);
        }
    }
    const std::vector<Snapshot> snapshots = store.snapshots();
    for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot) {
        if (std::find(snapshot->files.begin(), snapshot->files.end(), copy.original) ==
            snapshot->files.end()) {
            continue;
        }
        const std::string path = snapshot->path + "/" + copy.original;
        if (auto kept = readKeptMonth(path)) {
            candidates.push_back(sideOf(*kept));
            paths.push_back(path);
        }
    }
    // The ancestor is the earlier state that both sides are compared against. When none is picked,
    // mergeMonth() gets no base and `ancestor` in the review is left untouched.
    const auto ancestor = pickAncestor(candidates, file, other);
    review.merge =
        mergeMonth(ancestor ? std::optional(candidates[*ancestor]) : std::nullopt, file, other);
    if (ancestor) {
        review.ancestor = paths[*ancestor];
    }
    return review;
}

Result<ConflictReview> Book::mergeConflict(const ConflictCopy& copy) {
    if (Status open = checkOpen(); !open) {
        return logged(open.error());
    }
    // Edits are saved first because the month or the lists are dropped from memory after the
    // merge, and unsaved changes would go with them. One failed save stops the merge.
    if (Errors unsaved = saveAllEditedData(); !unsaved.empty()) {
        return logged(
            Error{unsaved.front().path, unsaved.front().message + "; nothing was merged"});
    }
    // The review is made afresh, after the save, so the merge rests on the present state and not
    // on a review the user saw earlier.
    auto review = reviewConflict(copy);
    if (!review) {
        return logged(review.error());
    }
    if (!review->mergeable) {
        return logged(Error{folder_ + "/" + copy.name, review->why});
    }
    const std::string copyPath = folder_ + "/" + copy.name;
    const FileContents copyBytes = readWholeFile(copyPath, FinalLink::Refuse);
    if (copyBytes.failure) {
        return logged(copyBytes.failure->error);
    }

    std::vector<FileToWrite> files;
    if (copy.month) {
        MonthDataList merged(copy.month->year, copy.month->month);
        RecordArray records;
        for (const RecordValues& v : review->merge.records) {
            records.push_back(PaymentData::fromArchive(v.year, v.month, v.date, v.category,
                                                       v.details, v.amount, v.payway));
        }
        merged.setDataListArray(std::move(records));
        merged.setSummary(review->merge.note);
        files.push_back({copy.original, encodeMonthDataList(merged)});
    } else {
        auto ours = settingsDictionary().read();
        if (!ours) {
            return logged(ours.error());
        }
        const auto theirs = parsePropertyList(copyBytes.bytes);
        bool changed = false;
        for (const ListMerge& list : review->lists) {
            const PlistValue* other = theirs->find(list.key);
            // The longer list wins. With 5 entries in the file and 7 in the copy, the copy's list
            // is taken; with 5 and 4, the file's stays. Colour lists that differ at equal length
            // also stay as the file has them.
            if (list.differ && list.copySize > list.fileSize && other) {
                ours->set(list.key, *other);
                changed = true;
            }
        }
        // When the file's lists all stay, the settings are not rewritten, but the copy is still
        // recorded as merged and put away.
        if (changed) {
            files.push_back({std::string(kSettingsFileName), toXmlPropertyList(*ours)});
        }
    }

    // The folder as it was, so that the merge is undone as one step.
    const BackupStore store = backups();
    if (auto snapshot = store.takeSnapshot("merge"); !snapshot) {
        return logged(
            Error{snapshot.error().path, snapshot.error().message + "; nothing was merged"});
    }
    if (copy.month) {
        // Kept here because the write below is told KeepVersions::No. A failure ends the merge
        // while the month file is still untouched.
        if (Status kept = store.keepVersion(copy.original); !kept) {
            return logged(
                bookerror::previousVersionNotKept(folder_ + "/" + copy.original, kept.error()));
        }
    }
    // The list of merged copies goes in the same step, so that a kill before the copy is
    // put away never has it merged twice. Copies no longer in the folder leave it.
    std::vector<MergedEntry> merged = readMergedList(folder_);
    std::erase_if(merged, [&](const MergedEntry& entry) {
        struct stat info {};
        return ::lstat((folder_ + "/" + entry.name).c_str(), &info) != 0;
    });
    merged.push_back(entryOf(copy.name, copyBytes.bytes));
    files.push_back({std::string(kSyncMergedFileName), mergedListBytes(merged)});
    // The first failed status ends the merge. The folder is recovered before the lists are read
    // again, so that memory follows the files as recovery leaves them. The write error is the one
    // returned; a failed recovery is only logged.
    for (const Status& written : writeFilesTogether(folder_, files, store, KeepVersions::No)) {
        if (!written) {
            if (Status recovered = recoverDataFolder(folder_); !recovered) {
                context_.log(recovered.error().describe());
            }
            forgetAllLists();
            [[maybe_unused]] const Status lists = readLists();
            return logged(written.error());
        }
    }
    // The cached data predates the merge, so it is dropped, and for the settings read again at
    // once. Left in place, it could be shown, or saved over the merged file.
    if (copy.month) {
        store.pruneVersions(copy.original);
        forgetMonth(copy.month->year, copy.month->month);
    } else {
        forgetAllLists();
        [[maybe_unused]] const Status lists = readLists();
    }
    // Old snapshots are pruned only after the write succeeded, so a failed merge costs none of
    // them.
    store.pruneSnapshots();
    // The move comes after the write: moved earlier, the copy would be out of the folder even if
    // its changes were never merged.
    if (Status moved = putAway(folder_, store.folder(), copy.name); !moved) {
        // Merged all the same; the next listing puts it away.
        logged(Error{moved.error().path, moved.error().message});
    }
    checkValid();
    return review;
}

}  // namespace ledgora
