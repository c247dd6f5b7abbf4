/*
 * Holds a list of names, with optional values, while it is being edited, and works out how indexes
 * into the loaded list map to the edited one. Each entry has an id that stays with it through
 * renames and moves; names, ids and values are parallel arrays and must change together. The
 * converter has one slot per loaded entry, holding the id of the entry that now stands for it.
 * Removing an entry redirects its slots to a replacement, and conversionMap finally turns the ids
 * into current positions.
 */
#include "app/EditedList.h"

#include <algorithm>
#include <cassert>
#include <set>

namespace ledgora {

EditedList::EditedList(std::vector<std::string> names, std::vector<PlistValue> values)
    : names_(std::move(names)), values_(std::move(values)), withValues_(!values_.empty()) {
    // Values are matched to the names by position: missing ones are filled with default values and
    // surplus ones cut. An empty values argument means a list without values, and add and setValue
    // then ignore theirs.
    if (withValues_) {
        values_.resize(names_.size());
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
        ids_.push_back(nextId_);
        converter_.push_back(nextId_);
        ++nextId_;
    }
}

// Gives, for each loaded entry in its loaded order, the current name of the entry that stands for
// it.
std::vector<std::string> EditedList::converterNames() const {
    std::vector<std::string> result;
    result.reserve(converter_.size());
    for (const std::size_t id : converter_) {
        const auto at = std::find(ids_.begin(), ids_.end(), id);
        result.push_back(at == ids_.end() ? std::string() : names_[at - ids_.begin()]);
    }
    return result;
}

EditedList::NameProblem EditedList::problemWithName(const std::string& name,
                                                    std::optional<std::size_t> except) const {
    // A name of nothing but blanks counts as empty. Otherwise names are compared exactly, so case
    // and surrounding spaces make a difference.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) {
        return NameProblem::Empty;
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name && (!except || *except != i)) {
            return NameProblem::Duplicate;
        }
    }
    return NameProblem::None;
}

std::string EditedList::unusedName(const std::string& base) const {
    std::string name = base;
    // If "Food" is taken, "Food 2" is tried, then "Food 3", until one is free.
    for (int n = 2; problemWithName(name) != NameProblem::None; ++n) {
        name = base + " " + std::to_string(n);
    }
    return name;
}

EditedList::NameProblem EditedList::add(const std::string& name, PlistValue value) {
    if (const NameProblem problem = problemWithName(name); problem != NameProblem::None) {
        return problem;
    }
    names_.push_back(name);
    // Ids only grow and are not reused after a removal. A new entry gets no converter slot, as no
    // loaded index refers to it.
    ids_.push_back(nextId_++);
    if (withValues_) {
        values_.push_back(std::move(value));
    }
    return NameProblem::None;
}

EditedList::NameProblem EditedList::rename(std::size_t row, const std::string& name) {
    if (row >= names_.size()) {
        return NameProblem::Empty;
    }
    // The entry's own name counts as taken: renaming to it changes nothing.
    if (const NameProblem problem = problemWithName(name); problem != NameProblem::None) {
        return problem;
    }
    names_[row] = name;
    return NameProblem::None;
}

bool EditedList::remove(std::size_t row, std::size_t replacement) {
    // The replacement is a row of the list as it is after the removal, hence the limit of one
    // less. The last remaining entry cannot be removed, since nothing could take over its records.
    if (names_.size() < 2 || row >= names_.size() || replacement >= names_.size() - 1) {
        return false;
    }
    const std::size_t removed = ids_[row];
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(row));
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(row));
    if (withValues_) {
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(row));
    }
    const std::size_t heir = ids_[replacement];
    // All slots with the removed id are redirected, including those it had inherited. Loaded A, B,
    // C with row 0 removed and replacement 1 gives A to C; if C is removed later, both follow its
    // heir.
    std::replace(converter_.begin(), converter_.end(), removed, heir);
    return true;
}

void EditedList::setValue(std::size_t row, PlistValue value) {
    if (withValues_ && row < names_.size()) {
        values_[row] = std::move(value);
    }
}

// Moves the picked rows as one block into the gap before dropRow and returns their new rows. For A
// B C D, rows 0 and 2 dropped at 3 give target 1 and the order B A C D, so 1 and 2 are returned.
std::vector<std::size_t> EditedList::moveRows(std::vector<std::size_t> rows, std::size_t dropRow) {
    const std::size_t count = names_.size();
    // The set drops repeated rows and sorts them, so the block keeps its list order however the
    // rows were given.
    std::set<std::size_t> picked;
    for (const std::size_t row : rows) {
        if (row < count) {
            picked.insert(row);
        }
    }
    if (picked.empty()) {
        return {};
    }
    dropRow = std::min(dropRow, count);
    // The gap counted without the rows that leave from before it.
    std::size_t target = dropRow;
    for (const std::size_t row : picked) {
        if (row < dropRow) {
            --target;
        }
    }
    const auto reorder = [&](auto& array) {
        if (array.size() != count) {
            return;
        }
        std::remove_reference_t<decltype(array)> block;
        std::remove_reference_t<decltype(array)> rest;
        for (std::size_t i = 0; i < count; ++i) {
            (picked.contains(i) ? block : rest).push_back(std::move(array[i]));
        }
        rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(target),
                    std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        array = std::move(rest);
    };
    // The same move is applied to each parallel array; leaving one out would tie names to the
    // wrong ids or values.
    reorder(names_);
    reorder(ids_);
    if (withValues_) {
        reorder(values_);
    }
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < picked.size(); ++i) {
        moved.push_back(target + i);
    }
    return moved;
}

std::size_t EditedList::indexOfId(std::size_t id) const {
    const auto at = std::find(ids_.begin(), ids_.end(), id);
    // remove() hands every loaded entry to one that stays, so each is found; were one not,
    // its records would go to the first entry rather than outside the list.
    assert(at != ids_.end());
    return at == ids_.end() ? 0 : static_cast<std::size_t>(at - ids_.begin());
}

bool EditedList::valid() const {
    if (names_.size() != ids_.size() || (withValues_ && values_.size() != names_.size())) {
        return false;
    }
    return std::all_of(converter_.begin(), converter_.end(), [&](std::size_t id) {
        return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
    });
}

// Only loaded indexes whose position changed are entered, so an untouched list gives an empty map.
// After loading A, B, C and removing A in favour of C, the map is 0 to 1, 1 to 0 and 2 to 1.
ConversionMap EditedList::conversionMap(bool trailingEntry) const {
    ConversionMap map;
    for (std::size_t oldIndex = 0; oldIndex < converter_.size(); ++oldIndex) {
        const std::size_t newIndex = indexOfId(converter_[oldIndex]);
        if (newIndex != oldIndex) {
            map.emplace(static_cast<int>(oldIndex), static_cast<int>(newIndex));
        }
    }
    // The trailing entry is the index just past the list, which shifts with the list's length:
    // with five loaded and four left, 5 maps to 4.
    if (trailingEntry && converter_.size() != names_.size()) {
        map.emplace(static_cast<int>(converter_.size()), static_cast<int>(names_.size()));
    }
    return map;
}

}  // namespace ledgora
