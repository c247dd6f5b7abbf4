#pragma once

#include <string>

namespace ledgora {

// True when `password` hashes (crypt(3), the stored hash as setting) to `storedHash`.
// Only the first 30 bytes of the password count, as when it was stored.
bool passwordMatches(const std::string& password, const std::string& storedHash);

}  // namespace ledgora
