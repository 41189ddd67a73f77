/*
 * Gives a new tenant its starting catalogue rows, and adds its categories and unit conditions to
 * the constants object.
 */
#include "catalog/CatalogSetup.h"

#include "db/Connection.h"

namespace tovu::catalog {

using Json = nlohmann::json;

void CatalogSetup::seedTenant(db::Connection& conn, long long tenantId) {
    conn.query("INSERT INTO inventory_categories (tenant_id, name, sort_order) VALUES (?, ?, ?)", {tenantId, "Общее", 1});
    struct State {
        const char* name;
        const char* color;
        bool disable;
    };
    // Only the third condition sets disable. Among these rows, it is the one CatalogDemo::seed
    // would take as its repair condition.
    const State states[] = {{"Новое", "#52c41a", false}, {"Хорошее", "#1677ff", false}, {"Требует ремонта", "#fa8c16", true}};
    for (const auto& s : states)
        conn.query("INSERT INTO inventory_states (tenant_id, name, color, disable) VALUES (?, ?, ?, ?)",
                   {tenantId, s.name, s.color, s.disable});
}

void CatalogSetup::addConstants(db::Connection& conn, long long tenantId, Json& constants) {
    Json categories = Json::array();
    // Categories come in sort order, then by id, with parent_id exposed as parent and sort_order
    // as order.
    for (auto& r : conn.query("SELECT id, name, comment, parent_id, sort_order, slug FROM inventory_categories "
                              "WHERE tenant_id = ? ORDER BY sort_order, id",
                              {tenantId})
                       .rows)
        categories.push_back(
            {{"id", r[0]}, {"name", r[1]}, {"comment", r[2]}, {"parent", r[3]}, {"order", r[4]}, {"slug", r[5]}});
    Json states = Json::array();
    for (auto& r : conn.query("SELECT id, name, comment, color, disable FROM inventory_states WHERE tenant_id = ? ORDER BY id",
                              {tenantId})
                       .rows)
        states.push_back({{"id", r[0]}, {"name", r[1]}, {"comment", r[2]}, {"color", r[3]}, {"disable", db::asBool(r[4])}});
    constants["INVENTORY_CATEGORIES"] = categories;
    constants["INVENTORY_STATE_STATUS"] = states;
}

}  // namespace tovu::catalog
