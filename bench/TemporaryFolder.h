#pragma once

#include <string>

namespace ledgora::bench {

// A new, empty folder under the system's temporary folder, removed with everything in it
// when the object goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into `home` (a "config" and a private
// "runtime" folder made there), so that a benchmark never touches the user's own settings.
// Called before any thread starts. False when a folder or a variable could not be set.
bool usePrivateHome(const std::string& home);

}  // namespace ledgora::bench
