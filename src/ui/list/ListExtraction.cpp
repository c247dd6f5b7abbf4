// The extraction panel of the list window: its fields and check marks become the filter of the
// list shown.
#include "ui/list/ListWinController.h"

#include "app/KController.h"
#include "calc/StringUtility.h"
#include "model/DataList.h"
#include "ui/list/CheckPopUpButton.h"

#include <QAction>
#include <QLineEdit>

namespace ledgora::ui {

namespace {

std::optional<std::vector<int>> checkedTags(const CheckPopUpButton& popUp) {
    const QList<int> tags = popUp.checkedItemTagArray();
    if (tags.isEmpty()) {
        return std::nullopt;
    }
    return std::vector<int>(tags.begin(), tags.end());
}

// An amount bound is the whole number the field starts with; 0 sets no bound.
std::optional<float> amountBound(const QLineEdit& field) {
    const int bound = intValue(field.text().toStdString());
    if (bound == 0) {
        return std::nullopt;
    }
    return static_cast<float>(bound);
}

}  // namespace

ExtractKeys ListWinController::extractKeys() const {
    const Localizer& localizer = services_.controller.localizer();
    ExtractKeys keys;
    keys.incomeNumber = static_cast<int>(categoryList_.size()) - 1;
    if (const QString days = dateSearchTF_->text(); !days.isEmpty()) {
        keys.date = separateDateKeyToArray(days.toStdString(), localizer);
    }
    keys.category = checkedTags(*categorySearchPp_);
    if (const QString words = detailsSearchTF_->text(); !words.isEmpty()) {
        keys.details = separateStringKeyToArray(words.toStdString(), localizer);
    }
    keys.amountMax = amountBound(*amountMaxSearchTF_);
    keys.amountMin = amountBound(*amountMinSearchTF_);
    keys.payway = checkedTags(*paywaySearchPp_);
    return keys;
}

void ListWinController::extractData() {
    if (!window_) {
        return;
    }
    if (currentDataList_) {
        currentDataList_->setextractKeyDict(extractKeys());
        currentDataList_->extractList();
    }
    reloadData();
}

void ListWinController::switchPopUpButtonCheck(QAction& item) {
    if (isListItem(item)) {
        item.setChecked(!item.isChecked());
    }
    for (CheckPopUpButton* popUp : {categorySearchPp_, paywaySearchPp_}) {
        popUp->updateTitle();
    }
    extractData();
}

void ListWinController::checkAllPopUpButtonAction(QAction& command) {
    setStateOfPopUpHolding(command, 1);
}

void ListWinController::clearPopUpButtonCheckAction(QAction& command) {
    setStateOfPopUpHolding(command, 0);
}

void ListWinController::setStateOfPopUpHolding(QAction& command, int state) {
    for (CheckPopUpButton* popUp : {categorySearchPp_, paywaySearchPp_}) {
        if (popUp->checkMenu().actions().contains(&command)) {
            popUp->setStateToAllItem(state);
        }
    }
    extractData();
}

void ListWinController::clearExtractKey() {
    window();
    // Emptying the fields is not a key stroke: nothing is extracted until asked. (Blocking
    // the fields' signals instead would leave their clear buttons showing.)
    clearingPanel_ = true;
    for (QLineEdit* field :
         {dateSearchTF_, detailsSearchTF_, amountMaxSearchTF_, amountMinSearchTF_}) {
        field->clear();
    }
    clearingPanel_ = false;
    categorySearchPp_->setStateToAllItem(0);
    paywaySearchPp_->setStateToAllItem(0);
}

void ListWinController::clearExtractKeyAndExtract() {
    clearExtractKey();
    extractData();
}

void ListWinController::showDataOfCategory(int category) {
    showOnlyItem(*categorySearchPp_, category);
}

void ListWinController::showDataOfPayway(int payway) {
    showOnlyItem(*paywaySearchPp_, payway);
}

void ListWinController::showOnlyItem(CheckPopUpButton& popUp, int index) {
    clearExtractKey();
    // An index outside the list leaves the panel empty: every record is shown.
    if (QAction* item = popUp.itemAt(index + kCommandItemCount);
        item && index >= 0 && isListItem(*item)) {
        item->setChecked(true);
        popUp.updateTitle();
    }
    extractData();
}

void ListWinController::replacePopUpButton(CheckPopUpButton& popUp, const QStringList& names) {
    popUp.replaceItems(names);
}

}  // namespace ledgora::ui
