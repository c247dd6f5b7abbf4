#include "app/PasswordHash.h"

#include <crypt.h>

#include <cstring>

namespace ledgora {

namespace {

// The traditional form: two characters of salt and eleven of hash, from the salt alphabet.
bool isTraditional(const std::string& hash) {
    constexpr std::size_t kTraditionalLength = 13;
    if (hash.size() != kTraditionalLength) {
        return false;
    }
    for (const char c : hash) {
        const bool alphabet = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '.' || c == '/';
        if (!alphabet) {
            return false;
        }
    }
    return true;
}

// Hashes `password` with `setting` (a stored hash or a new salt); empty when crypt fails.
std::string cryptWith(const std::string& password, const char* setting) {
    crypt_data data{};
    const char* hash = crypt_r(password.c_str(), setting, &data);
    std::string result = hash && hash[0] != '*' ? std::string(hash) : std::string();
    explicit_bzero(&data, sizeof data);
    return result;
}

}  // namespace

bool passwordMatches(const std::string& password, const std::string& storedHash) {
    if (storedHash.empty()) {
        return password.empty();
    }
    // Hashes of the traditional form were made from at most the first 30 bytes.
    const std::string used = isTraditional(storedHash) ? password.substr(0, 30) : password;
    if (used.find('\0') != std::string::npos) {
        return false;
    }
    std::string hash = cryptWith(used, storedHash.c_str());
    const bool matches = !hash.empty() && hash == storedHash;
    explicit_bzero(hash.data(), hash.size());
    return matches;
}

std::optional<std::string> hashNewPassword(const std::string& password) {
    if (password.empty() || password.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // No prefix: the library's preferred method; no random bytes given: it takes its own.
    if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt)) {
        return std::nullopt;
    }
    std::string hash = cryptWith(password, salt);
    if (hash.empty()) {
        return std::nullopt;
    }
    return hash;
}

bool needsRehash(const std::string& storedHash) {
    return isTraditional(storedHash);
}

}  // namespace ledgora
