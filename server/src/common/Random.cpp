/*
 * Produces random tokens, digits and passwords from libsodium's generator, and hex SHA-256
 * digests.
 */
#include "common/Random.h"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace tovu {

std::string randomToken(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    // The encoded length includes room for a terminating NUL, and the resize below trims the text
    // to its real end, e.g. 32 bytes give 43 characters.
    std::string out(sodium_base64_encoded_len(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), buf.data(), buf.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string randomDigits(size_t length) {
    std::string out;
    // randombytes_uniform draws each digit without modulo bias.
    for (size_t i = 0; i < length; ++i) out += static_cast<char>('0' + randombytes_uniform(10));
    return out;
}

std::string randomPassword(size_t length) {
    // The alphabet leaves out the look-alike characters l, o, I, O, 0 and 1.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string out;
    // sizeof counts the string's terminating NUL, hence the minus one so the NUL is never picked.
    for (size_t i = 0; i < length; ++i) out += alphabet[randombytes_uniform(sizeof(alphabet) - 1)];
    return out;
}

std::string sha256Hex(const std::string& data) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    // Two hex characters per hash byte, plus one for the terminating NUL that sodium_bin2hex
    // writes.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

}  // namespace tovu
