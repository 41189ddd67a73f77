#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tovu::auth {

// HS256 JSON Web Tokens signed with the service's key (HMAC-SHA256, libsodium).
class Jwt {
public:
    explicit Jwt(std::string key) : key_(std::move(key)) {}
    std::string sign(const nlohmann::json& payload) const;
    // The payload when the token is well formed and its signature holds (expiry is the caller's check).
    std::optional<nlohmann::json> verify(const std::string& token) const;

private:
    std::string mac(const std::string& signingInput) const;
    std::string key_;
};

std::string base64UrlEncode(const std::string& bytes);
std::optional<std::string> base64UrlDecode(const std::string& text);

}  // namespace tovu::auth
