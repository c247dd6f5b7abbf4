#pragma once

#include <QCoreApplication>

// The translation contexts of the windows. Texts are written in English, as the English user
// reads them, and each window (or group of panels) is one context: a call reads
// `texts::ListWindow::tr("&Delete")`, so a translator sees one window's texts together and the
// same English may read differently in two windows. Where one window needs two translations of
// the same English, the second argument of tr() tells them apart.
//
// The contexts below are classes of their own because these windows' texts are spread over
// many classes and files (layout, editing, printing, the table model): a text keeps its
// translation when the code that shows it moves. A window with few texts may use the tr() of
// its controller, a QObject, instead, as the balance window uses BalanceWinController's. After
// adding or changing a text, build the target ledgora_ui_lupdate and give the new entries of
// resources/translations/ledgora_ja.ts their Japanese (the English table needs only plural
// forms).
namespace ledgora::ui::texts {

// Alerts of the application, the About box and the command line.
class Application {
    Q_DECLARE_TR_FUNCTIONS(Application)
};

// The menu bar's commands, shared by the windows.
class Menus {
    Q_DECLARE_TR_FUNCTIONS(Menus)
};

class InputWindow {
    Q_DECLARE_TR_FUNCTIONS(InputWindow)
};

// Why an amount typed anywhere is refused.
class Amounts {
    Q_DECLARE_TR_FUNCTIONS(Amounts)
};

class ListWindow {
    Q_DECLARE_TR_FUNCTIONS(ListWindow)
};

class BalanceWindow {
    Q_DECLARE_TR_FUNCTIONS(BalanceWindow)
};

// The chart window and its three charts.
class ChartWindow {
    Q_DECLARE_TR_FUNCTIONS(ChartWindow)
};

class PreferencesWindow {
    Q_DECLARE_TR_FUNCTIONS(PreferencesWindow)
};

// Recurring records: Preferences ▸ Recurring, its schedule dialog, and what filing them says.
class Recurring {
    Q_DECLARE_TR_FUNCTIONS(Recurring)
};

// The read-only table of records that a window shows before it puts a month in place.
class RecordPreview {
    Q_DECLARE_TR_FUNCTIONS(RecordPreview)
};

// File ▸ Restore from Backup…
class RestoreWindow {
    Q_DECLARE_TR_FUNCTIONS(RestoreWindow)
};

// File ▸ Import Statement…
class ImportWindow {
    Q_DECLARE_TR_FUNCTIONS(ImportWindow)
};

// File ▸ Export…
class ExportDialog {
    Q_DECLARE_TR_FUNCTIONS(ExportDialog)
};

// Edit ▸ Find in All Months…
class SearchWindow {
    Q_DECLARE_TR_FUNCTIONS(SearchWindow)
};

// Other devices' changes: the banner of the list window and the review window.
class SyncWindow {
    Q_DECLARE_TR_FUNCTIONS(SyncWindow)
};

class PasswordPanels {
    Q_DECLARE_TR_FUNCTIONS(PasswordPanels)
};

}  // namespace ledgora::ui::texts
