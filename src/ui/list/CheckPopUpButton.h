#pragma once

#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QStringList>

class QAction;

namespace ledgora::ui {

// Menu items carry a tag: 99 or less marks a list item, whose tag is its index in the category
// or payway list; 100 or more marks a command, which is never checked or removed with the list.
inline constexpr int kLastListItemTag = 99;
int tagOf(const QAction& item);
bool isListItem(const QAction& item);

// Gives `state` (1 on, 0 off) to every list item of the menu; commands keep theirs.
void setStateToAllItem(QMenu& menu, int state);

// The menu of a check-mark pop-up. Choosing a list item, with the mouse or with Space, leaves
// the menu open, so that several items can be checked in one go; Return chooses and closes.
// A list item is not flipped here: `listItemChosen` tells the owner, which flips it.
class CheckMenu : public QMenu {
    Q_OBJECT
public:
    explicit CheckMenu(QWidget* parent = nullptr) : QMenu(parent) {}

signals:
    void listItemChosen(QAction* item);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A pop-up button whose menu holds commands first, then one checkable item per name of a list.
// Its title tells which items are checked.
class CheckPopUpButton final : public QPushButton {
    Q_OBJECT
public:
    // `noneChecked` is the title while no list item is checked.
    explicit CheckPopUpButton(QString noneChecked, QWidget* parent = nullptr);

    CheckMenu& checkMenu() const { return *menu_; }
    QAction* addCommand(const QString& title, int tag);
    void addSeparatorCommand(int tag);
    // Removes every list item, last to first, then appends one unchecked item per name, tagged
    // with its index.
    void replaceItems(const QStringList& names);
    // The item at a menu index (commands included), or null.
    QAction* itemAt(int menuIndex) const;

    // The tags of the checked items, in menu order.
    QList<int> checkedItemTagArray() const;
    void setStateToAllItem(int state);
    // Shows the checked items in the title; call after changing check marks.
    void updateTitle();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CheckMenu* menu_;
    QString noneChecked_;
};

}  // namespace ledgora::ui
