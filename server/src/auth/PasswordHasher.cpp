/*
 * Wraps libsodium's crypto_pwhash string format. hash makes a self-describing hash string at the
 * interactive cost limits, and verify checks a password against such a string.
 */
#include "auth/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace tovu::auth {

std::string PasswordHasher::hash(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The NUL-terminated output converts straight to std::string.
    return out;
}

bool PasswordHasher::verify(const std::string& hash, const std::string& password) {
    // An empty hash, or one too long to fit the buffer with its NUL, is refused without calling
    // libsodium.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyDummy(const std::string& password) {
    // Hashed once, on first use. The result of verify is ignored because only the time it spends
    // matters.
    static const std::string dummy = hash("tovu-dummy-password");
    verify(dummy, password);
}

}  // namespace tovu::auth
