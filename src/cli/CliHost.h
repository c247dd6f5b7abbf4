#pragma once

#include "app/WindowHost.h"

#include <functional>
#include <ostream>
#include <string>

namespace ledgora {

// A controller without windows that asks for the password on the terminal.
class CliHost final : public WindowHost {
public:
    explicit CliHost(std::ostream& err) : err_(err) {}

    void runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                             std::function<void()> canceled) override;
    void terminate() override { terminated_ = true; }
    void showError(const std::string&) override {}  // already on the console

    bool terminated() const { return terminated_; }

private:
    std::ostream& err_;
    bool terminated_ = false;
};

}  // namespace ledgora
