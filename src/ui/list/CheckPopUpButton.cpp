/*
 * Runs a button whose menu holds checkable names next to plain commands, and shows the checked
 * names as its title. The tag in an item's data tells the two kinds apart. Choosing a name with
 * the mouse or keyboard only emits listItemChosen; the check mark is not changed here, so the
 * receiver has to do that. Replacing the names or setting all states refreshes the title.
 */
#include "ui/list/CheckPopUpButton.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace ledgora::ui {

namespace {

// The name an item shows, kept apart from its text, where "&" is doubled.
constexpr char kNameProperty[] = "listName";

QString escapedForMenu(QString name) {
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

int tagOf(const QAction& item) {
    return item.data().toInt();
}

bool isListItem(const QAction& item) {
    // The validity test matters: an item without data would read as tag 0, which is also the tag
    // of the first name.
    return item.data().isValid() && tagOf(item) <= kLastListItemTag;
}

void setStateToAllItem(QMenu& menu, int state) {
    for (QAction* item : menu.actions()) {
        if (isListItem(*item)) {
            // Only 1 checks the items; any other state clears them.
            item->setChecked(state == 1);
        }
    }
}

// --- CheckMenu -------------------------------------------------------------------------------

void CheckMenu::mouseReleaseEvent(QMouseEvent* event) {
    QAction* item = actionAt(event->position().toPoint());
    if (item && item->isEnabled() && isListItem(*item)) {
        event->accept();
        // The base class is not called, so the item is not triggered and the menu stays open for
        // further choices.
        emit listItemChosen(item);
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void CheckMenu::keyPressEvent(QKeyEvent* event) {
    QAction* item = activeAction();
    const int key = event->key();
    const bool choose = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (choose && item && item->isEnabled() && isListItem(*item)) {
        event->accept();
        emit listItemChosen(item);
        // Space leaves the menu open, while Return and Enter close it after the choice is
        // reported.
        if (key != Qt::Key_Space) {
            close();
        }
        return;
    }
    QMenu::keyPressEvent(event);
}

// --- CheckPopUpButton ------------------------------------------------------------------------

CheckPopUpButton::CheckPopUpButton(QString noneChecked, QWidget* parent)
    : QPushButton(parent), menu_(new CheckMenu(this)), noneChecked_(std::move(noneChecked)) {
    setMenu(menu_);
    setFocusPolicy(Qt::StrongFocus);
    updateTitle();
}

QAction* CheckPopUpButton::addCommand(const QString& title, int tag) {
    QAction* command = menu_->addAction(title);
    command->setData(tag);
    return command;
}

void CheckPopUpButton::addSeparatorCommand(int tag) {
    // The tag has to be above kLastListItemTag, or replaceItems() would remove the separator along
    // with the names.
    menu_->addSeparator()->setData(tag);
}

void CheckPopUpButton::replaceItems(const QStringList& names) {
    // A copy of the list, so removing actions from the menu does not disturb the loop.
    const QList<QAction*> items = menu_->actions();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (isListItem(**it)) {
            menu_->removeAction(*it);
            delete *it;
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name with "&" in it is shown as typed, not read as a shortcut letter.
        QAction* item = menu_->addAction(escapedForMenu(names[i]));
        item->setProperty(kNameProperty, names[i]);
        // The tag is the index in `names`, so the tags of checked names lead straight back to
        // their entries.
        item->setData(static_cast<int>(i));
        item->setCheckable(true);
    }
    updateTitle();
}

QAction* CheckPopUpButton::itemAt(int menuIndex) const {
    const QList<QAction*> items = menu_->actions();
    // The index counts commands and separators too, so it is not the same as a tag.
    return menuIndex >= 0 && menuIndex < items.size() ? items[menuIndex] : nullptr;
}

QList<int> CheckPopUpButton::checkedItemTagArray() const {
    QList<int> tags;
    for (const QAction* item : menu_->actions()) {
        if (item->isChecked()) {
            tags.append(tagOf(*item));
        }
    }
    return tags;
}

void CheckPopUpButton::setStateToAllItem(int state) {
    // The qualified name is needed because the member of the same name hides the free function.
    ledgora::ui::setStateToAllItem(*menu_, state);
    updateTitle();
}

void CheckPopUpButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // The room for the title depends on the width, so it is shortened afresh.
    updateTitle();
}

void CheckPopUpButton::updateTitle() {
    QStringList checked;
    for (const QAction* item : menu_->actions()) {
        if (item->isChecked()) {
            checked.append(item->property(kNameProperty).toString());
        }
    }
    const QString full = checked.isEmpty() ? noneChecked_ : checked.join(QStringLiteral(", "));
    setToolTip(full);
    // A width of 300 leaves 260 for the text; a width of 100 would leave 60 and is raised to 80.
    const int room = std::max(width() - 40, 80);
    // Shortening comes before doubling "&", so the measured text is what the user sees and no pair
    // is cut in half.
    setText(escapedForMenu(fontMetrics().elidedText(full, Qt::ElideRight, room)));
}

}  // namespace ledgora::ui
