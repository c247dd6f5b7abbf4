/*
 * Feeds the table beside the chart with one row per category: check box, colour, name, amount and
 * share. Names, colours, checks and the data list are handed in separately and matched by row
 * number; amounts and shares are read from the list whenever a cell is asked for, not stored. A
 * toggle changes nothing here: the model or the check cell's delegate emits checkToggled, and a
 * new state shows only once setChecks brings it.
 */
#include "ui/chart/CategoryTableModel.h"

#include "chart/ChartData.h"
#include "ui/support/AmountText.h"
#include "ui/support/Texts.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

namespace ledgora::ui {

// Fixed, untranslated names, handed out by headerData under Qt::UserRole, so that a column can be
// recognised in whatever language its title is shown.
QString CategoryTableModel::identifier(int column) {
    switch (column) {
        case CheckBox:
            return QStringLiteral("CheckBox");
        case CategoryColor:
            return QStringLiteral("CategoryColor");
        case Category:
            return QStringLiteral("Category");
        case Amount:
            return QStringLiteral("Amount");
        case Ratio:
            return QStringLiteral("Ratio");
        default:
            return {};
    }
}

CategoryTableModel::CategoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A full reset, because the row count is the number of names. The checks and the list stay as they
// were, so they must fit the new row order or be set again.
void CategoryTableModel::setCategories(QStringList names, std::vector<QColor> colours) {
    beginResetModel();
    names_ = std::move(names);
    colours_ = std::move(colours);
    endResetModel();
}

void CategoryTableModel::setColours(std::vector<QColor> colours) {
    colours_ = std::move(colours);
    // Without rows the last index would be row -1, which is no valid cell to announce.
    if (rowCount() > 0) {
        emit dataChanged(index(0, CategoryColor), index(rowCount() - 1, CategoryColor));
    }
}

void CategoryTableModel::setChecks(const std::vector<bool>& checks) {
    checks_ = checks;
    if (rowCount() > 0) {
        emit dataChanged(index(0, CheckBox), index(rowCount() - 1, CheckBox), {Qt::CheckStateRole});
    }
}

// Shares ownership of the list, so it lives at least as long as the model shows it. Null is
// allowed: amounts then read 0 and shares stay empty.
void CategoryTableModel::setList(std::shared_ptr<const DataList> list) {
    list_ = std::move(list);
    refresh();
}

// Announces every cell as changed but keeps the rows, so selection and scrolling survive. It is
// enough when sums inside the same list changed, as no sum is cached here.
void CategoryTableModel::refresh() {
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

int CategoryTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children: a valid parent must give 0, or a view could take the table for a
    // tree.
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

int CategoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

int CategoryTableModel::sumOf(int row) const {
    if (!list_) {
        return 0;
    }
    const SumDict& sums = list_->categorySum();
    // The row number is the category's key in the sums. A category without an entry counts 0.
    const auto found = sums.find(row);
    return found == sums.end() ? 0 : found->second;
}

std::optional<double> CategoryTableModel::ratioOf(int row) const {
    if (!list_) {
        return std::nullopt;
    }
    return chart::categoryRatio(sumOf(row), list_->expendTotal());
}

QVariant CategoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int row = index.row();
    const auto rowIndex = static_cast<std::size_t>(row);
    switch (index.column()) {
        case CheckBox:
            if (role == Qt::CheckStateRole) {
                // The size is tested first: a row beyond the checks handed in shows as unchecked.
                return rowIndex < checks_.size() && checks_[rowIndex] ? Qt::Checked : Qt::Unchecked;
            }
            if (role == Qt::ToolTipRole) {
                return texts::ChartWindow::tr("Show in the chart (Ctrl+click: every category)");
            }
            if (role == Qt::AccessibleTextRole) {
                // The cell has no text of its own, so a screen reader is given the category that
                // the box belongs to.
                return names_.value(row);
            }
            break;
        case CategoryColor:
            if ((role == Qt::DecorationRole || role == Qt::EditRole) &&
                rowIndex < colours_.size()) {
                return colours_[rowIndex];
            }
            if (role == Qt::ToolTipRole) {
                return texts::ChartWindow::tr("Click to change the colour of %1")
                    .arg(names_.value(row));
            }
            if (role == Qt::AccessibleTextRole && rowIndex < colours_.size()) {
                // A colour is read out in its #rrggbb form, pure red as #ff0000.
                return colours_[rowIndex].name();
            }
            break;
        case Category:
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
                return names_.value(row);
            }
            break;
        case Amount:
            if (role == Qt::DisplayRole) {
                return amountText(sumOf(row));
            }
            if (role == Qt::EditRole) {
                // The bare number, for code that computes or compares; the display role gives the
                // formatted text.
                return sumOf(row);
            }
            if (role == Qt::TextAlignmentRole) {
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            }
            break;
        case Ratio:
            if (role == Qt::DisplayRole) {
                // The ratio is already in percent, as nothing multiplies it here: 12.34 shows as
                // 12.3 with a decimal point or comma as the locale has it.
                const std::optional<double> ratio = ratioOf(row);
                // A month without expenses has no shares: the cell stays empty.
                return ratio ? texts::ChartWindow::tr("%1 %", "a share in percent")
                                   .arg(QLocale().toString(*ratio, 'f', 1))
                             : QString();
            }
            if (role == Qt::EditRole) {
                const std::optional<double> ratio = ratioOf(row);
                return ratio ? QVariant(*ratio) : QVariant();
            }
            if (role == Qt::TextAlignmentRole) {
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            }
            break;
        default:
            break;
    }
    return {};
}

QVariant CategoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::UserRole) {
        // Answered before the filter below, which turns away the roles other than display and
        // tooltip.
        return identifier(section);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (section) {
        case CheckBox:
            return role == Qt::ToolTipRole ? texts::ChartWindow::tr("Shown in the chart")
                                           : QString();
        case CategoryColor:
            return texts::ChartWindow::tr("Colour");
        case Category:
            return texts::ChartWindow::tr("Category");
        case Amount:
            return texts::ChartWindow::tr("Amount");
        case Ratio:
            return texts::ChartWindow::tr("Share");
        default:
            return {};
    }
}

Qt::ItemFlags CategoryTableModel::flags(const QModelIndex& index) const {
    // No column is editable, so the edit role of the colour, amount and share cells only hands out
    // values and opens no editor.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == CheckBox) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool CategoryTableModel::setData(const QModelIndex& index, const QVariant&, int role) {
    // The flag is always the negation of the row's own; the value handed over is not used.
    if (!index.isValid() || index.column() != CheckBox || role != Qt::CheckStateRole) {
        return false;
    }
    // False stands for a click without Ctrl: the toggle concerns this row alone.
    emit checkToggled(index.row(), false);
    return true;
}

// Replaces the usual check box handling for this model, so that a click anywhere in the cell
// toggles and Ctrl can be passed on. With another model, such as a proxy in front of this one, the
// cast gives null and the base class handles the event.
bool CheckCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    auto* table = qobject_cast<CategoryTableModel*>(model);
    if (!table || !index.isValid()) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Taken on the release; a double click is two toggles.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Dragging out of the cell before letting go cancels the toggle.
            if (mouse->button() != Qt::LeftButton ||
                !option.rect.contains(mouse->position().toPoint())) {
                return false;
            }
            emit table->checkToggled(index.row(), mouse->modifiers().testFlag(Qt::ControlModifier));
            return true;
        }
        default:
            // The base class is not asked here, so it cannot toggle the same cell again through
            // setData.
            return false;
    }
}

}  // namespace ledgora::ui
