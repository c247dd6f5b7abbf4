#pragma once

#include <optional>
#include <string>

namespace ledgora {

// The stored form of the password that locks the account book: a crypt(3) hash, never the
// password. New passwords are hashed with libxcrypt's preferred method (yescrypt) and a random
// salt over all their UTF-8 bytes. Hashes stored by earlier versions (the traditional
// 13-character form, which keeps only the first eight bytes) still verify, with the first 30
// bytes of the password as they were hashed then.

// True when `password` hashes to `storedHash`; an empty stored hash matches only the empty
// password.
bool passwordMatches(const std::string& password, const std::string& storedHash);

// The hash to store for a new, non-empty password; nothing when no hash could be made (crypt
// failing answers a text starting with '*', which must never be stored: it would lock the
// book for good).
std::optional<std::string> hashNewPassword(const std::string& password);

// Whether a stored hash is of the traditional form and should be made anew from the password
// the next time it is entered.
bool needsRehash(const std::string& storedHash);

}  // namespace ledgora
