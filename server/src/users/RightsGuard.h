#pragma once
#include <nlohmann/json.hpp>

#include "http/Request.h"

namespace tovu::users {

class PermissionCatalog;

// Keeps administrators from raising rights beyond their own: only owners make
// owners or touch owners, nobody changes their own rights, and a role may be
// given or edited only with permissions its editor holds; pay is set only by
// those allowed to see it.
class RightsGuard {
public:
    explicit RightsGuard(const PermissionCatalog& catalog) : catalog_(catalog) {}
    // Checks changes of membership flags (`is_superuser`, `is_staff`, `is_sublease`,
    // `is_active`, `group_id`) of `targetUserId` (0 for a new member).
    void checkMembershipChange(const http::Request& req, long long targetUserId, const nlohmann::json& values) const;
    // Checks that the caller holds every permission id in `ids`.
    void checkGrant(const http::Request& req, const nlohmann::json& ids) const;
    // Checks the role `roleId` (or none) may be given by the caller.
    void checkRole(const http::Request& req, const nlohmann::json& roleId) const;
    // Checks membership values other than rights (pay, rental points) written for
    // `targetUserId` (0 for a new member): pay needs `user_salary`, and on one's own
    // record anything beyond personal data needs `change_user`.
    static void checkTerms(const http::Request& req, long long targetUserId, const nlohmann::json& values);

private:
    const PermissionCatalog& catalog_;
};

}  // namespace tovu::users
