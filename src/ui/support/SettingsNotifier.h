#pragma once

#include "store/Config.h"

#include <QObject>

namespace ledgora {
class UserDefaults;
}

namespace ledgora::ui {

// Sets settings in the user defaults and tells whoever follows them: a window that shows a
// setting connects to `changed` and reads it again.
class SettingsNotifier final : public QObject {
    Q_OBJECT
public:
    explicit SettingsNotifier(UserDefaults& defaults, QObject* parent = nullptr);

    UserDefaults& defaults() const { return defaults_; }

    // Both emit `changed` when the stored value changes, and only then.
    void set(Setting setting, PlistValue value);
    void remove(Setting setting);

signals:
    void changed(ledgora::Setting setting);

private:
    UserDefaults& defaults_;
};

}  // namespace ledgora::ui
