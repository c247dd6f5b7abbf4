#include "app/PasswordHash.h"

#include <crypt.h>

#include <cstring>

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

}  // namespace ledgora
