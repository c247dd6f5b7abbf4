/*
 * Generates two synthetic books of the same shape in separate temporary folders, each on its first
 * request and once per process. A failed generation is not retried: the path stays empty, and
 * callers must test for that.
 */
#include "SharedBooks.h"

#include "TemporaryFolder.h"

#include <cstdio>

namespace ledgora::bench {

namespace {

class GeneratedBook {
public:
    GeneratedBook(const std::string& prefix, const BookShape& shape) : folder_(prefix) {
        if (folder_.path().empty()) {
            std::fprintf(stderr, "no temporary folder for %s could be made\n", prefix.c_str());
            return;
        }
        if (const Status written = writeSyntheticBook(folder_.path(), shape); !written) {
            std::fprintf(stderr, "%s\n", written.error().describe().c_str());
            return;
        }
        // Set only after the whole book is written, so a partly written folder is never handed
        // out.
        path_ = folder_.path();
    }

    const std::string& path() const { return path_; }

private:
    TemporaryFolder folder_;
    std::string path_;
};

}  // namespace

const std::string& largeBookFolder() {
    static const GeneratedBook book("ledgora-bench-book", kLargeBook);
    return book.path();
}

// Kept apart from largeBookFolder() because the conversion benchmarks rewrite its month files.
const std::string& conversionBookFolder() {
    static const GeneratedBook book("ledgora-bench-convert", kLargeBook);
    return book.path();
}

}  // namespace ledgora::bench
