#include "support/UiTest.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace ledgora::ui::test {

PrivateHome::PrivateHome() {
    const QString home = dir_.path();
    QDir(home).mkpath("config");
    QDir(home).mkpath("runtime");
    QFile::setPermissions(home + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Through Qt, which holds its environment lock: QtTest's watchdog thread reads the
    // environment at every test function, and a bare setenv beside it can crash that read.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home + "/runtime"));
}

PrivateHome::~PrivateHome() = default;

}  // namespace ledgora::ui::test
