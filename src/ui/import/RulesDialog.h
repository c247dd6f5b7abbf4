#pragma once

#include "app/ImportStatement.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace ledgora::ui {

// The rules that give a statement's rows their category: "details contain TEXT → category",
// the first that matches winning. Rules are added, edited in their cells, removed and moved up
// or down; OK refuses a rule without a text.
class RulesDialog final : public QDialog {
    Q_OBJECT
public:
    // `categories` are the names a rule can give (the expense categories).
    RulesDialog(const std::vector<CategoryRule>& rules, QStringList categories,
                QWidget* parent = nullptr);

    // The rules as edited, their texts without surrounding spaces.
    std::vector<CategoryRule> rules() const;

    QTableWidget* table() const { return table_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    QLabel* problemLabel() const { return problem_; }

    void accept() override;

private:
    void addRule();
    void removeRules();
    void moveRule(int by);
    void appendRow(const CategoryRule& rule);
    void updateButtons();

    QStringList categories_;
    QTableWidget* table_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace ledgora::ui
