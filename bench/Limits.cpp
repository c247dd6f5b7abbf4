// ledgora-limits: what the store's work would cost at the least, to set its figures against.
//
//   ledgora-limits export-csv DIR FILE   every record of the book in DIR as one CSV line
//   ledgora-limits load-csv FILE         the records read back from the CSV into plain structs:
//                                        the least a whole-history load can cost
//   ledgora-limits read-month FILE       one month file read and decoded, nothing else
//   ledgora-limits rewrite-month FILE    that file replaced durably: a temporary file written
//                                        and flushed, renamed over it, the folder flushed
//                                        (2 fsyncs)
//   ledgora-limits rewrite-all DIR       every month file of DIR replaced durably the same way,
//                                        with one folder flush for all of them
//
// The CSV lines hold year, month, day, category, amount, payway and the description last, so
// that the description needs no quoting.

#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace ledgora;

int fail(const std::string& message) {
    std::fprintf(stderr, "ledgora-limits: %s\n", message.c_str());
    return 1;
}

std::vector<std::string> monthFilesIn(const std::string& folder) {
    std::vector<std::string> paths;
    for (const std::string& name : entryNamesIn(folder)) {
        if (!name.starts_with('.') && monthOfFileName(name)) {
            paths.push_back(folder + "/" + name);
        }
    }
    return paths;
}

int exportCsv(const std::string& folder, const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        return fail("cannot write " + file);
    }
    long count = 0;
    for (const std::string& path : monthFilesIn(folder)) {
        const FileContents contents = readWholeFile(path);
        auto month = decodeMonthFile(contents.bytes);
        if (contents.failure || !month) {
            std::fclose(out);
            return fail(path + " cannot be read");
        }
        for (const RecordPtr& record : month->records) {
            std::fprintf(out, "%d,%d,%d,%d,%.9g,%d,%s\n", record->year(), record->month(),
                         record->date(), record->category(), static_cast<double>(record->amount()),
                         record->payway(), record->details().c_str());
            ++count;
        }
    }
    std::fclose(out);
    std::printf("%ld records\n", count);
    return 0;
}

struct CsvRecord {
    int year = 0;
    int month = 0;
    int date = 0;
    int category = 0;
    float amount = 0.0f;
    int payway = 0;
    std::string details;
};

bool nextField(std::string_view& line, std::string_view& field) {
    const auto comma = line.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    field = line.substr(0, comma);
    line.remove_prefix(comma + 1);
    return true;
}

template <typename T>
bool parseField(std::string_view& line, T& value) {
    std::string_view field;
    if (!nextField(line, field)) {
        return false;
    }
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc() && end == field.data() + field.size();
}

int loadCsv(const std::string& file) {
    const FileContents contents = readWholeFile(file);
    if (contents.failure) {
        return fail(contents.failure->error.describe());
    }
    std::string_view text(reinterpret_cast<const char*>(contents.bytes.data()),
                          contents.bytes.size());
    std::vector<CsvRecord> records;
    double total = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        CsvRecord record;
        if (!parseField(line, record.year) || !parseField(line, record.month) ||
            !parseField(line, record.date) || !parseField(line, record.category) ||
            !parseField(line, record.amount) || !parseField(line, record.payway)) {
            return fail("a line of " + file + " cannot be read");
        }
        record.details.assign(line);
        total += record.amount;
        records.push_back(std::move(record));
    }
    std::printf("%zu records, total %.2f\n", records.size(), total);
    return 0;
}

int readMonth(const std::string& path) {
    const FileContents contents = readWholeFile(path);
    if (contents.failure) {
        return fail(contents.failure->error.describe());
    }
    auto month = decodeMonthFile(contents.bytes);
    if (!month) {
        return fail(month.error().describe());
    }
    std::printf("%zu records\n", month->records.size());
    return 0;
}

// A temporary file beside `path` with `bytes`, flushed, renamed over `path`.
bool replaceFlushed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = path + ".limits-tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    return written && ::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

int rewrite(const std::vector<std::string>& paths, const std::string& folder) {
    for (const std::string& path : paths) {
        const FileContents contents = readWholeFile(path);
        if (contents.failure || !replaceFlushed(path, contents.bytes)) {
            return fail(path + " cannot be rewritten");
        }
    }
    if (Status flushed = flushFolder(folder); !flushed) {
        return fail(flushed.error().describe());
    }
    std::printf("%zu files\n", paths.size());
    return 0;
}

int usage() {
    std::fputs(
        "usage: ledgora-limits export-csv DIR FILE | load-csv FILE | read-month FILE |\n"
        "       rewrite-month FILE | rewrite-all DIR\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    const std::string_view command = argv[1];
    const std::string argument = argv[2];
    if (command == "export-csv" && argc == 4) {
        return exportCsv(argument, argv[3]);
    }
    if (argc != 3) {
        return usage();
    }
    if (command == "load-csv") {
        return loadCsv(argument);
    }
    if (command == "read-month") {
        return readMonth(argument);
    }
    if (command == "rewrite-month") {
        return rewrite({argument}, folderOf(argument));
    }
    if (command == "rewrite-all") {
        return rewrite(monthFilesIn(argument), argument);
    }
    return usage();
}
