#pragma once

#include "app/ImportStatement.h"

#include <QGroupBox>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;

namespace ledgora::ui {

// Which column of a CSV statement holds what: a pop-up per role (the file's columns by number
// and header name, "(none)" first) and whether the first line is a header. The amount is one
// signed column or a debit and a credit column: the two are offered only while no amount
// column is chosen.
class ColumnMappingPanel final : public QGroupBox {
    Q_OBJECT
public:
    enum Role { Date, Details, Amount, Debit, Credit, Category, Payway, RoleCount };

    explicit ColumnMappingPanel(QWidget* parent = nullptr);

    // The file's columns: the first line's fields, named by them when they are a header.
    void setColumns(const QStringList& firstLine, bool header);
    // Shows `mapping` (no change is told).
    void showMapping(const ImportMapping& mapping);
    // `mapping` with the columns and the header line as chosen here.
    ImportMapping applyTo(ImportMapping mapping) const;

    QComboBox* box(Role role) const { return boxes_[role]; }
    QCheckBox* headerBox() const { return header_; }

signals:
    // The user chose another column or changed the header check box.
    void changed();

private:
    void updateEnabled();

    std::array<QComboBox*, RoleCount> boxes_{};
    QCheckBox* header_ = nullptr;
    bool filling_ = false;
};

}  // namespace ledgora::ui
