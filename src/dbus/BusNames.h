#pragma once

#include <QString>

namespace ledgora::dbus {

// The app's ID on the session bus and the desktop: the name its desktop entry is installed under.
inline constexpr char kApplicationId[] = "org.ledgora.Ledgora";
// The application object; month lists and records live below it.
inline constexpr char kObjectPath[] = "/org/ledgora/Ledgora";
inline constexpr char kListsPath[] = "/org/ledgora/Ledgora/lists";
inline constexpr char kRecordsPath[] = "/org/ledgora/Ledgora/records";

inline constexpr char kApplicationInterface[] = "org.ledgora.Ledgora.Application";
inline constexpr char kMonthListInterface[] = "org.ledgora.Ledgora.MonthList";
inline constexpr char kRecordInterface[] = "org.ledgora.Ledgora.Record";
inline constexpr char kDesktopInterface[] = "org.freedesktop.Application";
inline constexpr char kCommandLineInterface[] = "org.ledgora.Ledgora.CommandLine";

// The errors of the app's own; the bus's standard ones are used where they fit.
inline constexpr char kLockedError[] = "org.ledgora.Ledgora.Error.Locked";
inline constexpr char kFileError[] = "org.ledgora.Ledgora.Error.FileError";

// The name that the app working on `folder` owns, so that a second start, or ledgora-cli, on
// the same folder finds it: the app ID followed by a digest of the folder's canonical path.
QString busNameForFolder(const QString& folder);

}  // namespace ledgora::dbus
