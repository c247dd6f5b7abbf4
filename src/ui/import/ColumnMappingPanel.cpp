/*
 * Turns the columns of a CSV statement into one pop-up per role, and the choices back into an
 * ImportMapping. Each pop-up entry carries its column number as data, -1 for none, so a choice
 * survives a change of labels. setColumns fills the entries, showMapping then selects among them,
 * and applyTo reads the result. While the first two run, filling_ keeps the widgets' own signals
 * from being passed on as changes by the user.
 */
#include "ui/import/ColumnMappingPanel.h"

#include "ui/support/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace ledgora::ui {

namespace {

// Gives a reference into `mapping`, so one lookup serves showMapping for reading and applyTo for
// writing. Payway has no case of its own and takes the default.
int& columnOf(ImportMapping& mapping, ColumnMappingPanel::Role role) {
    switch (role) {
        case ColumnMappingPanel::Date:
            return mapping.dateColumn;
        case ColumnMappingPanel::Details:
            return mapping.detailsColumn;
        case ColumnMappingPanel::Amount:
            return mapping.amountColumn;
        case ColumnMappingPanel::Debit:
            return mapping.debitColumn;
        case ColumnMappingPanel::Credit:
            return mapping.creditColumn;
        case ColumnMappingPanel::Category:
            return mapping.categoryColumn;
        default:
            return mapping.paywayColumn;
    }
}

}  // namespace

ColumnMappingPanel::ColumnMappingPanel(QWidget* parent)
    : QGroupBox(texts::ImportWindow::tr("Columns"), parent) {
    // Both arrays are indexed by Role, so their order must follow the enum.
    const std::array<QString, RoleCount> labels{
        texts::ImportWindow::tr("D&ate:"),          texts::ImportWindow::tr("De&tails:"),
        texts::ImportWindow::tr("A&mount:"),        texts::ImportWindow::tr("De&bit:"),
        texts::ImportWindow::tr("C&redit:"),        texts::ImportWindow::tr("Cate&gory:"),
        texts::ImportWindow::tr("Pa&yment method:")};
    const std::array<QString, RoleCount> names{
        texts::ImportWindow::tr("Date column"),          texts::ImportWindow::tr("Details column"),
        texts::ImportWindow::tr("Amount column"),        texts::ImportWindow::tr("Debit column"),
        texts::ImportWindow::tr("Credit column"),        texts::ImportWindow::tr("Category column"),
        texts::ImportWindow::tr("Payment method column")};
    auto* grid = new QGridLayout(this);
    for (int role = 0; role < RoleCount; ++role) {
        auto* label = new QLabel(labels[role], this);
        auto* box = new QComboBox(this);
        box->setAccessibleName(names[role]);
        // A long header name is cut short in the box (its list shows it whole): the panel
        // keeps its width whatever the file calls its columns.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(14);
        label->setBuddy(box);
        boxes_[role] = box;
        // Two rows: date, details, amount, debit; credit, category, payment method.
        const int row = role < 4 ? 0 : 1;
        // A role takes two cells, label and box: Debit (3) lands in row 0, columns 6 and 7, Payway
        // (6) in row 1, columns 4 and 5. Columns 6 and 7 of row 1 stay free for the header check
        // box.
        const int col = (role < 4 ? role : role - 4) * 2;
        grid->addWidget(label, row, col, Qt::AlignRight);
        grid->addWidget(box, row, col + 1);
        grid->setColumnStretch(col + 1, 1);
        // Filling and selecting by code emit this signal too, hence the test of filling_.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_) {
                updateEnabled();
                emit changed();
            }
        });
    }
    boxes_[Debit]->setToolTip(texts::ImportWindow::tr("Used when no amount column is chosen"));
    boxes_[Credit]->setToolTip(boxes_[Debit]->toolTip());
    boxes_[Category]->setToolTip(texts::ImportWindow::tr("A category by its name"));
    boxes_[Payway]->setToolTip(texts::ImportWindow::tr("A payment method by its name"));
    header_ = new QCheckBox(texts::ImportWindow::tr("Fir&st line is a header"), this);
    grid->addWidget(header_, 1, 6, 1, 2);
    connect(header_, &QCheckBox::toggled, this, [this] {
        if (!filling_) {
            emit changed();
        }
    });
}

void ColumnMappingPanel::setColumns(const QStringList& firstLine, bool header) {
    filling_ = true;
    for (QComboBox* box : boxes_) {
        // The choice is noted before clear() drops it; a box not yet filled has no data and counts
        // as none.
        const int current = box->currentData().isValid() ? box->currentData().toInt() : -1;
        box->clear();
        box->addItem(texts::ImportWindow::tr("(none)"), -1);
        for (int column = 0; column < firstLine.size(); ++column) {
            const QString field = firstLine[column].simplified();
            // A first field "Date" reads "1: Date" as a header, else "Column 1 (Date)"; an empty
            // one reads "Column 1".
            box->addItem(header ? texts::ImportWindow::tr("%1: %2").arg(column + 1).arg(field)
                         : field.isEmpty()
                             ? texts::ImportWindow::tr("Column %1").arg(column + 1)
                             : texts::ImportWindow::tr("Column %1 (%2)").arg(column + 1).arg(field),
                         column);
        }
        // A column the new first line lacks is not found (-1) and falls back to entry 0, none.
        box->setCurrentIndex(std::max(0, box->findData(current)));
    }
    filling_ = false;
}

// setColumns must have run before: it adds the entry with -1 that a role without a column is
// matched to.
void ColumnMappingPanel::showMapping(const ImportMapping& mapping) {
    filling_ = true;
    ImportMapping shown = mapping;
    for (int role = 0; role < RoleCount; ++role) {
        QComboBox* box = boxes_[role];
        const int column = columnOf(shown, static_cast<Role>(role));
        int found = box->findData(column);
        if (found < 0) {
            // A remembered column beyond the first line's fields.
            box->addItem(texts::ImportWindow::tr("Column %1").arg(column + 1), column);
            found = box->count() - 1;
        }
        box->setCurrentIndex(found);
    }
    header_->setChecked(mapping.hasHeader);
    // Needed here because the boxes' handlers, which otherwise do this, are held off by filling_.
    updateEnabled();
    filling_ = false;
}

ImportMapping ColumnMappingPanel::applyTo(ImportMapping mapping) const {
    for (int role = 0; role < RoleCount; ++role) {
        const QVariant chosen = boxes_[role]->currentData();
        columnOf(mapping, static_cast<Role>(role)) = chosen.isValid() ? chosen.toInt() : -1;
    }
    mapping.hasHeader = header_->isChecked();
    return mapping;
}

// An amount column rules out the debit and credit pair. The two boxes are only disabled: they keep
// their selection, and applyTo still copies it.
void ColumnMappingPanel::updateEnabled() {
    const bool split = boxes_[Amount]->currentData().toInt() < 0;
    boxes_[Debit]->setEnabled(split);
    boxes_[Credit]->setEnabled(split);
}

}  // namespace ledgora::ui
