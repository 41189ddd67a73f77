#pragma once
#include <string>

namespace tovu::auth {

// Argon2id password hashes (libsodium crypto_pwhash).
class PasswordHasher {
public:
    static std::string hash(const std::string& password);
    static bool verify(const std::string& hash, const std::string& password);
    // Spends the same time as a real check, so unknown accounts cannot be told apart by timing.
    static void verifyDummy(const std::string& password);
};

}  // namespace tovu::auth
