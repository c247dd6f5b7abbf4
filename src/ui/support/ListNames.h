#pragma once

#include <QStringList>

#include <string_view>

namespace ledgora {
class KController;
}

namespace ledgora::ui {

// The names of the category or payway list (kCategoryListKey, kPaywayListKey) as the settings
// dictionary of the data folder holds them now, in index order.
QStringList listNamesForKey(const KController& controller, std::string_view key);

}  // namespace ledgora::ui
