#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tovu::db {
class Connection;
}

namespace tovu::users {

// Invitation links. The token is looked up by its hash; the link itself is
// kept sealed (SecretBox) so administrators can copy it again.
class InviteTokens {
public:
    static std::string newToken();
    static std::string hash(const std::string& token);

    static std::optional<nlohmann::json> find(db::Connection& conn, const std::string& token);
    // "pending", "accepted", "expired" or "revoked".
    static std::string status(const nlohmann::json& invite);
    static nlohmann::json publicView(db::Connection& conn, const nlohmann::json& invite);
};

}  // namespace tovu::users
