/*
 * Converts the controller's name lists to Qt strings on each call, without caching them, and looks
 * up single names by index.
 */
#include "ui/support/ListNames.h"

#include "app/KController.h"

namespace ledgora::ui {

namespace {

QStringList toStringList(const std::vector<std::string>& names) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        list.append(QString::fromStdString(name));
    }
    return list;
}

}  // namespace

QStringList categoryNames(const KController& controller) {
    return toStringList(controller.categoryList());
}

QStringList paywayNames(const KController& controller) {
    return toStringList(controller.paywayList());
}

QString nameAt(const QStringList& names, int index) {
    // With three names, index 3 gives "3" and −1 gives "-1".
    return index >= 0 && index < names.size() ? names[index] : QString::number(index);
}

}  // namespace ledgora::ui
