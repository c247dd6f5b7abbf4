#include "cli/Password.h"

#include <crypt.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>

namespace ledgora {

bool passwordMatches(const std::string& password, const std::string& storedHash) {
    if (storedHash.empty()) {
        return password.empty();
    }
    crypt_data data{};
    const std::string cut = password.substr(0, 30);
    const char* hash = crypt_r(cut.c_str(), storedHash.c_str(), &data);
    // crypt answers a text starting with '*' when it cannot hash.
    const bool matches = hash && hash[0] != '*' && storedHash == hash;
    explicit_bzero(&data, sizeof data);
    return matches;
}

std::string readPassword(const char* prompt) {
    std::string password;
    if (::isatty(STDIN_FILENO)) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
        termios saved{};
        const bool canHide = ::tcgetattr(STDIN_FILENO, &saved) == 0;
        if (canHide) {
            termios hidden = saved;
            hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
        }
        std::getline(std::cin, password);
        if (canHide) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        }
        std::fputs("\n", stderr);
    } else {
        std::getline(std::cin, password);
    }
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    return password;
}

}  // namespace ledgora
