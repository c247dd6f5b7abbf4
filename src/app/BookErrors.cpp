/*
 * Builds the texts of the book's failures and does nothing else: no function here logs, keeps
 * state or touches a file. Most return an Error whose message continues the path it carries, so it
 * starts in lower case with a verb; where no file is concerned the path is empty and the message
 * is a whole sentence. Causes are put in parentheses, and the last group lengthens a finished
 * error with what it meant for the operation.
 */
#include "app/BookErrors.h"

namespace ledgora::bookerror {

namespace {

// The path stays and the message only grows, so calls nest: a bad backup passed through
// notAMonthFile and then nothingRestored reads "could not be read as a month file (...); nothing
// was restored".
Error withConsequence(const Error& error, const char* consequence) {
    return Error{error.path, error.message + consequence};
}

}  // namespace

std::string monthNotAvailable(int month) {
    return "month:" + std::to_string(month) + " is not available!!";
}

std::string recordStaysIn(const std::string& ownPath, const std::string& heldPath) {
    return ownPath + ": could not be read; a record of its month stays in " + heldPath;
}

Error noMonthToFileIn(int month) {
    return Error{{}, "there is no month " + std::to_string(month) + " to file records in"};
}

Error bookNotOpen(const std::string& folder) {
    if (folder.empty()) {
        return Error{{}, "no data folder is open, so nothing was changed"};
    }
    return Error{
        folder,
        "is not open in this process (its lock is not held here), so nothing in it was changed"};
}

Error noMonth(int month) {
    return Error{{}, "there is no month " + std::to_string(month)};
}

Error nothingAddedToUnreadable(const std::string& path, const std::string& loadError) {
    return Error{path, "could not be read, so no record is added to it (" + loadError + ")"};
}

Error unreadableNotWritten(const std::string& path, const std::string& loadError) {
    return Error{path, "could not be read, so it is not written (" + loadError + ")"};
}

// Only the cause's message is used; the path given here takes the place of the cause's own.
Error notAMonthFile(const std::string& path, const Error& cause) {
    return Error{path, "could not be read as a month file (" + cause.message + ")"};
}

Error previousVersionNotKept(const std::string& path, const Error& cause) {
    return Error{path, "was not replaced, because its previous version could not be kept (" +
                           cause.describe() + ")"};
}

Error folderNotListed(const std::string& folder, const std::error_code& cause) {
    return Error{folder, "could not be listed (" + cause.message() + ")"};
}

// Without a sequence any version would have done, so the text says there is none; with 7 it ends
// "has no kept version 7".
Error noKeptVersion(const std::string& path, std::optional<std::uint64_t> sequence) {
    return Error{path, sequence ? "has no kept version " + std::to_string(*sequence)
                                : std::string("has no kept version")};
}

Error noSnapshot(const std::string& folder, std::uint64_t sequence) {
    return Error{folder, "has no snapshot " + std::to_string(sequence)};
}

Error notNamedAsMonthFile(const std::string& path) {
    return Error{path, "is not named as a month file (Data_<year>_<month>.Ledgora)"};
}

// The consequence is already in the text, so restoreSnapshot does not wrap it in nothingRestored.
Error snapshotFileUnreadable(const std::string& path) {
    return Error{path, "cannot be read; nothing was restored"};
}

Error folderNotTaken(const std::string& folder) {
    return Error{folder,
                 "cannot be the data folder: it cannot be created or locked (is it writable?)"};
}

Error fileLeftAsItIs(const Error& error) {
    return withConsequence(error, "; the file is left as it is");
}

Error nothingConverted(const Error& error) {
    return withConsequence(error, "; nothing was converted");
}

Error nothingRewritten(const Error& error) {
    return withConsequence(error, "; nothing was rewritten");
}

Error nothingRestored(const Error& error) {
    return withConsequence(error, "; nothing was restored");
}

}  // namespace ledgora::bookerror
