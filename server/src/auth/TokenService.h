#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "auth/Jwt.h"

namespace tovu::db {
class Connection;
}

namespace tovu::auth {

struct TokenPair {
    std::string access;
    std::string refresh;
};

// Access and refresh tokens. Refresh tokens are recorded by id so that each
// can be used once (rotation) and revoked at sign-out.
class TokenService {
public:
    TokenService(std::string key, long accessTtl, long refreshTtl)
        : jwt_(std::move(key)), accessTtl_(accessTtl), refreshTtl_(refreshTtl) {}

    TokenPair issue(db::Connection& conn, long long userId) const;
    // Exchanges a valid, unused refresh token for a new pair; 401 "token_not_valid" otherwise.
    TokenPair rotate(db::Connection& conn, const std::string& refresh) const;
    // Revokes a refresh token; false when it is not one of ours.
    bool revoke(db::Connection& conn, const std::string& refresh) const;
    // The user id of a valid access token; 401 "token_not_valid" otherwise.
    long long userOfAccess(const std::string& access) const;
    void revokeAll(db::Connection& conn, long long userId) const;

private:
    std::optional<nlohmann::json> decode(const std::string& token, const std::string& type) const;
    Jwt jwt_;
    long accessTtl_;
    long refreshTtl_;
};

}  // namespace tovu::auth
