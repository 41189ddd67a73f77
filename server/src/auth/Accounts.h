#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tovu::db {
class Connection;
}

namespace tovu::auth {

struct NewUser {
    std::string email;  // already normalised
    std::string password;  // empty: the account cannot sign in with a password yet
    std::string firstName, lastName, phone;
};

// User accounts shared by all tenants.
class Accounts {
public:
    static long long create(db::Connection& conn, const NewUser& user);
    static std::optional<long long> findByEmail(db::Connection& conn, const std::string& email);
    static void setPassword(db::Connection& conn, long long userId, const std::string& password);
    // Adds the user to a tenant (or re-activates an earlier membership).
    static void addMembership(db::Connection& conn, long long tenantId, long long userId,
                              const nlohmann::json& flags);
};

}  // namespace tovu::auth
