#pragma once

#include "model/PaymentData.h"
#include "store/PropertyList.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ledgora {

// A category or payway list as the preferences edit it, with its converter: every entry as the
// list was loaded remembers which entry it has become. Records store indices, so once the
// edits are confirmed the converter gives the map from each old index to its new one.
//
// Entries are followed by identity, not by name: a renamed entry keeps its records, a deleted
// one hands them to its replacement (and so does every entry merged into it before), and two
// entries that happened to be loaded under the same name stay apart. Every entry may carry a
// value that moves with it (the archived colour of a category).
class EditedList {
public:
    enum class NameProblem { None, Empty, Duplicate };

    explicit EditedList(std::vector<std::string> names, std::vector<PlistValue> values = {});

    const std::vector<std::string>& names() const { return names_; }
    // The values moving with the entries; empty when the list was loaded without any.
    const std::vector<PlistValue>& values() const { return values_; }
    std::size_t size() const { return names_.size(); }
    // The number of entries as the list was loaded.
    std::size_t loadedSize() const { return converter_.size(); }
    // The name by which each loaded entry is now known, in the order they were loaded.
    std::vector<std::string> converterNames() const;

    // Why `name` cannot name an entry (an entry other than `except`): empty, or taken.
    NameProblem problemWithName(const std::string& name,
                                std::optional<std::size_t> except = std::nullopt) const;
    // A name not yet in the list: `base`, else "base 2", "base 3", ...
    std::string unusedName(const std::string& base) const;

    // Appends an entry; refused (nothing changes) when the name is empty or taken.
    NameProblem add(const std::string& name, PlistValue value = {});
    // Renames the entry at `row`; the name it already has counts as taken.
    NameProblem rename(std::size_t row, const std::string& name);
    // Removes the entry at `row`; its records, and those of every entry merged into it, go to
    // the entry `replacement` (an index into the list without the removed entry). False, and
    // nothing changes, for the only entry or an index out of range.
    bool remove(std::size_t row, std::size_t replacement);
    void setValue(std::size_t row, PlistValue value);

    // Moves the entries at `rows` (in any order, repeats ignored) as one block, in their order
    // in the list, to the gap before `dropRow` as counted before the move (size(): the end).
    // Answers the rows the block now occupies; empty, and nothing changes, when nothing valid
    // was given.
    std::vector<std::size_t> moveRows(std::vector<std::size_t> rows, std::size_t dropRow);

    // The map from each loaded index to its new one, holding only the indices that change.
    // With `trailingEntry` the list is followed by one more entry that is not edited here (the
    // income category): its index moves with the length of the list.
    ConversionMap conversionMap(bool trailingEntry = false) const;

    // Whether every loaded entry leads to an entry of the list, and the values match the names.
    bool valid() const;

private:
    std::size_t indexOfId(std::size_t id) const;

    std::vector<std::string> names_;
    std::vector<PlistValue> values_;
    std::vector<std::size_t> ids_;        // the identity of each entry, parallel to names_
    std::vector<std::size_t> converter_;  // loaded index -> identity of the entry it became
    std::size_t nextId_ = 0;
    bool withValues_ = false;
};

// Moves the entry at `from` to the gap before `to` (an insertion point counted before the
// move; the size of the array or more: the end).
template <typename T>
void moveDataFrom(std::size_t from, std::size_t to, std::vector<T>& array) {
    if (from >= array.size()) {
        return;
    }
    const std::size_t target = std::min(from < to ? to - 1 : to, array.size() - 1);
    T entry = std::move(array[from]);
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(from));
    array.insert(array.begin() + static_cast<std::ptrdiff_t>(target), std::move(entry));
}

}  // namespace ledgora
