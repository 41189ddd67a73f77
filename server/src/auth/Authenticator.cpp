#include "auth/Authenticator.h"

#include "auth/TokenService.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "users/PermissionCatalog.h"

namespace tovu::auth {

using http::ApiError;
using http::Text;

bool Authenticator::enterTenant(http::Request& req, long long tenantId) const {
    auto& c = req.caller;
    auto m = req.conn().query(
        "SELECT m.is_superuser, m.is_staff, m.is_sublease, m.group_id, r.permissions FROM memberships m "
        "LEFT JOIN roles r ON r.id = m.group_id AND r.tenant_id = m.tenant_id "
        "WHERE m.tenant_id = ? AND m.user_id = ? AND m.is_active",
        {tenantId, c.userId});
    if (m.empty()) {
        if (!c.isSupport) return false;
        // Support staff act as owners of any existing tenant.
        if (req.conn().query("SELECT 1 FROM tenants WHERE id = ?", {tenantId}).empty()) return false;
        c.tenantId = tenantId;
        c.member = true;
        c.isSuperuser = true;
        c.isStaff = true;
        return true;
    }
    const auto& row = m.rows[0];
    c.tenantId = tenantId;
    c.member = true;
    c.isSuperuser = db::asBool(row[0]);
    c.isStaff = db::asBool(row[1]);
    c.isSublease = db::asBool(row[2]);
    c.groupId = db::asInt(row[3]);
    if (!row[4].is_null()) c.permissions = catalog_.codenames(nlohmann::json::parse(db::asText(row[4]), nullptr, false));
    return true;
}

void Authenticator::operator()(http::Request& req, http::Access access) const {
    if (access == http::Access::Public) return;
    const auto* header = req.header("authorization");
    std::string token;
    if (header && header->size() > 7 && toLowerUtf8(header->substr(0, 7)) == "bearer ") token = trim(header->substr(7));
    if (token.empty()) throw ApiError(401, Text{"not_authenticated", {}}, "not_authenticated");
    long long userId = tokens_.userOfAccess(token);
    auto user = req.conn().query(
        "SELECT id, email, phone, first_name, last_name, is_support, is_active, ui_settings, last_login "
        "FROM users WHERE id = ?",
        {userId});
    if (user.empty() || !db::asBool(user.at(0, "is_active")))
        throw ApiError(401, Text{"user_not_found", {}}, "user_not_found");
    auto& c = req.caller;
    c.userId = userId;
    c.isSupport = db::asBool(user.at(0, "is_support"));
    c.user = nlohmann::json::object();
    for (size_t i = 0; i < user.columns.size(); ++i) c.user[user.columns[i]] = user.rows[0][i];

    const auto* tenantHeader = req.header("x-tenant-id");
    std::string tenantText = tenantHeader ? trim(*tenantHeader) : "";
    if (!tenantText.empty() && tenantText != "null" && tenantText != "undefined") {
        long long tenantId;
        if (!parseInt(tenantText, tenantId) || tenantId <= 0 || !enterTenant(req, tenantId))
            throw ApiError(403, Text{"tenant_forbidden", {}}, "tenant_forbidden");
    }
    if (access == http::Access::Tenant && c.tenantId == 0)
        throw ApiError(403, Text{"tenant_required", {}}, "tenant_required");
}

}  // namespace tovu::auth
