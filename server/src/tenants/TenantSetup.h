#pragma once
#include <nlohmann/json.hpp>

namespace tovu::db {
class Connection;
}
namespace tovu::users {
class PermissionCatalog;
}

namespace tovu::tenants {

// A new tenant with everything a company starts with: its settings, the
// standard roles, reference lists (rental point, time periods, statuses,
// payment types...), the basic modules connected, and its owner.
class TenantSetup {
public:
    // `fields`: name, business, modules, extra, type, country, currency. Returns the tenant id.
    static long long create(db::Connection& conn, const users::PermissionCatalog& catalog,
                            const nlohmann::json& fields, long long ownerUserId);
    // Role ids by type ("admin", "manager", "cashier", "courier").
    static nlohmann::json roleIds(db::Connection& conn, long long tenantId);
    // The settings object every tenant starts from.
    static const nlohmann::json& defaultSettings();

private:
    static void seedRoles(db::Connection& conn, const users::PermissionCatalog& catalog, long long tenantId);
    static void seedReferenceLists(db::Connection& conn, long long tenantId);
    static void connectModules(db::Connection& conn, long long tenantId);
};

}  // namespace tovu::tenants
