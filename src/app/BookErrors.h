#pragma once

#include "store/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

// The words of every problem a book reports, in one place, so that the same failure reads
// the same wherever it arises. Users and tests read these texts: they change only on purpose.
namespace ledgora::bookerror {

// --- Console lines ----------------------------------------------------------------------

std::string monthNotAvailable(int month);
// A record whose own month could not be read stays where it is.
std::string recordStaysIn(const std::string& ownPath, const std::string& heldPath);

// --- Errors -----------------------------------------------------------------------------

Error noMonthToFileIn(int month);
Error noMonth(int month);
Error nothingAddedToUnreadable(const std::string& path, const std::string& loadError);
Error unreadableNotWritten(const std::string& path, const std::string& loadError);
Error notAMonthFile(const std::string& path, const Error& cause);
Error previousVersionNotKept(const std::string& path, const Error& cause);
Error folderNotListed(const std::string& folder, const std::error_code& cause);
Error noKeptVersion(const std::string& path, std::optional<std::uint64_t> sequence);
Error noSnapshot(const std::string& folder, std::uint64_t sequence);
Error notNamedAsMonthFile(const std::string& path);
Error snapshotFileUnreadable(const std::string& path);
// A book that does not hold its folder's lock writes nothing.
Error bookNotOpen(const std::string& folder);
Error folderNotTaken(const std::string& folder);

// --- What an error meant for the operation it stopped -------------------------------------

Error fileLeftAsItIs(const Error& error);
Error nothingConverted(const Error& error);
Error nothingRewritten(const Error& error);
Error nothingRestored(const Error& error);

}  // namespace ledgora::bookerror
