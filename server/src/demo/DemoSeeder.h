#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace tovu::db {
class Connection;
}
namespace tovu::users {
class PermissionCatalog;
}

namespace tovu::demo {

// A demo company to explore: each call makes a new tenant with its own owner
// (password generated unless one is given), a few staff users in the standard
// roles and the usual reference lists. Returns {"email","password","tenant_id"}.
class DemoSeeder {
public:
    static nlohmann::json create(db::Connection& conn, const users::PermissionCatalog& catalog,
                                 const std::string& ownerPassword);
};

}  // namespace tovu::demo
