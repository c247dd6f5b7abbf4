#pragma once

#include "app/KController.h"
#include "calc/Localizer.h"
#include "model/CivilDate.h"
#include "store/UserDefaults.h"

#include <memory>
#include <string>

namespace ledgora::bench {

// A started KController on a data folder, without windows, with user defaults held in memory
// that name the folder and mark the first-run set-up as done, as a returning user's do.
class BookSession {
public:
    explicit BookSession(const std::string& folder);
    ~BookSession();
    BookSession(const BookSession&) = delete;
    BookSession& operator=(const BookSession&) = delete;

    KController& controller() { return *controller_; }
    // True when the controller started (folder locked, lists read).
    bool started() const { return started_; }

private:
    UserDefaults defaults_;
    NullLocalizer localizer_;
    SystemClock clock_;
    std::unique_ptr<KController> controller_;
    bool started_ = false;
};

}  // namespace ledgora::bench
