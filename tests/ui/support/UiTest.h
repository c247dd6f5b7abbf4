#pragma once

#include <QTemporaryDir>

#include <memory>

namespace ledgora::ui::test {

// Gives the running test function a fresh HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR, so no
// widget test reads or writes a real user's files. Make one in each test's init().
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace ledgora::ui::test
