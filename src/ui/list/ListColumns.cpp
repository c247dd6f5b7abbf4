// The columns of the list window's table: shown and hidden as the column menu says, and the
// order and widths the user gave them, kept across runs.
#include "ui/list/ListWinController.h"

#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/list/ListTableModel.h"
#include "ui/list/ListTableView.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace ledgora::ui {

void ListWinController::showColumn(int column, bool shown) {
    // A hidden column stays in the model, so the header can always show it again.
    QHeaderView* header = listTable_->horizontalHeader();
    const bool visible = !header->isSectionHidden(column);
    if (visible && !shown) {
        header->hideSection(column);
    } else if (!visible && shown) {
        header->showSection(column);
        header->moveSection(header->visualIndex(column), header->count() - 1);
    }
}

void ListWinController::fitNameColumns() {
    // A layout the user made is theirs; only the first one is fitted to the names.
    if (const PlistValue* stored = settingValue(services_.defaults, Setting::ListTableLayout);
        stored && stored->asData() && !stored->asData()->empty()) {
        return;
    }
    QHeaderView* header = listTable_->horizontalHeader();
    const QFontMetrics metrics = listTable_->fontMetrics();
    // A cell's margins and, while it is edited, the pop-up's arrow.
    const int padding =
        2 * listTable_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listTable_) +
        listTable_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listTable_) + 16;
    const std::pair<int, QStringList> columns[] = {
        {ListTableModel::Category, model_->categoryNames()},
        {ListTableModel::Payway, model_->paywayNames()}};
    for (const auto& [column, names] : columns) {
        const QString title = model_->headerData(column, Qt::Horizontal).toString();
        int width = header->fontMetrics().horizontalAdvance(title) + padding;
        for (const QString& name : names) {
            width = std::max(width, metrics.horizontalAdvance(name) + padding);
        }
        if (header->sectionSize(column) < width) {
            header->resizeSection(column, width);
        }
    }
}

void ListWinController::saveTableLayout() {
    const QByteArray state = listTable_->horizontalHeader()->saveState();
    setSetting(services_.defaults, Setting::ListTableLayout,
               PlistValue(Bytes(state.begin(), state.end())));
}

void ListWinController::restoreTableLayout() {
    const PlistValue* stored = settingValue(services_.defaults, Setting::ListTableLayout);
    const Bytes* data = stored ? stored->asData() : nullptr;
    if (!data || data->empty()) {
        return;
    }
    QHeaderView* header = listTable_->horizontalHeader();
    header->restoreState(QByteArray(reinterpret_cast<const char*>(data->data()),
                                    static_cast<qsizetype>(data->size())));
    // The rows are in the list's order, whatever the stored layout says of sorting.
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

}  // namespace ledgora::ui
