/*
 * Puts the folder and defaults version into the settings first, then builds the controller on them
 * and starts it.
 */
#include "BookSession.h"

#include "store/Config.h"

namespace ledgora::bench {

BookSession::BookSession(const std::string& folder) {
    setSetting(defaults_, Setting::DataPath, PlistValue(folder));
    setSetting(defaults_, Setting::DefaultsVersion, PlistValue(1));
    controller_ = std::make_unique<KController>(ControllerEnvironment{
        .defaults = defaults_,
        .localizer = localizer_,
        .language = Language::English,
        .clock = clock_,
        .host = nullptr,
        .console = {},
        .dataFolderOverride = std::nullopt,
    });
    // Only success or failure is kept; the reason for a failed start is not available to callers.
    started_ = static_cast<bool>(controller_->startUp());
}

BookSession::~BookSession() = default;

}  // namespace ledgora::bench
