/*
 * Keeps objects as files under root/objects, addressed by letters/digits/name keys that
 * validObjectKey checks before any path is built. It also issues and checks links signed with
 * HMAC-SHA256 over the method, the key and the expiry time. readUrl and writeUrl sign GET and PUT
 * with the store's key. verify recomputes the same signature, so a link passes only if the method,
 * key and expiry are exactly those signed and the expiry has not passed.
 */
#include "media/LocalObjectStore.h"

#include <sodium.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Text.h"
#include "common/Time.h"

namespace tovu::media {
namespace fs = std::filesystem;

namespace {

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'; }

}  // namespace

LocalObjectStore::LocalObjectStore(std::string root, std::string signingKey)
    : root_(std::move(root)), key_(std::move(signingKey)) {}

// "avatar/42/photo.png" passes. "avatar/x/p.png" (non-digit middle), "avatar/42/a.b.png" (two
// dots), "avatar/42/.png" (leading dot) and any key without exactly three non-empty parts fail.
// Every part is therefore free of '/' and can never be "." or "..".
bool validObjectKey(const std::string& key) {
    auto parts = split(key, '/');
    if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[2].empty() || parts[2].size() > 80)
        return false;
    for (char c : parts[0])
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    for (char c : parts[1])
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // Different positions for the first and last dot mean there is more than one dot. A name with
    // no dot gives npos for both and is accepted.
    if (parts[2][0] == '.' || parts[2].find('.') != parts[2].rfind('.')) return false;
    for (char c : parts[2])
        if (!nameChar(c)) return false;
    return true;
}

// This throws on a bad key, so get, size, remove and move validate first and report failure
// quietly instead.
std::string LocalObjectStore::pathOf(const std::string& key) const {
    if (!validObjectKey(key)) throw std::invalid_argument("unsafe media key");
    return (fs::path(root_) / "objects" / key).string();
}

void LocalObjectStore::put(const std::string& key, const std::string& data) {
    fs::path path = pathOf(key);
    fs::create_directories(path.parent_path());
    // Written beside and renamed, so a reader never sees half a file.
    fs::path partial = path;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) throw std::runtime_error("cannot store uploaded file");
    }
    // std::filesystem::rename replaces an existing file at path, so a second put() for the same
    // key overwrites the first.
    fs::rename(partial, path);
}

// The whole object is read into memory. A missing or unreadable file gives nullopt, the same as an
// invalid key.
std::optional<std::string> LocalObjectStore::get(const std::string& key) const {
    if (!validObjectKey(key)) return std::nullopt;
    std::ifstream in(pathOf(key), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<long long> LocalObjectStore::size(const std::string& key) const {
    if (!validObjectKey(key)) return std::nullopt;
    std::error_code ec;
    // The error_code overload does not throw, so a missing file yields nullopt rather than an
    // exception.
    auto n = fs::file_size(pathOf(key), ec);
    if (ec) return std::nullopt;
    return static_cast<long long>(n);
}

void LocalObjectStore::remove(const std::string& key) {
    if (!validObjectKey(key)) return;
    std::error_code ec;
    fs::remove(pathOf(key), ec);
}

// Creates the target's directories first. Returns false if either key is invalid or the rename
// fails, for example when the source does not exist.
bool LocalObjectStore::move(const std::string& from, const std::string& to) {
    if (!validObjectKey(from) || !validObjectKey(to)) return false;
    fs::path target = pathOf(to);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::rename(pathOf(from), target, ec);
    return !ec;
}

std::string LocalObjectStore::signature(const std::string& secret, const std::string& method, const std::string& key,
                                        long long expires) {
    // The input is method, key and expiry joined by newlines, so a GET signature never validates a
    // PUT for the same key and time.
    const std::string input = method + "\n" + key + "\n" + std::to_string(expires);
    unsigned char out[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(input.data()), input.size());
    crypto_auth_hmacsha256_final(&state, out);
    char hex[sizeof out * 2 + 1];
    // The 32-byte digest becomes 64 lowercase hex characters, which is the form verify compares
    // against.
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return hex;
}

bool LocalObjectStore::verify(const std::string& method, const std::string& key, const std::string& expires,
                              const std::string& given) const {
    long long until;
    // A link stays valid through the second equal to its expiry and is rejected from the next
    // second onward.
    if (!validObjectKey(key) || !parseInt(expires, until) || until < nowSeconds()) return false;
    const std::string expected = signature(key_, method, key, until);
    // Lengths are checked first because sodium_memcmp compares a fixed number of bytes. It runs in
    // constant time for that length.
    return given.size() == expected.size() && sodium_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

// The key appears in the path and the expiry and signature in the query, which are the three
// values verify needs to recompute the signature.
std::string LocalObjectStore::readUrl(const std::string& publicBase, const std::string& key, long long expires) const {
    return publicBase + "/media/signed/" + key + "?expires=" + std::to_string(expires) +
           "&signature=" + signature(key_, "GET", key, expires);
}

std::string LocalObjectStore::writeUrl(const std::string& publicBase, const std::string& key, long long expires) const {
    return publicBase + "/media/upload/" + key + "?expires=" + std::to_string(expires) +
           "&signature=" + signature(key_, "PUT", key, expires);
}

}  // namespace tovu::media
