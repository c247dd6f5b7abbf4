#include "BookSession.h"

namespace ledgora::bench {

BookSession::BookSession(const std::string& folder) {
    defaults_.set("DataPath", PlistValue(folder));
    defaults_.set("Version", PlistValue(1));
    controller_ = std::make_unique<KController>(ControllerEnvironment{
        .defaults = defaults_,
        .localizer = localizer_,
        .language = Language::English,
        .clock = clock_,
        .host = nullptr,
        .console = {},
        .dataFolderOverride = std::nullopt,
    });
    started_ = static_cast<bool>(controller_->startUp());
}

BookSession::~BookSession() = default;

}  // namespace ledgora::bench
