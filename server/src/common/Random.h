#pragma once
#include <string>

namespace tovu {

// URL-safe random text carrying `bytes` bytes of entropy (libsodium).
std::string randomToken(size_t bytes);
// A string of `length` random decimal digits (one-time codes).
std::string randomDigits(size_t length);
// A password of letters and digits that is easy to copy.
std::string randomPassword(size_t length);
// Hex SHA-256, for looking up secrets by their hash.
std::string sha256Hex(const std::string& data);

}  // namespace tovu
