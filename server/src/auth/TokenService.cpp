/*
 * Issues and checks access and refresh token pairs through Jwt. issue signs both with their
 * lifetimes and records the refresh token's jti in refresh_tokens. decode checks the signature,
 * the token type, the claim types and the expiry. rotate spends a refresh token once inside a
 * transaction and issues a fresh pair. revoke and revokeAll mark rows revoked so that rotate
 * refuses them. Access tokens are never stored, so they stay valid until their exp.
 */
#include "auth/TokenService.h"

#include "common/Random.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"

namespace tovu::auth {

using http::ApiError;
using http::Text;

namespace {
ApiError invalidToken() { return ApiError(401, Text{"token_not_valid", {}}, "token_not_valid"); }
}  // namespace

TokenPair TokenService::issue(db::Connection& conn, long long userId) const {
    long long now = nowSeconds();
    // Only the refresh jti is recorded. The access token's own random jti only makes each token
    // distinct.
    std::string jti = randomToken(18);
    TokenPair pair;
    pair.access = jwt_.sign({{"token_type", "access"}, {"user_id", userId}, {"iat", now}, {"exp", now + accessTtl_},
                             {"jti", randomToken(9)}});
    pair.refresh = jwt_.sign({{"token_type", "refresh"}, {"user_id", userId}, {"iat", now},
                              {"exp", now + refreshTtl_}, {"jti", jti}});
    conn.query("INSERT INTO refresh_tokens (jti, user_id, expires_at) VALUES (?, ?, ?)",
               {jti, userId, isoFromSeconds(now + refreshTtl_)});
    return pair;
}

std::optional<nlohmann::json> TokenService::decode(const std::string& token, const std::string& type) const {
    auto p = jwt_.verify(token);
    if (!p || p->value("token_type", "") != type) return std::nullopt;
    // Both claims must be integers, because the calls below read them with get<long long>.
    if (!(*p)["exp"].is_number_integer() || !(*p)["user_id"].is_number_integer()) return std::nullopt;
    // A token whose exp equals the current second is already rejected.
    if ((*p)["exp"].get<long long>() <= nowSeconds()) return std::nullopt;
    return p;
}

TokenPair TokenService::rotate(db::Connection& conn, const std::string& refresh) const {
    auto p = decode(refresh, "refresh");
    if (!p || !(*p)["jti"].is_string()) throw invalidToken();
    long long userId = (*p)["user_id"].get<long long>();
    // The spend is committed only together with the new pair's row. A throw from the user check or
    // from issue skips the commit.
    db::Transaction tx(conn);
    // Marks the token used only if nobody has used or revoked it yet (concurrent refreshes race here).
    auto r = conn.query("UPDATE refresh_tokens SET used_at = ? WHERE jti = ? AND user_id = ? AND used_at IS NULL "
                        "AND revoked_at IS NULL",
                        {nowIso(), (*p)["jti"].get<std::string>(), userId});
    // Only the first use of a recorded jti affects one row. A replayed, revoked, unknown or other
    // user's token gets 401.
    if (r.affected != 1) throw invalidToken();
    auto user = conn.query("SELECT is_active FROM users WHERE id = ?", {userId});
    // An account deactivated since the token was issued cannot rotate it.
    if (user.empty() || !db::asBool(user.scalar()))
        throw ApiError(401, Text{"user_not_found", {}}, "user_not_found");
    TokenPair pair = issue(conn, userId);
    tx.commit();
    return pair;
}

bool TokenService::revoke(db::Connection& conn, const std::string& refresh) const {
    // verify is used instead of decode, so an expired refresh token can still be revoked. user_id
    // is not checked.
    auto p = jwt_.verify(refresh);
    if (!p || p->value("token_type", "") != "refresh" || !(*p)["jti"].is_string()) return false;
    conn.query("UPDATE refresh_tokens SET revoked_at = ? WHERE jti = ? AND revoked_at IS NULL",
               {nowIso(), (*p)["jti"].get<std::string>()});
    // Returns true even when the row was already revoked or was never recorded.
    return true;
}

void TokenService::revokeAll(db::Connection& conn, long long userId) const {
    // Access tokens already issued stay valid until they expire.
    conn.query("UPDATE refresh_tokens SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL",
               {nowIso(), userId});
}

long long TokenService::userOfAccess(const std::string& access) const {
    auto p = decode(access, "access");
    if (!p) throw invalidToken();
    return (*p)["user_id"].get<long long>();
}

}  // namespace tovu::auth
