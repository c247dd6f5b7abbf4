#pragma once

// What the readers of CSV and OFX statements share, within the import.
#include "app/ImportStatement.h"

#include <algorithm>
#include <cstddef>

namespace ledgora {

// The category of a row (an income row takes the income category), and where it came from:
// the name in its category column when it has one, else the first rule whose text its details
// contain, else the history of descriptions; none when nothing fits.
void findCategory(ImportRow& row, const std::string& columnName, const ImportContext& context);

// The steps of reading a statement as one progress from 0 to kImportSteps: each part of the
// reading (splitting, reading the rows, looking for duplicates) takes a share of it, and the
// caller hears of it only when it has moved on by a hundredth, so at most about a hundred times.
inline constexpr std::size_t kImportSteps = 1000;

class ReadingSteps {
public:
    explicit ReadingSteps(const ReadingProgress& progress) : progress_(progress) {}

    // Enters the part of the reading that goes from `from` to `to` (of kImportSteps) over
    // `count` pieces of work.
    void part(std::size_t from, std::size_t to, std::size_t count) {
        from_ = from;
        to_ = to;
        count_ = count;
    }
    // `done` of the part's pieces are done. False once the caller asked to stop.
    bool at(std::size_t done) {
        if (stopped_ || !progress_) {
            return !stopped_;
        }
        const std::size_t step =
            count_ == 0 ? to_ : from_ + (to_ - from_) * std::min(done, count_) / count_;
        if (step >= reported_ + kImportSteps / 100 || (step == kImportSteps && reported_ != step)) {
            reported_ = step;
            stopped_ = !progress_(step, kImportSteps);
        }
        return !stopped_;
    }
    // The whole reading is done.
    bool finish() {
        part(kImportSteps, kImportSteps, 0);
        return at(0);
    }
    bool stopped() const { return stopped_; }

private:
    const ReadingProgress& progress_;
    std::size_t from_ = 0;
    std::size_t to_ = 0;
    std::size_t count_ = 0;
    std::size_t reported_ = 0;
    bool stopped_ = false;
};

}  // namespace ledgora
