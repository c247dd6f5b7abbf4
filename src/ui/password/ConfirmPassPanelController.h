#pragma once

#include <functional>
#include <string>

namespace ledgora::ui {

// Asks for the password of a locked account book before anything is shown. The answer
// arrives on the next turn of the event loop after the panel has closed. A stored hash of the
// traditional form is made anew from the right password and handed to `rehashed` (optional)
// before the answer.
class ConfirmPassPanelController {
public:
    static void run(const std::string& storedHash, std::function<void()> confirmed,
                    std::function<void()> canceled,
                    std::function<void(const std::string& newHash)> rehashed = {});
};

}  // namespace ledgora::ui
