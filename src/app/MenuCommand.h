#pragma once

namespace ledgora {

// The commands of the application's menus that the controller answers for: whether each can
// be chosen now.
enum class MenuCommand {
    NewRecord,
    Print,
    RestoreFromBackup,
    OtherDevicesChanges,
    FindInAllMonths,
    ImportStatement,
    Export,
    UndoImport,
    CloseWindow,
    Quit,
    Preferences,
    List,
    Chart,
    Balance,
    About,
};

}  // namespace ledgora
