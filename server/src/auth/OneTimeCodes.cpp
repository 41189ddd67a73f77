/*
 * Keeps one-time codes per purpose and e-mail in one_time_codes. issue draws six random digits and
 * hands them to store. store retires every unused earlier row for that pair and inserts a hash
 * with an expiry kLifetimeSeconds ahead. check reads the newest unused row, rejects it when it has
 * expired or run out of attempts, counts each wrong guess, and marks the row used on success when
 * asked to.
 */
#include "auth/OneTimeCodes.h"

#include <sodium.h>

#include "common/Random.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"

namespace tovu::auth {

using http::ApiError;
using http::Text;

std::string OneTimeCodes::issue(db::Connection& conn, const std::string& purpose, const std::string& email,
                                const nlohmann::json& payload) {
    std::string code = randomDigits(6);
    store(conn, purpose, email, code, payload);
    return code;
}

void OneTimeCodes::store(db::Connection& conn, const std::string& purpose, const std::string& email,
                         const std::string& code, const nlohmann::json& payload) {
    // Retiring earlier codes first leaves only the new row unused, so check never accepts an older
    // code.
    conn.query("UPDATE one_time_codes SET used_at = ? WHERE purpose = ? AND email = ? AND used_at IS NULL",
               {nowIso(), purpose, email});
    conn.query("INSERT INTO one_time_codes (purpose, email, code_hash, payload, expires_at) VALUES (?, ?, ?, ?, ?)",
               {purpose, email, sha256Hex(purpose + ":" + email + ":" + code), payload.dump(),
                isoFromSeconds(nowSeconds() + kLifetimeSeconds)});
}

nlohmann::json OneTimeCodes::check(db::Connection& conn, const std::string& purpose, const std::string& email,
                                   const std::string& code, bool consume) {
    auto rows = conn.query(
        "SELECT id, code_hash, attempts, expires_at, payload FROM one_time_codes "
        "WHERE purpose = ? AND email = ? AND used_at IS NULL ORDER BY id DESC LIMIT 1",
        {purpose, email});
    if (rows.empty()) throw ApiError(400, Text{"invalid_code", {}}, "invalid_code");
    long long id = db::asInt(rows.at(0, "id"));
    // The expiry is compared as text against nowIso(), and a code is rejected when the two are
    // equal.
    if (db::asText(rows.at(0, "expires_at")) <= nowIso()) throw ApiError(400, Text{"code_expired", {}}, "code_expired");
    // After kMaxAttempts wrong tries even the right code is refused until a new one is issued.
    if (db::asInt(rows.at(0, "attempts")) >= kMaxAttempts)
        throw ApiError(400, Text{"code_attempts", {}}, "code_attempts");
    std::string expected = db::asText(rows.at(0, "code_hash"));
    std::string given = sha256Hex(purpose + ":" + email + ":" + code);
    // A wrong guess bumps attempts before the throw. After five wrong guesses attempts is 5, so
    // the next check fails with code_attempts.
    if (expected.size() != given.size() || sodium_memcmp(expected.data(), given.data(), given.size()) != 0) {
        conn.query("UPDATE one_time_codes SET attempts = attempts + 1 WHERE id = ?", {id});
        throw ApiError(400, Text{"invalid_code", {}}, "invalid_code");
    }
    // With consume false the row stays unused, so the same code can be checked again before a
    // later consuming call.
    if (consume) conn.query("UPDATE one_time_codes SET used_at = ? WHERE id = ?", {nowIso(), id});
    auto payload = nlohmann::json::parse(db::asText(rows.at(0, "payload")), nullptr, false);
    // Payload text that does not parse comes back as an empty object.
    return payload.is_discarded() ? nlohmann::json::object() : payload;
}

}  // namespace tovu::auth
