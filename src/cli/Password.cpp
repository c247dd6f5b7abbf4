/*
 * Takes one line from standard input as the password, prompting and hiding the typing when that is
 * a terminal.
 */
#include "cli/Password.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace ledgora {

std::string readPassword(const char* prompt) {
    std::string password;
    if (::isatty(STDIN_FILENO)) {
        // The prompt goes to standard error to stay out of piped output.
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
    // getline drops only the '\n', so a line ending in CRLF still carries its '\r'.
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    return password;
}

}  // namespace ledgora
