/*
 * Points HOME and the XDG folders of the whole process at a temporary directory; the directory
 * goes with the object, but the variables keep their values.
 */
#include "support/UiTest.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace ledgora::ui::test {

PrivateHome::PrivateHome() {
    const QString home = dir_.path();
    QDir(home).mkpath("config");
    QDir(home).mkpath("runtime");
    // XDG wants the runtime folder open to its owner alone, mode 0700.
    QFile::setPermissions(home + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("HOME", QFile::encodeName(home).constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/config").constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(home + "/runtime").constData(), 1);
}

PrivateHome::~PrivateHome() = default;

}  // namespace ledgora::ui::test
