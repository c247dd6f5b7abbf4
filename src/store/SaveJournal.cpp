#include "store/SaveJournal.h"

#include "store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>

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

std::string cleanEndMarker(const JournalPaths& paths) {
    return paths.journal + "/ended-cleanly";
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
    // The journal's name in the data folder must be durable before a commit in it can be
    // relied on; the pending folder's need not be, as only its rename to the commit counts.
    if (Status status = makeFolder(paths.journal); !status) {
        return abandon(status.error());
    }
    if (Status status = makeFolder(paths.pending, FolderFlush::ByCaller); !status) {
        return abandon(status.error());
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
    // The new names must be durable before the commit goes: without it, a crash could keep
    // the commit's removal and lose the renames.
    if (Status flushed = flushFolder(folder); !flushed) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            outcome[i] = Error{pathOf(i), "was written but its folder " + flushed.error().message};
        }
    }
    // Not flushed: should the removal be lost, the next start finds the commit empty (or
    // holding names of files already in place) and finishing it changes nothing.
    fs::remove_all(paths.commit, ignored);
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
    // A run that ended cleanly left nothing half-made, and listing a large folder (and every
    // month's versions) is most of a short command's work. The marker goes now, before this
    // run writes anything, so that a crash of this run is followed by the search. Should a
    // power loss undo its removal, it undoes what this run created after it too (the file
    // system keeps the order of such changes), so no leftover can hide behind the marker.
    const std::string marker = cleanEndMarker(paths);
    struct stat info {};
    if (::lstat(marker.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        fileSystemOps().unlink(marker.c_str()) == 0) {
        return Status::success();
    }
    for (const std::string& name : entryNamesIn(folder)) {
        if (isTemporaryFileName(name)) {
            fs::remove(folder + "/" + name, ignored);
        }
    }
    BackupStore(folder).removeLeftovers();
    return Status::success();
}

void markCleanEnd(const std::string& folder) {
    if (leftoversNoted()) {
        return;
    }
    const JournalPaths paths = journalOf(folder);
    if (!checkJournal(paths) || !makeFolder(paths.journal)) {
        return;
    }
    // Not flushed: a marker lost to a power loss only makes the next start search.
    const int fd =
        fileSystemOps().open(cleanEndMarker(paths).c_str(),
                             O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
        fileSystemOps().close(fd);
    }
}

}  // namespace ledgora
