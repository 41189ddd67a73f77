#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/Router.h"

namespace tovu::users {
class PermissionCatalog;
}

namespace tovu::auth {

class TokenService;

// Turns the bearer token and X-Tenant-Id of a request into its Caller: the
// user, the tenant (only one the user belongs to, or any for support staff),
// the membership flags and the role's permissions.
class Authenticator {
public:
    Authenticator(const TokenService& tokens, const users::PermissionCatalog& catalog)
        : tokens_(tokens), catalog_(catalog) {}
    void operator()(http::Request& req, http::Access access) const;
    // Checks the bearer token alone (no database) and sets the caller's user
    // id, so that throttling comes before a connection is taken.
    void identify(http::Request& req, http::Access access) const;
    // Loads the membership of req.caller.userId in `tenantId` into the caller; false when none.
    bool enterTenant(http::Request& req, long long tenantId) const;

private:
    long long tokenUser(const http::Request& req) const;
    // Fills the caller's membership from a row of is_superuser, is_staff, is_sublease, group_id, permissions.
    void applyMembership(http::Caller& c, long long tenantId, const std::vector<nlohmann::json>& row, size_t at) const;
    // Codenames of a role's stored permission list, parsed once per distinct list.
    std::shared_ptr<const std::set<std::string>> codenames(const std::string& stored) const;

    const TokenService& tokens_;
    const users::PermissionCatalog& catalog_;
    mutable std::mutex cacheMutex_;
    mutable std::map<std::string, std::shared_ptr<const std::set<std::string>>> cache_;
};

}  // namespace tovu::auth
