/*
 * Keeps one check mark per table column, where an item's place in the menu, its tag and its column
 * are the same number. A choice flips the mark, is announced with columnVisibilityChanged and then
 * saves the marks of the whole menu. readStates() goes from the defaults to the marks, and needs
 * its listeners connected beforehand, as the constructor announces nothing.
 */
#include "ui/list/ColumnMenu.h"

#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/support/Texts.h"

#include <QAction>

#include <cstdio>

namespace ledgora::ui {

ColumnMenu::ColumnMenu(UserDefaults& defaults, const QStringList& titles,
                       const QList<int>& hiddenAtFirst, QWidget* parent)
    : CheckMenu(parent), defaults_(defaults) {
    setTitle(texts::ListWindow::tr("Columns"));
    setObjectName(QStringLiteral("tableColumnMenu"));
    for (qsizetype column = 0; column < titles.size(); ++column) {
        QAction* item = addAction(titles[column]);
        // The tag of an item is its column.
        item->setData(static_cast<int>(column));
        item->setCheckable(true);
        item->setChecked(!hiddenAtFirst.contains(static_cast<int>(column)));
    }
    connect(this, &CheckMenu::listItemChosen, this,
            [this](QAction* item) { toggleColumn(tagOf(*item)); });
}

bool ColumnMenu::isColumnShown(int column) const {
    const QList<QAction*> items = actions();
    return column >= 0 && column < items.size() && items[column]->isChecked();
}

void ColumnMenu::toggleColumn(int column) {
    const QList<QAction*> items = actions();
    if (column < 0 || column >= items.size()) {
        return;
    }
    QAction* item = items[column];
    item->setChecked(!item->isChecked());
    emit columnVisibilityChanged(column, item->isChecked());
    saveStates();
}

void ColumnMenu::saveStates() {
    PlistArray states;
    for (const QAction* item : actions()) {
        // The place in the array is the only link to the column, so a hidden one is written as 0,
        // not left out: shown, hidden, shown gives 1, 0, 1.
        states.emplace_back(item->isChecked() ? 1 : 0);
    }
    setSetting(defaults_, Setting::ListColumnMenuStates, PlistValue(std::move(states)));
    // A failed write is only reported; the new mark and its announcement stand.
    if (Status written = defaults_.synchronize(); !written) {
        std::fprintf(stderr, "%s\n", written.error().describe().c_str());
    }
}

void ColumnMenu::readStates() {
    const QList<QAction*> items = actions();
    const PlistValue* stored = settingValue(defaults_, Setting::ListColumnMenuStates);
    if (const PlistArray* states = stored ? stored->asArray() : nullptr) {
        // An array shorter than the menu leaves the remaining marks as they are.
        for (std::size_t i = 0; i < states->size() && i < static_cast<std::size_t>(items.size());
             ++i) {
            if (const auto state = (*states)[i].asInteger()) {
                items[static_cast<qsizetype>(i)]->setChecked(*state == 1);
            }
        }
    }
    // Told even when nothing was stored, so that the marks set at construction reach the listeners
    // too.
    for (qsizetype column = 0; column < items.size(); ++column) {
        emit columnVisibilityChanged(static_cast<int>(column), items[column]->isChecked());
    }
}

}  // namespace ledgora::ui
