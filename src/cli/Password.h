#pragma once

#include "app/PasswordHash.h"

#include <string>

namespace ledgora {

// Reads a password: from the terminal without echo when standard input is one, otherwise one
// line of standard input. Empty when nothing could be read.
std::string readPassword(const char* prompt);

}  // namespace ledgora
