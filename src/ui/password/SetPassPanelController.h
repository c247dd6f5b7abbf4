#pragma once

#include <functional>

class QWidget;

namespace ledgora {
class UserDefaults;
}

namespace ledgora::ui {

class AlertPresenter;

// The sheet that sets, changes or removes the password of the account book: the password in
// use (empty when there is none) and the new one twice. The new hash is stored in the user
// defaults and written out at once; only once that has worked does the sheet close. An empty
// new password removes the lock after the user confirms it. The sheet owns itself.
class SetPassPanelController {
public:
    // `done` (optional) hears whether a password was stored or removed, once the sheet has
    // closed.
    static void run(QWidget& window, UserDefaults& defaults, AlertPresenter& alerts,
                    std::function<void(bool changed)> done = {});
};

}  // namespace ledgora::ui
