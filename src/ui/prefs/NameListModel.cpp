/*
 * Puts an EditedList behind a Qt table and turns the view's edits and drags into calls on that
 * list. Typed names come in through setData(), which either renames the entry or reports the
 * refusal through a callback. A drag leaves as a property list of row numbers and returns through
 * dropMimeData(), which moves the rows itself and tells the owner where they ended up. Colours
 * stay archived in the list: colorOf() unpacks one for display, archivedColor() packs one for
 * storing. Changes to the whole list are wrapped in a model reset, which clears the selection of
 * attached views.
 */
#include "ui/prefs/NameListModel.h"

#include "store/typedstream/TypedStream.h"
#include "ui/support/Texts.h"

#include <QApplication>
#include <QMimeData>
#include <QPalette>

#include <algorithm>

namespace ledgora::ui {

namespace {

using typedstream::Color;

// Keeps a stored component within 0 to 1 before it goes to QColor: 1.2 becomes 1, -0.1 becomes 0.
float unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

NameListModel::NameListModel(QString dragType, bool withColors, QObject* parent)
    : QAbstractTableModel(parent), dragType_(std::move(dragType)), withColors_(withColors) {}

void NameListModel::setList(EditedList list) {
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

// The reset comes after the change here, so the caller must touch list() and call this before any
// view reads the model again.
void NameListModel::listChanged() {
    beginResetModel();
    endResetModel();
}

// The reset drops the views' selection, so callers use the returned rows to select the moved
// entries again.
std::vector<std::size_t> NameListModel::moveRows(const std::vector<std::size_t>& rows,
                                                 std::size_t dropRow) {
    beginResetModel();
    std::vector<std::size_t> moved = list_.moveRows(rows, dropRow);
    endResetModel();
    return moved;
}

// Never fails: a value that is not data, or data that does not unarchive to a colour, gives black.
QColor NameListModel::colorOf(const PlistValue& archived) {
    const Bytes* bytes = archived.asData();
    if (!bytes) {
        return Qt::black;
    }
    const auto color = typedstream::unarchiveColor(*bytes);
    if (!color) {
        return Qt::black;
    }
    const std::vector<float>& c = color->components;
    // Archives may hold fewer components than the colour space has. A missing colour part then
    // counts as 0 and a missing alpha as 1, so an RGB colour of three components comes out opaque.
    const auto at = [&](std::size_t i, float fallback) {
        return unit(i < c.size() ? c[i] : fallback);
    };
    switch (color->space) {
        case Color::Space::CalibratedRGB:
        case Color::Space::DeviceRGB:
            return QColor::fromRgbF(at(0, 0), at(1, 0), at(2, 0), at(3, 1));
        case Color::Space::CalibratedWhite:
        case Color::Space::DeviceWhite:
            // The one grey level serves as red, green and blue, and alpha is the second component:
            // 0.5 alone gives an opaque mid grey.
            return QColor::fromRgbF(at(0, 0), at(0, 0), at(0, 0), at(1, 1));
        case Color::Space::DeviceCMYK:
            return QColor::fromCmykF(at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 1));
    }
    return Qt::black;
}

// Whatever the colour was specified in, it is converted and stored as calibrated RGB with alpha,
// one of the spaces colorOf() reads back.
PlistValue NameListModel::archivedColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return PlistValue(typedstream::archiveColor(
        Color::calibratedRGB(static_cast<float>(rgb.redF()), static_cast<float>(rgb.greenF()),
                             static_cast<float>(rgb.blueF()), static_cast<float>(rgb.alphaF()))));
}

int NameListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children; Qt expects 0 for them.
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

int NameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (withColors_ ? 2 : 1);
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.size()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    if (index.column() == NameColumn) {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) {
            return QString::fromStdString(list_.names()[row]);
        }
        return {};
    }
    if (index.column() == ColorColumn && withColors_ && row < list_.values().size()) {
        const QColor color = colorOf(list_.values()[row]);
        switch (role) {
            case Qt::BackgroundRole:
                return color;
            // Pure red weighs 0.299 and gets white text; yellow weighs 0.299 + 0.587 = 0.886 and
            // gets black.
            case Qt::ForegroundRole:
                // Light text on dark colours, by how bright the colour looks.
                return 0.299 * color.redF() + 0.587 * color.greenF() + 0.114 * color.blueF() < 0.55
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
            case Qt::DisplayRole:
            case Qt::ToolTipRole:
            case Qt::AccessibleTextRole:
                return color.name().toUpper();
            default:
                return {};
        }
    }
    return {};
}

QVariant NameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    if (section == NameColumn) {
        return texts::PreferencesWindow::tr("Name");
    }
    return texts::PreferencesWindow::tr("Colour");
}

bool NameListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != NameColumn || role != Qt::EditRole) {
        return false;
    }
    const std::string name = value.toString().toStdString();
    const auto row = static_cast<std::size_t>(index.row());
    // An unchanged name ends here, before the checks, so leaving a cell as it was neither reports
    // a refusal nor announces a change.
    if (row < list_.size() && list_.names()[row] == name) {
        return false;  // left as it was
    }
    // The reserved name is not an entry of list_, so the list cannot notice a clash with it. It is
    // tested here first and reported as a duplicate.
    const auto problem = !reservedName_.empty() && name == reservedName_
                             ? EditedList::NameProblem::Duplicate
                             : list_.rename(row, name);
    if (problem != EditedList::NameProblem::None) {
        if (refused_) {
            refused_(problem);
        }
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags NameListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        // The invalid index stands for the table itself. Qt asks for its flags when a drag is
        // between rows, so without this flag such drops would be refused.
        return Qt::ItemIsDropEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == NameColumn) {
        flags |= Qt::ItemIsEditable;
    }
    // Drops go between rows, never onto one.
    return flags;
}

Qt::DropActions NameListModel::supportedDropActions() const {
    return Qt::MoveAction;
}

Qt::DropActions NameListModel::supportedDragActions() const {
    return Qt::MoveAction;
}

QStringList NameListModel::mimeTypes() const {
    return {dragType_};
}

QMimeData* NameListModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<int> rows;
    for (const QModelIndex& index : indexes) {
        // A drag lists cells, not rows: dragging rows 1 and 3 of a two-column table brings four
        // indexes, which must shrink to [1, 3].
        if (std::find(rows.begin(), rows.end(), index.row()) == rows.end()) {
            rows.push_back(index.row());
        }
    }
    PlistArray array;
    for (const int row : rows) {
        array.emplace_back(row);
    }
    const Bytes xml = toXmlPropertyList(PlistValue(std::move(array)));
    // Ownership of the new object passes to the caller, as Qt expects of mimeData().
    auto* data = new QMimeData;
    data->setData(dragType_, QByteArray(reinterpret_cast<const char*>(xml.data()),
                                        static_cast<qsizetype>(xml.size())));
    return data;
}

bool NameListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                    const QModelIndex& parent) const {
    // Only rows of this table, dropped between rows (row -1 with a parent: onto a row).
    return data && data->hasFormat(dragType_) && action == Qt::MoveAction &&
           !(row < 0 && parent.isValid());
}

bool NameListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                 const QModelIndex& parent) {
    // Tested again because this method relies on the format being there and on the drop not being
    // onto a row.
    if (!canDropMimeData(data, action, row, column, parent)) {
        return false;
    }
    const QByteArray bytes = data->data(dragType_);
    const auto parsed =
        parsePropertyList(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
    const PlistArray* array = parsed ? parsed->asArray() : nullptr;
    if (!array) {
        return false;
    }
    std::vector<std::size_t> rows;
    for (const PlistValue& value : *array) {
        const auto index = value.asInteger();
        // Elements that are not integers, or are negative, are passed over; a negative one would
        // turn into a huge row number in the cast.
        if (index && *index >= 0) {
            rows.push_back(static_cast<std::size_t>(*index));
        }
    }
    // Row -1 is a drop on the empty area below the rows and means the end: in a list of five, the
    // gap before row 5.
    const std::size_t dropRow = row < 0 ? list_.size() : static_cast<std::size_t>(row);
    const std::vector<std::size_t> moved = moveRows(rows, dropRow);
    if (moved.empty()) {
        return false;
    }
    if (moved_) {
        moved_(moved);
    }
    // The rows are moved here: the view must not remove the dragged ones afterwards.
    return false;
}

}  // namespace ledgora::ui
