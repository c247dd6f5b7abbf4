#pragma once

#include "app/WindowHost.h"

#include <functional>
#include <ostream>
#include <string>

namespace ledgora {

// A controller without windows: the password is asked for on the terminal, and the problems
// a window would show go to `showError`, which the command line prints. How ledgora-cli
// reaches the account book ends here: everything above it works on the controller.
class CliHost final : public WindowHost {
public:
    CliHost(std::ostream& err, std::function<void(const std::string&)> showError)
        : err_(err), showError_(std::move(showError)) {}

    void runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                             std::function<void()> canceled) override;
    void terminate() override { terminated_ = true; }
    void showError(const std::string& message) override { showError_(message); }

    bool terminated() const { return terminated_; }

private:
    std::ostream& err_;
    std::function<void(const std::string&)> showError_;
    bool terminated_ = false;
};

}  // namespace ledgora
