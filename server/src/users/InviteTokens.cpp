/*
 * Creates, hashes and looks up invitation tokens, and builds the view shown to someone who opens
 * an invitation link. The raw token is not stored: callers store hash(token), and find hashes the
 * presented token the same way to match an invites row. status derives the effective state from
 * the stored status and the expiry time. publicView adds the tenant name, the role name and
 * whether an account already uses the invited email.
 */
#include "users/InviteTokens.h"

#include "common/Random.h"
#include "common/Time.h"
#include "db/Connection.h"

namespace tovu::users {
std::string InviteTokens::newToken() { return randomToken(24); }

// The "invite:" prefix is part of every stored hash, so both issuing and lookup must go through
// this function.
std::string InviteTokens::hash(const std::string& token) { return sha256Hex("invite:" + token); }

std::optional<nlohmann::json> InviteTokens::find(db::Connection& conn, const std::string& token) {
    // Empty tokens and tokens over 200 characters are rejected before any query runs.
    if (token.empty() || token.size() > 200) return std::nullopt;
    auto r = conn.query("SELECT id, tenant_id, email, is_sublease, is_staff, group_id, points, salary_amount, status, expires_at "
                        "FROM invites WHERE token_hash = ?",
                        {hash(token)});
    if (r.empty()) return std::nullopt;
    nlohmann::json row = nlohmann::json::object();
    // The row is returned as an object keyed by column name, e.g. {"id": 4, "status": "pending",
    // ...}.
    for (size_t i = 0; i < r.columns.size(); ++i) row[r.columns[i]] = r.rows[0][i];
    return row;
}

std::string InviteTokens::status(const nlohmann::json& invite) {
    std::string s = db::asText(invite["status"]);
    // Expiry is applied on read: a pending row whose expires_at is at or before now reads as
    // expired. The text comparison relies on both timestamps sharing one ISO format.
    if (s == "pending" && db::asText(invite["expires_at"]) <= nowIso()) return "expired";
    return s;
}

nlohmann::json InviteTokens::publicView(db::Connection& conn, const nlohmann::json& invite) {
    auto tenant = conn.query("SELECT name FROM tenants WHERE id = ?", {invite["tenant_id"]});
    nlohmann::json role = nullptr;
    if (!invite["group_id"].is_null()) {
        auto r = conn.query("SELECT name FROM roles WHERE id = ?", {invite["group_id"]});
        if (!r.empty()) role = r.scalar();
    }
    std::string email = db::asText(invite["email"]);
    bool exists = !email.empty() && !conn.query("SELECT 1 FROM users WHERE email = ?", {email}).empty();
    return {{"email", email.empty() ? nlohmann::json(nullptr) : nlohmann::json(email)},
            {"company", tenant.empty() ? nlohmann::json("") : tenant.scalar()},
            {"role", role},
            {"status", status(invite)},
            {"user_exists", exists}};
}

}  // namespace tovu::users
