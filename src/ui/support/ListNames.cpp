#include "ui/support/ListNames.h"

#include "app/KController.h"

namespace ledgora::ui {

QStringList listNamesForKey(const KController& controller, std::string_view key) {
    const std::vector<std::string> names = controller.settingsDictionary().stringListForKey(key);
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        list.append(QString::fromStdString(name));
    }
    return list;
}

}  // namespace ledgora::ui
