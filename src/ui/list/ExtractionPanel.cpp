/*
 * Builds the filter panel and turns its fields and check marks into an ExtractKeys. User input
 * from the text fields, the pop-up menus and the button ends in keysChanged(), which carries no
 * data: the receiver calls extractKeys(), which reads the widgets afresh, so no second copy of the
 * filter has to be kept in step. clear() is the silent building block; its callers here announce
 * once, after the panel has reached its final state. setNames() has to run before the pop-ups have
 * list items to check.
 */
#include "ui/list/ExtractionPanel.h"

#include "calc/AmountCheck.h"
#include "calc/StringUtility.h"
#include "ui/list/CheckPopUpButton.h"
#include "ui/support/Texts.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ledgora::ui {

namespace {

// No check marks give an unset key rather than an empty list, matching the "All" titles the
// pop-ups show in that state.
std::optional<std::vector<int>> checkedTags(const CheckPopUpButton& popUp) {
    const QList<int> tags = popUp.checkedItemTagArray();
    if (tags.isEmpty()) {
        return std::nullopt;
    }
    return std::vector<int>(tags.begin(), tags.end());
}

// An amount bound is the whole number the field starts with, full-width digits and signs read
// as ASCII and thousands separators dropped; 0 sets no bound.
std::optional<float> amountBound(const QLineEdit& field) {
    // The separators must go before the number is read, because reading stops at the first
    // character that is not part of it: "1,200" would give 1, while "1200" gives 1200. Empty text
    // gives 0 and so no bound.
    const int bound = intValue(removeString(asciiAmountText(field.text().toStdString()), ","));
    if (bound == 0) {
        return std::nullopt;
    }
    return static_cast<float>(bound);
}

QLineEdit* searchField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setClearButtonEnabled(true);
    return field;
}

}  // namespace

// The localizer is kept by reference and used at each extractKeys(), so it must outlive the panel.
// The widgets are children of the panel, which deletes them.
ExtractionPanel::ExtractionPanel(const Localizer& localizer, QWidget* parent)
    : QGroupBox(texts::ListWindow::tr("Filter"), parent), localizer_(localizer) {
    setObjectName(QStringLiteral("extractionPanel"));
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Qt's default Tab order is the order of creation, so the inputs are made in the order of the
    // form's rows, starting with the one firstInput() returns.
    dateSearchTF_ = searchField(QStringLiteral("dateSearchTF"), this);
    dateSearchTF_->setPlaceholderText(texts::ListWindow::tr("e.g. 1-10 15"));
    categorySearchPp_ = new CheckPopUpButton(texts::ListWindow::tr("All Categories"), this);
    categorySearchPp_->setObjectName(QStringLiteral("categorySearchPp"));
    detailsSearchTF_ = searchField(QStringLiteral("detailsSearchTF"), this);
    detailsSearchTF_->setPlaceholderText(texts::ListWindow::tr("Words of the details"));
    amountMinSearchTF_ = searchField(QStringLiteral("amountMinSearchTF"), this);
    amountMaxSearchTF_ = searchField(QStringLiteral("amountMaxSearchTF"), this);
    for (QLineEdit* amount : {amountMinSearchTF_, amountMaxSearchTF_}) {
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    paywaySearchPp_ = new CheckPopUpButton(texts::ListWindow::tr("All Payways"), this);
    paywaySearchPp_->setObjectName(QStringLiteral("paywaySearchPp"));
    clearSearchButton_ = new QPushButton(texts::ListWindow::tr("Show &All Records"), this);
    clearSearchButton_->setObjectName(QStringLiteral("clearSearchButton"));

    // Each text becomes a label with the field as its buddy, so Alt and the letter after & moves
    // the keyboard there. The letters s, g, i, r, o, p and the button's a are all different; a new
    // row needs a free one.
    form->addRow(texts::ListWindow::tr("Day&s:"), dateSearchTF_);
    form->addRow(texts::ListWindow::tr("Cate&gory:"), categorySearchPp_);
    form->addRow(texts::ListWindow::tr("Deta&ils:"), detailsSearchTF_);
    form->addRow(texts::ListWindow::tr("Amount f&rom:"), amountMinSearchTF_);
    form->addRow(texts::ListWindow::tr("Amount t&o:"), amountMaxSearchTF_);
    form->addRow(texts::ListWindow::tr("&Payway:"), paywaySearchPp_);
    form->addRow(clearSearchButton_);
    // The small clear buttons inside the fields, named for screen readers.
    const std::pair<QLineEdit*, QString> clearButtons[] = {
        {dateSearchTF_, texts::ListWindow::tr("Clear the days")},
        {detailsSearchTF_, texts::ListWindow::tr("Clear the details")},
        {amountMinSearchTF_, texts::ListWindow::tr("Clear the lowest amount")},
        {amountMaxSearchTF_, texts::ListWindow::tr("Clear the highest amount")}};
    for (const auto& [field, name] : clearButtons) {
        // QLineEdit offers no access to its clear button, so it is looked up as a child. It exists
        // because searchField() has already enabled it.
        for (QToolButton* clearButton : field->findChildren<QToolButton*>()) {
            clearButton->setAccessibleName(name);
        }
    }

    for (CheckPopUpButton* popUp : {categorySearchPp_, paywaySearchPp_}) {
        addCommands(*popUp);
        connect(&popUp->checkMenu(), &CheckMenu::listItemChosen, this,
                [this](QAction* item) { switchCheck(*item); });
    }
    // The table follows every key stroke in the text fields.
    for (QLineEdit* field :
         {dateSearchTF_, detailsSearchTF_, amountMinSearchTF_, amountMaxSearchTF_}) {
        // textChanged also fires when code changes the text, which is why fieldEdited() checks
        // clearing_.
        connect(field, &QLineEdit::textChanged, this, &ExtractionPanel::fieldEdited);
    }
    connect(clearSearchButton_, &QPushButton::clicked, this, [this] {
        clear();
        emit keysChanged();
    });
}

// The entries added here, separator included, must number kCommandItemCount, since showOnlyItem()
// skips that many to reach the list. Their tags start at 100 so that isListItem() rejects them.
void ExtractionPanel::addCommands(CheckPopUpButton& popUp) {
    QAction* all = popUp.addCommand(texts::ListWindow::tr("Check All"), 100);
    QAction* none = popUp.addCommand(texts::ListWindow::tr("Clear Checks"), 101);
    QAction* invert = popUp.addCommand(texts::ListWindow::tr("Invert Checks"), 102);
    popUp.addSeparatorCommand(103);
    connect(all, &QAction::triggered, this, [this, &popUp] { setAllChecks(popUp, 1); });
    connect(none, &QAction::triggered, this, [this, &popUp] { setAllChecks(popUp, 0); });
    connect(invert, &QAction::triggered, this, [this, &popUp] {
        for (QAction* item : popUp.checkMenu().actions()) {
            if (isListItem(*item)) {
                item->setChecked(!item->isChecked());
            }
        }
        emit keysChanged();
    });
}

void ExtractionPanel::setNames(const QStringList& categories, const QStringList& payways) {
    categoryCount_ = static_cast<int>(categories.size());
    categorySearchPp_->replaceItems(categories);
    paywaySearchPp_->replaceItems(payways);
}

ExtractKeys ExtractionPanel::extractKeys() const {
    ExtractKeys keys;
    // Income is the last category: with 8 names its index is 7. Before setNames() the count is 0
    // and this is -1, which matches no category index.
    keys.incomeNumber = categoryCount_ - 1;
    // Only an empty field leaves the key unset; text of spaces alone is still handed on to be
    // split.
    if (const QString days = dateSearchTF_->text(); !days.isEmpty()) {
        keys.date = separateDateKeyToArray(days.toStdString(), localizer_);
    }
    keys.category = checkedTags(*categorySearchPp_);
    if (const QString words = detailsSearchTF_->text(); !words.isEmpty()) {
        keys.details = separateStringKeyToArray(words.toStdString(), localizer_);
    }
    keys.amountMax = amountBound(*amountMaxSearchTF_);
    keys.amountMin = amountBound(*amountMinSearchTF_);
    keys.payway = checkedTags(*paywaySearchPp_);
    return keys;
}

void ExtractionPanel::clear() {
    // Emptying the fields is not a key stroke. (Blocking the fields' signals instead would
    // leave their clear buttons showing.)
    clearing_ = true;
    for (QLineEdit* field :
         {dateSearchTF_, detailsSearchTF_, amountMaxSearchTF_, amountMinSearchTF_}) {
        field->clear();
    }
    // Must be reset here, or later typing would go unannounced.
    clearing_ = false;
    // These need no guard: the panel hears from a pop-up only when a list item is chosen or a
    // command is triggered.
    categorySearchPp_->setStateToAllItem(0);
    paywaySearchPp_->setStateToAllItem(0);
}

void ExtractionPanel::showOnlyCategory(int index) {
    showOnlyItem(*categorySearchPp_, index);
}

void ExtractionPanel::showOnlyPayway(int index) {
    showOnlyItem(*paywaySearchPp_, index);
}

void ExtractionPanel::showOnlyItem(CheckPopUpButton& popUp, int index) {
    clear();
    // List index 2 is menu index 6, behind the four commands. Index -1 would land on the separator
    // at 3 and is refused, and null is tested before the item is used.
    if (QAction* item = popUp.itemAt(index + kCommandItemCount);
        item && index >= 0 && isListItem(*item)) {
        item->setChecked(true);
        popUp.updateTitle();
    }
    // Sent for a refused index too, because clear() has emptied the filter without telling anyone.
    emit keysChanged();
}

// CheckMenu only reports the choice, so the flip happens here and must happen once. The item does
// not say which pop-up it belongs to, so both titles are refreshed.
void ExtractionPanel::switchCheck(QAction& item) {
    if (isListItem(item)) {
        item.setChecked(!item.isChecked());
    }
    for (CheckPopUpButton* popUp : {categorySearchPp_, paywaySearchPp_}) {
        popUp->updateTitle();
    }
    emit keysChanged();
}

// One signal covers the whole menu, so the list is not filtered again for each item.
void ExtractionPanel::setAllChecks(CheckPopUpButton& popUp, int state) {
    popUp.setStateToAllItem(state);
    emit keysChanged();
}

void ExtractionPanel::fieldEdited() {
    if (!clearing_) {
        emit keysChanged();
    }
}

void ExtractionPanel::focusDetails() {
    detailsSearchTF_->setFocus(Qt::ShortcutFocusReason);
    // With the old words selected, the next key typed replaces them.
    detailsSearchTF_->selectAll();
}

QWidget& ExtractionPanel::firstInput() const {
    return *dateSearchTF_;
}

}  // namespace ledgora::ui
