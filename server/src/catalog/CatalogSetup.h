#pragma once
#include <nlohmann/json.hpp>

namespace tovu::db {
class Connection;
}

namespace tovu::catalog {

// What the catalogue gives every new tenant, and its share of the constants.
class CatalogSetup {
public:
    // A first category and the usual unit conditions.
    static void seedTenant(db::Connection& conn, long long tenantId);
    // Fills INVENTORY_CATEGORIES and INVENTORY_STATE_STATUS of the constants.
    static void addConstants(db::Connection& conn, long long tenantId, nlohmann::json& constants);
};

}  // namespace tovu::catalog
