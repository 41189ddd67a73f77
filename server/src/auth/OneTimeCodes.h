#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace tovu::db {
class Connection;
}

namespace tovu::auth {

// Short numeric codes sent by mail (registration, password reset): stored as
// hashes, valid for a while, and spent after a few wrong tries.
class OneTimeCodes {
public:
    static constexpr int kMaxAttempts = 5;
    static constexpr long kLifetimeSeconds = 15 * 60;

    // Replaces any earlier code for this purpose and address; returns the new code.
    static std::string issue(db::Connection& conn, const std::string& purpose, const std::string& email,
                             const nlohmann::json& payload = nlohmann::json::object());
    // Keeps a caller-made secret (such as a reset token) under the same rules.
    static void store(db::Connection& conn, const std::string& purpose, const std::string& email,
                      const std::string& secret, const nlohmann::json& payload = nlohmann::json::object());
    // Checks (and spends, when `consume`) the current code; throws 400 with
    // code "invalid_code", "code_expired" or "code_attempts". Returns its payload.
    static nlohmann::json check(db::Connection& conn, const std::string& purpose, const std::string& email,
                                const std::string& code, bool consume);
};

}  // namespace tovu::auth
