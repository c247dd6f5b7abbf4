#pragma once

#include "support/AppFixture.h"
#include "ui/list/ListWinController.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QStringList>
#include <QTableView>

#include <initializer_list>

namespace ledgora {
class KController;
}

namespace ledgora::ui::test {

struct Entry {
    int day;
    int category;
    const char* details;
    float amount;
    int payway = 0;
};

// Files the records into a month through the controller, as the input window does; false when
// the controller refused any.
[[nodiscard]] bool addRecords(KController& controller, int year, int month,
                              std::initializer_list<Entry> entries);

// The list window, shown, active and on the given month; null when the app made none.
ListWinController* showList(AppFixture& app, int year = 2005, int month = 3);

// The list window on a month holding `entries`, with changes allowed; null when the records
// could not be filed or the app made no window.
ListWinController* editableList(AppFixture& app, int year, int month,
                                std::initializer_list<Entry> entries);

// A control of the list window by its object name; null when there is none.
template <typename Control>
Control* find(ListWinController& list, const char* name) {
    return list.window().findChild<Control*>(QString::fromLatin1(name));
}

QTableView& table(ListWinController& list);
int rows(ListWinController& list);
// The text of a line edit of the window; a null string when there is none.
QString fieldText(ListWinController& list, const char* name);
// The identifiers of the visible columns, left to right.
QStringList columnTitles(ListWinController& list);
// The details of the rows, top to bottom.
QStringList shownDetails(ListWinController& list);

// Types into a cell as a user does: Return opens the editor, the text replaces what was there,
// Return stores it. False when Return opened no editor.
[[nodiscard]] bool typeIntoCell(ListWinController& list, int row, int column, const QString& text);

}  // namespace ledgora::ui::test
