#include "store/SaveJournal.h"

#include "store/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ledgora {

namespace fs = std::filesystem;

namespace {

struct JournalPaths {
    std::string journal;
    std::string pending;
    std::string commit;
};

JournalPaths journalOf(const std::string& folder) {
    const std::string journal = folder + "/" + std::string(kJournalFolderName);
    return {journal, journal + "/pending", journal + "/commit"};
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The journal's folders are the store's own: none may lead out of the data folder, or its
// clean-up would remove what lies at the other end.
Status checkJournal(const JournalPaths& paths) {
    for (const std::string* folder : {&paths.journal, &paths.pending, &paths.commit}) {
        if (Status own = checkOwnFolder(*folder); !own) {
            return own;
        }
    }
    return Status::success();
}

Error renameError(const std::string& from, const std::string& to, int code) {
    return Error{
        to, "could not be put in place from " + from + " (rename: " + std::strerror(code) + ")"};
}

// Moves what a committed save left in the journal into the data folder.
Status finishCommit(const std::string& folder, const JournalPaths& paths) {
    FileSystemOps& ops = fileSystemOps();
    for (const std::string& name : entryNamesIn(paths.commit)) {
        const std::string from = paths.commit + "/" + name;
        if (isTemporaryFileName(name)) {
            ops.unlink(from.c_str());
            continue;
        }
        const std::string to = folder + "/" + name;
        if (ops.rename(from.c_str(), to.c_str()) != 0) {
            return renameError(from, to, errno);
        }
    }
    if (Status flushed = flushFolder(folder); !flushed) {
        return flushed;
    }
    std::error_code ignored;
    fs::remove_all(paths.commit, ignored);
    return flushFolder(paths.journal);
}

}  // namespace

std::vector<Status> writeFilesTogether(const std::string& folder,
                                       const std::vector<FileToWrite>& files,
                                       const BackupStore& backups, KeepVersions keep) {
    std::vector<Status> outcome(files.size());
    const auto pathOf = [&](std::size_t i) { return folder + "/" + files[i].name; };
    const JournalPaths paths = journalOf(folder);
    std::error_code ignored;
    // Nothing is replaced: every file keeps its old content.
    const auto abandon = [&](const Error& cause) {
        fs::remove_all(paths.pending, ignored);
        for (std::size_t i = 0; i < files.size(); ++i) {
            outcome[i] =
                cause.path == pathOf(i)
                    ? Status(cause)
                    : Status(Error{pathOf(i), "was not written, because " + cause.describe()});
        }
        return outcome;
    };
    if (files.empty()) {
        return outcome;
    }
    if (Status own = checkJournal(paths); !own) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            outcome[i] = Error{pathOf(i), "was not written, because " + own.error().describe()};
        }
        return outcome;
    }
    // A save of this run whose files could not all be put in place is finished first, so
    // that it never lands over this one.
    if (exists(paths.commit)) {
        if (Status finished = finishCommit(folder, paths); !finished) {
            return abandon(finished.error());
        }
    }
    fs::remove_all(paths.pending, ignored);
    for (const std::string& made : {paths.journal, paths.pending}) {
        if (Status status = makeFolder(made); !status) {
            return abandon(status.error());
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string staged = paths.pending + "/" + files[i].name;
        // Staged with the mode of the file it is to replace, which the rename then keeps.
        if (Status written = writeFileAtomically(
                staged, files[i].bytes, modeForReplacing(pathOf(i), 0600), FolderFlush::ByCaller);
            !written) {
            return abandon(
                Error{pathOf(i), "could not be written (" + written.error().describe() + ")"});
        }
    }
    if (Status flushed = flushFolder(paths.pending); !flushed) {
        return abandon(flushed.error());
    }
    if (keep == KeepVersions::Yes) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (Status kept = backups.keepVersion(files[i].name); !kept) {
                return abandon(Error{pathOf(i),
                                     "was not replaced, because its previous version could not "
                                     "be kept (" +
                                         kept.error().describe() + ")"});
            }
        }
    }
    FileSystemOps& ops = fileSystemOps();
    if (ops.rename(paths.pending.c_str(), paths.commit.c_str()) != 0) {
        const int code = errno;
        return abandon(Error{
            paths.commit, std::string("could not be made (rename: ") + std::strerror(code) + ")"});
    }
    if (Status flushed = flushFolder(paths.journal); !flushed) {
        // The save happened in memory of the system but may not survive a power loss; the
        // files are put in place all the same, and each is reported.
        for (std::size_t i = 0; i < files.size(); ++i) {
            outcome[i] =
                Error{pathOf(i), "was saved but not flushed (" + flushed.error().describe() + ")"};
        }
    }

    // From here on the save has happened: what cannot be put in place now is by the next
    // save or start.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string from = paths.commit + "/" + files[i].name;
        if (ops.rename(from.c_str(), pathOf(i).c_str()) != 0) {
            const int code = errno;
            for (std::size_t j = i; j < files.size(); ++j) {
                outcome[j] =
                    Error{pathOf(j), std::string("is saved in ") + paths.commit +
                                         " but not yet in place (rename: " + std::strerror(code) +
                                         "); the next save or start puts it there"};
            }
            return outcome;
        }
    }
    if (Status flushed = flushFolder(folder); !flushed) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            outcome[i] = Error{pathOf(i), "was written but its folder " + flushed.error().message};
        }
    }
    fs::remove_all(paths.commit, ignored);
    [[maybe_unused]] const Status journalFlushed = flushFolder(paths.journal);
    if (keep == KeepVersions::Yes) {
        for (const FileToWrite& file : files) {
            backups.pruneVersions(file.name);
        }
    }
    return outcome;
}

Status recoverDataFolder(const std::string& folder) {
    const JournalPaths paths = journalOf(folder);
    std::error_code ignored;
    if (Status own = checkJournal(paths); !own) {
        return own;
    }
    if (Status own = BackupStore(folder).checkFolders(); !own) {
        return own;
    }
    if (exists(paths.commit)) {
        if (Status finished = finishCommit(folder, paths); !finished) {
            return finished;
        }
    }
    if (exists(paths.pending)) {
        fs::remove_all(paths.pending, ignored);
    }
    for (const std::string& name : entryNamesIn(folder)) {
        if (isTemporaryFileName(name)) {
            fs::remove(folder + "/" + name, ignored);
        }
    }
    BackupStore(folder).removeLeftovers();
    return Status::success();
}

}  // namespace ledgora
