#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tovu::db {
class Connection;
}

namespace tovu::users {

// Invitation links. The token is looked up by its hash; the link itself is
// kept sealed (encrypted with a key derived from the service key) so that
// administrators can copy it again without it lying in the database in clear.
class InviteTokens {
public:
    static void setKey(const std::string& serviceKey);
    static std::string newToken();
    static std::string hash(const std::string& token);
    static std::string seal(const std::string& token);
    static std::string unseal(const std::string& sealed);

    static std::optional<nlohmann::json> find(db::Connection& conn, const std::string& token);
    // "pending", "accepted", "expired" or "revoked".
    static std::string status(const nlohmann::json& invite);
    static nlohmann::json publicView(db::Connection& conn, const nlohmann::json& invite);
};

}  // namespace tovu::users
