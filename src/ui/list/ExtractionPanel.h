#pragma once

#include "model/ExtractKeys.h"

#include <QGroupBox>
#include <QStringList>

class QAction;
class QLineEdit;
class QPushButton;

namespace ledgora {
class Localizer;
}

namespace ledgora::ui {

class CheckPopUpButton;

// The filter of the list window: days, words of the details, an amount range, and check marks
// for categories and payways. Every change the user makes is announced with keysChanged(), so
// that the owner filters the list with extractKeys(); changes made through the setters below
// are announced the same way, except clear(), which leaves the filtering to the caller.
class ExtractionPanel final : public QGroupBox {
    Q_OBJECT
public:
    // The commands ahead of the list items of each check pop-up.
    static constexpr int kCommandItemCount = 4;

    explicit ExtractionPanel(const Localizer& localizer, QWidget* parent = nullptr);

    // The names of the check pop-ups' items, in index order; the last category is income.
    // Check marks are dropped with the old names.
    void setNames(const QStringList& categories, const QStringList& payways);
    // The filter the fields and check marks describe.
    ExtractKeys extractKeys() const;

    // Empties the fields and the check marks without announcing it.
    void clear();
    // Empties the panel, checks only the category (payway) of `index` and announces it; an
    // index outside the list leaves the panel empty.
    void showOnlyCategory(int index);
    void showOnlyPayway(int index);
    // What choosing an item of a check pop-up does: a list item is checked or unchecked, a
    // command is left alone; either way the filter is announced.
    void switchCheck(QAction& item);
    // Puts the keyboard into the details field, its text selected.
    void focusDetails();
    // The first input of the panel, where Tab enters it.
    QWidget& firstInput() const;

signals:
    void keysChanged();

private:
    void addCommands(CheckPopUpButton& popUp);
    void setAllChecks(CheckPopUpButton& popUp, int state);
    void showOnlyItem(CheckPopUpButton& popUp, int index);
    void fieldEdited();

    const Localizer& localizer_;
    int categoryCount_ = 0;
    bool clearing_ = false;
    QLineEdit* dateSearchTF_;
    CheckPopUpButton* categorySearchPp_;
    QLineEdit* detailsSearchTF_;
    QLineEdit* amountMinSearchTF_;
    QLineEdit* amountMaxSearchTF_;
    CheckPopUpButton* paywaySearchPp_;
    QPushButton* clearSearchButton_;
};

}  // namespace ledgora::ui
