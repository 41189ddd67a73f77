/*
 * Throws 403 ApiErrors when a caller's write would give rights beyond the caller's own.
 * checkMembershipChange compares the requested rights flags with the target's current membership.
 * For a changed role it calls checkRole, which loads the role's stored permission ids and passes
 * them to checkGrant; checkGrant maps them to codenames through the catalogue and tests each
 * against the caller. checkTerms separately guards pay and rental-point fields. Superusers pass
 * checkGrant and checkRole without any query.
 */
#include "users/RightsGuard.h"

#include "db/Connection.h"
#include "http/ApiError.h"
#include "users/PermissionCatalog.h"

namespace tovu::users {

using http::ApiError;
using http::Text;

void RightsGuard::checkGrant(const http::Request& req, const nlohmann::json& ids) const {
    if (req.caller.isSuperuser) return;
    // Unknown ids are dropped by codenames, so only real permissions are tested.
    for (const auto& code : catalog_.codenames(ids))
        if (!req.caller.can(code)) throw ApiError(403, Text{"permission_escalation", {}}, "permission_denied");
}

void RightsGuard::checkRole(const http::Request& req, const nlohmann::json& roleId) const {
    if (roleId.is_null() || req.caller.isSuperuser) return;
    auto r = req.conn().query("SELECT permissions FROM roles WHERE id = ? AND tenant_id = ?",
                              {roleId, req.caller.tenantId});
    // The role lookup is scoped to the caller's tenant, so a role from another tenant is treated
    // as unknown here.
    if (r.empty()) return;  // an unknown role is reported by the field check
    // The column holds JSON text. Parsing with exceptions off yields a discarded value on bad
    // text, which codenames treats as a non-array, so nothing is checked.
    checkGrant(req, nlohmann::json::parse(db::asText(r.scalar()), nullptr, false));
}

void RightsGuard::checkMembershipChange(const http::Request& req, long long targetUserId,
                                        const nlohmann::json& values) const {
    const auto& c = req.caller;
    static const char* rights[] = {"is_superuser", "is_staff", "is_sublease", "is_active", "group_id"};
    nlohmann::json current = nlohmann::json::object();
    // targetUserId 0 means a new member, so current stays empty and every given key counts as a
    // change.
    if (targetUserId) {
        auto r = req.conn().query("SELECT is_superuser, is_staff, is_sublease, is_active, group_id FROM memberships "
                                  "WHERE tenant_id = ? AND user_id = ?",
                                  {c.tenantId, targetUserId});
        if (!r.empty())
            for (size_t i = 0; i < r.columns.size(); ++i) current[r.columns[i]] = r.rows[0][i];
        // Owners are managed by owners only.
        if (!current.empty() && db::asBool(current["is_superuser"]) && !c.isSuperuser)
            throw ApiError(403, Text{"superuser_only", {}}, "permission_denied");
    }
    for (const char* key : rights) {
        if (!values.contains(key)) continue;
        const auto& v = values[key];
        // With no current membership, every present key counts as a change. group_id is compared
        // as an integer and the flags as booleans. E.g. is_active true against a stored 1 is no
        // change, so resending unchanged values passes.
        bool changes = current.empty() ||
                       (std::string(key) == "group_id" ? db::asInt(v) != db::asInt(current[key])
                                                       : db::asBool(v) != db::asBool(current[key]));
        if (!changes) continue;
        // Any real change to one's own rights is refused, even for a superuser.
        if (targetUserId && targetUserId == c.userId) throw ApiError(403, Text{"self_rights", {}}, "permission_denied");
        if (std::string(key) == "is_superuser" && db::asBool(v) && !c.isSuperuser)
            throw ApiError(403, Text{"superuser_only", {}}, "permission_denied");
        // Only a changed role is checked against the caller's own permissions.
        if (std::string(key) == "group_id") checkRole(req, v);
    }
}

void RightsGuard::checkTerms(const http::Request& req, long long targetUserId, const nlohmann::json& values) {
    const auto& c = req.caller;
    // Pay needs user_salary whoever the target is, including a new member.
    if (values.contains("salary_amount") && !c.can("user_salary"))
        throw ApiError(403, Text{"permission_denied", {}}, "permission_denied");
    // Writes for other members, and own writes by holders of change_user, end here.
    if (targetUserId != c.userId || c.can("change_user")) return;
    // Without the right to manage staff one keeps one's own name, contacts, password and picture only.
    for (const char* key : {"point", "points", "salary_amount"})
        if (values.contains(key)) throw ApiError(403, Text{"permission_denied", {}}, "permission_denied");
}

}  // namespace tovu::users
