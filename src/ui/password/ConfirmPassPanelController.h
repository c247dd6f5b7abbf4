#pragma once

#include <functional>
#include <string>

namespace ledgora::ui {

// Asks for the password of a locked account book before anything is shown. The answer
// arrives on the next turn of the event loop after the panel has closed.
class ConfirmPassPanelController {
public:
    static void run(const std::string& storedHash, std::function<void()> confirmed,
                    std::function<void()> canceled);
};

}  // namespace ledgora::ui
