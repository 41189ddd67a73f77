/*
 * Encrypts and authenticates secrets with crypto_secretbox under one process-wide key, which
 * setKey must derive before any seal or unseal. Sealed text is base64url of a random nonce
 * followed by the MAC and the ciphertext. Because of the fresh nonce, the same plaintext seals
 * differently each time, and unseal reads the nonce back from the front.
 */
#include "common/SecretBox.h"

#include <sodium.h>

#include <vector>

#include "auth/Jwt.h"

namespace tovu {
namespace {
// Shared by every call; written only by setKey, with no locking.
unsigned char gKey[crypto_secretbox_KEYBYTES];
}

void SecretBox::setKey(const std::string& serviceKey) {
    // Hashing a fixed prefix together with the service key gives a key of
    // crypto_secretbox_KEYBYTES bytes tied to this one use, so the service key itself is never the
    // encryption key.
    std::string context = "tovu-sealed-secrets:" + serviceKey;
    crypto_generichash(gKey, sizeof gKey, reinterpret_cast<const unsigned char*>(context.data()), context.size(),
                       nullptr, 0);
}

std::string SecretBox::seal(const std::string& plain) {
    std::vector<unsigned char> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    // A fresh random nonce for each seal fills the first bytes of the output.
    randombytes_buf(out.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), out.data(), gKey);
    return auth::base64UrlEncode(std::string(reinterpret_cast<char*>(out.data()), out.size()));
}

std::string SecretBox::unseal(const std::string& sealed) {
    auto raw = auth::base64UrlDecode(sealed);
    // Bad base64, or text too short to hold a nonce and a MAC, returns empty just like a failed
    // check; a sealed empty string also unseals to empty.
    if (!raw || raw->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
    std::vector<unsigned char> out(raw->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES);
    // Fails when the MAC does not match, that is under a different key or on altered text.
    if (crypto_secretbox_open_easy(out.data(), bytes + crypto_secretbox_NONCEBYTES,
                                   raw->size() - crypto_secretbox_NONCEBYTES, bytes, gKey) != 0)
        return {};
    return std::string(reinterpret_cast<char*>(out.data()), out.size());
}

}  // namespace tovu
