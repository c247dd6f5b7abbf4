/*
 * Hands sets and removals to the store's functions, whose boolean result decides whether followers
 * hear of it; the signal follows the write, so a reader gets the new value.
 */
#include "ui/support/SettingsNotifier.h"

namespace ledgora::ui {

SettingsNotifier::SettingsNotifier(UserDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {}

void SettingsNotifier::set(Setting setting, PlistValue value) {
    if (setSetting(defaults_, setting, std::move(value))) {
        emit changed(setting);
    }
}

void SettingsNotifier::remove(Setting setting) {
    if (removeSetting(defaults_, setting)) {
        emit changed(setting);
    }
}

}  // namespace ledgora::ui
