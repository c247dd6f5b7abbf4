#pragma once

#include <QString>

class QWidget;

namespace ledgora {
class UserDefaults;
}

namespace ledgora::ui {

// Keeps a window's position and size in the user defaults under its frame name, so that it
// opens where the user left it.
class WindowFrame {
public:
    WindowFrame(UserDefaults& defaults, QString name)
        : defaults_(defaults), name_(std::move(name)) {}

    const QString& name() const { return name_; }
    // Restores the stored frame; false when none is stored (or it does not fit any screen).
    bool restore(QWidget& window) const;
    // Stores the window's frame; the defaults are written with their next synchronisation.
    void save(const QWidget& window);

private:
    UserDefaults& defaults_;
    QString name_;
};

}  // namespace ledgora::ui
