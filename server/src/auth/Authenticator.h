#pragma once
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
    // Loads the membership of req.caller.userId in `tenantId` into the caller; false when none.
    bool enterTenant(http::Request& req, long long tenantId) const;

private:
    const TokenService& tokens_;
    const users::PermissionCatalog& catalog_;
};

}  // namespace tovu::auth
