/*
 * Resolves each non-public request into a Caller. tokenUser reads the bearer access token and asks
 * the token service for its user. operator() then loads the account and its active membership in
 * the tenant named by X-Tenant-Id in one query, and applyMembership copies the membership flags
 * and the role's permissions onto the caller. A user with no membership can still enter any
 * existing tenant with owner flags if the account is support staff. enterTenant follows the same
 * path for a tenant chosen after req.caller.userId is set, and every caller shares one
 * mutex-guarded cache of permission sets.
 */
#include "auth/Authenticator.h"

#include "auth/TokenService.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "users/PermissionCatalog.h"

namespace tovu::auth {

using http::ApiError;
using http::Text;

namespace {
// The five membership columns in the order applyMembership reads them. Both queries append this
// text, so one reader serves both row layouts.
const char* kMembershipColumns =
    "m.is_superuser, m.is_staff, m.is_sublease, m.group_id, r.permissions";
}  // namespace

// `at` is the index of is_superuser in the row: 0 for the enterTenant query, and 10 in operator(),
// where nine user columns and m.id come first.
void Authenticator::applyMembership(http::Caller& c, long long tenantId, const std::vector<nlohmann::json>& row,
                                    size_t at) const {
    c.tenantId = tenantId;
    c.member = true;
    c.isSuperuser = db::asBool(row[at]);
    c.isStaff = db::asBool(row[at + 1]);
    c.isSublease = db::asBool(row[at + 2]);
    c.groupId = db::asInt(row[at + 3]);
    // Reset first, so a caller entering another tenant does not keep the previous role's set.
    // Superusers keep null, and so does a member whose role did not join (null r.permissions).
    c.permissions = nullptr;
    if (!c.isSuperuser && !row[at + 4].is_null()) c.permissions = codenames(db::asText(row[at + 4]));
}

// Support staff act as owners of any existing tenant.
static bool enterAsSupport(http::Request& req, long long tenantId) {
    auto& c = req.caller;
    // Only callers with isSupport pass, and only for a tenant row that exists. groupId, isSublease
    // and permissions keep their current values.
    if (!c.isSupport || req.conn().query("SELECT 1 FROM tenants WHERE id = ?", {tenantId}).empty()) return false;
    c.tenantId = tenantId;
    c.member = true;
    c.isSuperuser = true;
    c.isStaff = true;
    return true;
}

bool Authenticator::enterTenant(http::Request& req, long long tenantId) const {
    // Only active memberships count. The role must belong to the same tenant, so a group_id naming
    // another tenant's role yields null permissions.
    auto m = req.conn().query(std::string("SELECT ") + kMembershipColumns +
                                  " FROM memberships m LEFT JOIN roles r ON r.id = m.group_id AND r.tenant_id = "
                                  "m.tenant_id WHERE m.tenant_id = ? AND m.user_id = ? AND m.is_active",
                              {tenantId, req.caller.userId});
    // With no membership this falls back to support entry, which returns false for everyone else.
    if (m.empty()) return enterAsSupport(req, tenantId);
    applyMembership(req.caller, tenantId, m.rows[0], 0);
    return true;
}

long long Authenticator::tokenUser(const http::Request& req) const {
    const auto* header = req.header("authorization");
    std::string token;
    // The first seven characters are matched case-insensitively against "bearer ", and the rest is
    // trimmed. Any other scheme, or a header that is nothing but "Bearer ", leaves the token empty
    // and gives 401.
    if (header && header->size() > 7 && toLowerUtf8(header->substr(0, 7)) == "bearer ") token = trim(header->substr(7));
    if (token.empty()) throw ApiError(401, Text{"not_authenticated", {}}, "not_authenticated");
    // userOfAccess throws 401 token_not_valid for a bad, expired or non-access token.
    return tokens_.userOfAccess(token);
}

void Authenticator::identify(http::Request& req, http::Access access) const {
    // Public routes never look at the token, so a missing header cannot fail them.
    if (access == http::Access::Public) return;
    req.caller.userId = tokenUser(req);
}

void Authenticator::operator()(http::Request& req, http::Access access) const {
    if (access == http::Access::Public) return;
    long long userId = tokenUser(req);

    const auto* tenantHeader = req.header("x-tenant-id");
    std::string tenantText = tenantHeader ? trim(*tenantHeader) : "";
    long long tenantId = 0;
    // An absent or empty header, or the text "null" or "undefined", means no tenant and leaves
    // tenantId at 0. Any other text must parse as a positive integer, so "0", "-3" or "abc" get
    // 403.
    if (!tenantText.empty() && tenantText != "null" && tenantText != "undefined" &&
        (!parseInt(tenantText, tenantId) || tenantId <= 0))
        throw ApiError(403, Text{"tenant_forbidden", {}}, "tenant_forbidden");

    // The account and its membership in the named tenant, in one query.
    static const std::vector<std::string> userColumns = {"id",         "email",     "phone",
                                                         "first_name", "last_name", "is_support",
                                                         "is_active",  "ui_settings", "last_login"};
    // tenantId 0 is still bound here, but the membership columns are then ignored because the
    // tenant block below is skipped.
    auto row = req.conn().query(
        std::string("SELECT u.id, u.email, u.phone, u.first_name, u.last_name, u.is_support, u.is_active, "
                    "u.ui_settings, u.last_login, m.id, ") +
            kMembershipColumns +
            " FROM users u LEFT JOIN memberships m ON m.user_id = u.id AND m.tenant_id = ? AND m.is_active "
            "LEFT JOIN roles r ON r.id = m.group_id AND r.tenant_id = m.tenant_id WHERE u.id = ?",
        {tenantId, userId});
    // An inactive account (column 6, is_active) gets the same 401 as a missing one.
    if (row.empty() || !db::asBool(row.rows[0][6])) throw ApiError(401, Text{"user_not_found", {}}, "user_not_found");
    const auto& values = row.rows[0];
    auto& c = req.caller;
    c.userId = userId;
    c.isSupport = db::asBool(values[5]);
    c.user = nlohmann::json::object();
    // Column i of the row is stored under userColumns[i], so this list and the SELECT order must
    // change together.
    for (size_t i = 0; i < userColumns.size(); ++i) c.user[userColumns[i]] = values[i];

    if (tenantId) {
        // values[9] is m.id, which is non-null only when an active membership matched. The
        // membership columns start at 10.
        if (!values[9].is_null()) applyMembership(c, tenantId, values, 10);
        else if (!enterAsSupport(req, tenantId)) throw ApiError(403, Text{"tenant_forbidden", {}}, "tenant_forbidden");
    }
    // Access::Tenant routes fail here when neither a membership nor support entry set a tenant.
    if (access == http::Access::Tenant && c.tenantId == 0)
        throw ApiError(403, Text{"tenant_required", {}}, "tenant_required");
}

// The stored JSON text is the cache key, so roles with identical lists share one set. Sets are
// handed out as shared pointers to const, so they outlive a cache clear.
std::shared_ptr<const std::set<std::string>> Authenticator::codenames(const std::string& stored) const {
    std::lock_guard lock(cacheMutex_);
    auto it = cache_.find(stored);
    if (it != cache_.end()) return it->second;
    // Past 10000 entries the whole map is dropped rather than evicting single entries.
    if (cache_.size() > 10000) cache_.clear();  // roles change rarely; keep the cache bounded
    auto set = std::make_shared<const std::set<std::string>>(
        catalog_.codenames(nlohmann::json::parse(stored, nullptr, false)));
    cache_.emplace(stored, set);
    return set;
}

}  // namespace tovu::auth
