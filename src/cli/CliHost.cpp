/*
 * Asks once for the password on the terminal and runs one of the two callbacks before returning,
 * so a wrong password cancels without another try.
 */
#include "cli/CliHost.h"

#include "app/PasswordHash.h"
#include "cli/Password.h"

namespace ledgora {

void CliHost::runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                                  std::function<void()> canceled) {
    const std::string password = readPassword("Password: ");
    if (passwordMatches(password, storedHash)) {
        confirmed();
    } else {
        err_ << "ledgora-cli: the password is wrong\n";
        canceled();
    }
}

}  // namespace ledgora
