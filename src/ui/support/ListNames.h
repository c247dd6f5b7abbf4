#pragma once

#include <QStringList>

namespace ledgora {
class KController;
}

namespace ledgora::ui {

// The names of the category and payway lists as the controller holds them, in index order.
// The controller reads them from the data folder at the start and whenever they change.
QStringList categoryNames(const KController& controller);
QStringList paywayNames(const KController& controller);

// The name of entry `index`, or the number itself for an index the list does not hold (a
// record of an older book can keep one).
QString nameAt(const QStringList& names, int index);

}  // namespace ledgora::ui
