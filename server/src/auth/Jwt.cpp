/*
 * Implements HS256 tokens over libsodium. sign joins the fixed base64url header and the encoded
 * payload with a dot, takes the HMAC-SHA256 of that text under the key and appends the encoded
 * tag. verify reverses these steps: it checks that the header's alg is HS256, compares the tags in
 * constant time and only then parses the payload. The base64 helpers use the URL-safe variant
 * without padding in both directions.
 */
#include "auth/Jwt.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "common/Text.h"

namespace tovu::auth {

std::string base64UrlEncode(const std::string& bytes) {
    // The encoded length includes the terminating NUL, so the buffer is one byte longer than the
    // text. Resizing to strlen drops that byte.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::optional<std::string> base64UrlDecode(const std::string& text) {
    // Decoded output is never longer than its input, so this buffer always suffices. No ignore set
    // is given, so any character outside the alphabet fails the decode.
    std::vector<unsigned char> buf(text.size() + 3);
    size_t len = 0;
    if (sodium_base642bin(buf.data(), buf.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    return std::string(reinterpret_cast<char*>(buf.data()), len);
}

// Returns the raw 32-byte tag. The HMAC init takes a key of any length.
std::string Jwt::mac(const std::string& input) const {
    crypto_auth_hmacsha256_state state;
    unsigned char out[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key_.data()), key_.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(input.data()), input.size());
    crypto_auth_hmacsha256_final(&state, out);
    return std::string(reinterpret_cast<char*>(out), sizeof out);
}

std::string Jwt::sign(const nlohmann::json& payload) const {
    // Computed once, so every token carries the same header bytes.
    static const std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
    std::string input = header + "." + base64UrlEncode(payload.dump());
    return input + "." + base64UrlEncode(mac(input));
}

std::optional<nlohmann::json> Jwt::verify(const std::string& token) const {
    // The token must have exactly three parts, and all three must decode before anything is
    // parsed.
    auto parts = split(token, '.');
    if (parts.size() != 3) return std::nullopt;
    auto header = base64UrlDecode(parts[0]);
    auto payload = base64UrlDecode(parts[1]);
    auto signature = base64UrlDecode(parts[2]);
    if (!header || !payload || !signature) return std::nullopt;
    auto h = nlohmann::json::parse(*header, nullptr, false);
    // Only our own algorithm: a token may not pick "none" or another one.
    if (!h.is_object() || h.value("alg", "") != "HS256") return std::nullopt;
    // The tag is recomputed over the parts as received, so any change to their text breaks the
    // match.
    std::string expected = mac(parts[0] + "." + parts[1]);
    // The sizes are compared first because sodium_memcmp compares a fixed length.
    if (signature->size() != expected.size() ||
        sodium_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    auto p = nlohmann::json::parse(*payload, nullptr, false);
    // Only objects are returned, so callers can index claims. exp is not checked here.
    if (!p.is_object()) return std::nullopt;
    return p;
}

}  // namespace tovu::auth
