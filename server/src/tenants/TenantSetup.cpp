/*
 * Builds a new tenant. create inserts the tenant row and its settings, seeds the standard roles,
 * reference lists, catalog data and self-contained modules, and then makes the owner a member with
 * the admin role. Every step runs on the caller's connection, so a transaction the caller holds
 * covers the whole setup. The membership step depends on seedRoles having run, because roleIds
 * looks up the owner's group by role type. defaultSettings returns a fixed settings document that
 * is built once.
 */
#include "tenants/TenantSetup.h"

#include "auth/Accounts.h"
#include "catalog/CatalogSetup.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "users/PermissionCatalog.h"

namespace tovu::tenants {

using Json = nlohmann::json;

// A function-local static: built on the first call and then returned by reference.
const Json& TenantSetup::defaultSettings() {
    static const Json s = {
        {"currency", "KZT"},
        {"currency_prefix", false},
        {"language", "ru"},
        {"order_layout_left",
         {{"width", nullptr},
          {"ordering", {"info", "products"}},
          {"ordering_flex_style", {"column", "column"}},
          {"ordering_info", {"client", "agent", "datetime"}},
          {"ordering_products", {"inventories", "unique_inventories", "sets", "services", "sales"}}}},
        {"order_layout_right_v2",
         {"docs", "comments", "deposit", "penalty", "agent", "media", "deliveries", "spending", "payment_calendar",
          "notes", "inventorization"}},
        {"feature_point_clean", false},
        {"feature_sublease", false},
        {"feature_set", true},
        {"feature_service", true},
        {"workshift", false},
        {"rent_product_types", {"group", "inventory"}},
        {"custom_fields", Json::object()},
        {"reservation", true},
        {"order_client", true},
        {"order_group", true},
        {"order_inventory", true},
        {"order_service", true},
        {"penalty", false},
        {"tax", false},
        {"tax_percent", 12},
        {"tax_included", true},
    };
    return s;
}

long long TenantSetup::create(db::Connection& conn, const users::PermissionCatalog& catalog, const Json& f,
                              long long ownerUserId) {
    // Reads a string field with a default when it is missing or not a string, so an absent country
    // gives KZ and an absent business gives inventory.
    auto text = [&](const char* k, const std::string& d) {
        return f.contains(k) && f[k].is_string() ? f[k].get<std::string>() : d;
    };
    // type is kept only when it is an integer, otherwise it is stored as null. modules must be an
    // array and extra an object, or they fall back to empty values.
    Json type = f.contains("type") && f["type"].is_number_integer() ? f["type"] : Json(nullptr);
    Json modules = f.contains("modules") && f["modules"].is_array() ? f["modules"] : Json::array();
    Json extra = f.contains("extra") && f["extra"].is_object() ? f["extra"] : Json::object();
    std::string currency = text("currency", "KZT");
    // is_demo defaults to false when f lacks it.
    auto r = conn.query(
        "INSERT INTO tenants (name, type, country, currency, business, modules, extra, is_demo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
        {text("name", ""), type, text("country", "KZ"), currency, text("business", "inventory"), modules.dump(),
         extra.dump(), f.value("is_demo", false)});
    long long tenantId = db::asInt(r.scalar());
    // Settings start with the currency alone.
    Json settings = {{"currency", currency}};
    conn.query("INSERT INTO settings (tenant_id, data) VALUES (?, ?)", {tenantId, settings.dump()});
    // Roles are seeded before the membership, which needs the admin role's id.
    seedRoles(conn, catalog, tenantId);
    seedReferenceLists(conn, tenantId);
    catalog::CatalogSetup::seedTenant(conn, tenantId);
    connectModules(conn, tenantId);
    // An owner id of 0 creates the tenant without any member.
    if (ownerUserId)
        auth::Accounts::addMembership(conn, tenantId, ownerUserId,
                                      {{"is_superuser", true}, {"is_staff", true}, {"group", roleIds(conn, tenantId)["admin"]}});
    return tenantId;
}

// Maps each role type to its lowest id. Rows come in id order and the first per type wins, so
// roles (admin,12) and (admin,15) give admin 12.
Json TenantSetup::roleIds(db::Connection& conn, long long tenantId) {
    Json out = Json::object();
    for (auto& row : conn.query("SELECT type, id FROM roles WHERE tenant_id = ? ORDER BY id", {tenantId}).rows)
        if (!out.contains(db::asText(row[0]))) out[db::asText(row[0])] = row[1];
    return out;
}

// Each standard role stores, as a JSON array, the ids of the catalog permissions its predicate
// accepts.
void TenantSetup::seedRoles(db::Connection& conn, const users::PermissionCatalog& catalog, long long tenantId) {
    // Which permissions each standard role holds, by section and action.
    struct RoleDef {
        const char* type;
        const char* name;
        std::function<bool(const users::Permission&)> grants;
    };
    // The action is the codename up to the first underscore, so view_inventorization gives view. A
    // codename without an underscore is returned whole, because find returns npos.
    auto action = [](const users::Permission& p) { return p.codename.substr(0, p.codename.find('_')); };
    const RoleDef roles[] = {
        {"admin", "Администратор", [](const users::Permission&) { return true; }},
        {"manager", "Менеджер",
         [&](const users::Permission& p) {
             // The section set is built once, at the first call, and shared afterwards.
             static const std::set<std::string> sections = {"order", "client", "product", "delivery", "document",
                                                            "inventorization", "maintenance", "metrics"};
             // The manager role gets every action in these sections, plus view on settings.
             return sections.count(p.type) > 0 || (p.type == "settings" && action(p) == "view");
         }},
        {"cashier", "Кассир",
         [&](const users::Permission& p) {
             std::string a = action(p);
             // In order and client: view, add and change. In finance: view and add. In product:
             // view only. Nothing else.
             if (p.type == "order" || p.type == "client") return a == "view" || a == "add" || a == "change";
             if (p.type == "finance") return a == "view" || a == "add";
             return p.type == "product" && a == "view";
         }},
        {"courier", "Курьер",
         [&](const users::Permission& p) {
             // The courier role gets all of delivery and view on order.
             return p.type == "delivery" || (p.type == "order" && action(p) == "view");
         }},
    };
    for (const auto& role : roles) {
        Json ids = Json::array();
        for (const auto& p : catalog.all())
            if (role.grants(p)) ids.push_back(p.id);
        conn.query("INSERT INTO roles (tenant_id, name, type, permissions) VALUES (?, ?, ?, ?)",
                   {tenantId, role.name, role.type, ids.dump()});
    }
}

void TenantSetup::seedReferenceLists(db::Connection& conn, long long tenantId) {
    conn.query("INSERT INTO rental_points (tenant_id, name, address) VALUES (?, ?, ?)",
               {tenantId, "Основной пункт проката", ""});
    // A month is counted as 30 days, that is 2592000 seconds.
    const std::pair<const char*, long long> periods[] = {
        {"Час", 3600}, {"Сутки", 86400}, {"Неделя", 7 * 86400}, {"Месяц", 30 * 86400}};
    // Each period applies on all seven weekdays, 0 to 6.
    for (const auto& [name, seconds] : periods)
        conn.query("INSERT INTO time_periods (tenant_id, name, seconds, weekdays) VALUES (?, ?, ?, ?)",
                   {tenantId, name, seconds, "[0,1,2,3,4,5,6]"});
    struct Item {
        const char* kind;
        const char* name;
        Json data;
    };
    const Item items[] = {
        {"ORDER_REQUEST_STATUS", "Заявка", {{"id", 0}, {"code", "REQUEST"}, {"color", "#8c8c8c"}}},
        {"ORDER_REQUEST_STATUS", "Бронь", {{"id", 1}, {"code", "RESERVED"}, {"color", "#1677ff"}}},
        {"ORDER_REQUEST_STATUS", "В аренде", {{"id", 2}, {"code", "INRENT"}, {"color", "#52c41a"}}},
        {"ORDER_REQUEST_STATUS", "Отменён", {{"id", 3}, {"code", "CANCELED"}, {"color", "#bfbfbf"}}},
        {"ORDER_REQUEST_STATUS", "Завершён", {{"id", 4}, {"code", "COMPLETED"}, {"color", "#13c2c2"}}},
        {"ORDER_REQUEST_STATUS", "Должник", {{"id", 5}, {"code", "DEBTOR"}, {"color", "#f5222d"}}},
        {"ORDER_REQUEST_STATUS", "Просрочен", {{"id", 6}, {"code", "EXCEED"}, {"color", "#fa8c16"}}},
        {"PAYMENT_TYPES", "Наличные", {{"code", "cash"}}},
        {"PAYMENT_TYPES", "Банковская карта", {{"code", "card"}}},
        {"PAYMENT_TYPES", "Перевод", {{"code", "transfer"}}},
        {"CLIENT_TICKS", "Надёжный", {{"color", "#52c41a"}}},
        {"CLIENT_TICKS", "Ненадёжный", {{"color", "#f5222d"}}},
        {"CLIENT_ATTRACTION_METHOD", "Instagram", Json::object()},
        {"CLIENT_ATTRACTION_METHOD", "Рекомендация", Json::object()},
        {"CLIENT_ATTRACTION_METHOD", "Сайт", Json::object()},
        {"INVENTORY_STATE_STATUS", "Новое", {{"color", "#52c41a"}}},
        {"INVENTORY_STATE_STATUS", "Хорошее", {{"color", "#1677ff"}}},
        {"INVENTORY_STATE_STATUS", "Требует ремонта", {{"color", "#fa8c16"}}},
        {"SERVICE_TYPE", "Доставка", {{"code", "delivery"}}},
        {"SERVICE_TYPE", "Возврат", {{"code", "return"}}},
        {"SERVICE_TYPE", "Доставка и возврат", {{"code", "two_way"}}},
        {"SERVICE_TYPE", "Прочее", {{"code", "other"}}},
        {"INVENTORY_GROUP_TYPE", "Аренда", {{"id", 0}, {"code", "RENT"}}},
        {"INVENTORY_GROUP_TYPE", "Продажа", {{"id", 1}, {"code", "SELL"}}},
        {"INVENTORY_CATEGORIES", "Общее", Json::object()},
        {"EXPENSE_COUNTERPARTY", "Поставщик", Json::object()},
    };
    // sort_order runs from 1 through the whole list, across kinds. The 26 items get 1 to 26, so
    // within a kind they keep their listed order.
    int order = 0;
    for (const auto& item : items)
        conn.query("INSERT INTO constant_items (tenant_id, kind, name, data, sort_order) VALUES (?, ?, ?, ?, ?)",
                   {tenantId, item.kind, item.name, item.data.dump(), ++order});
}

// Slugs with no matching integrations row add nothing. The CAST gives the bound parameter a
// definite type in the select list.
void TenantSetup::connectModules(db::Connection& conn, long long tenantId) {
    // Modules that need no outside service are on from the start.
    conn.query("INSERT INTO tenant_integrations (tenant_id, integration_id) "
               "SELECT CAST(? AS BIGINT), id FROM integrations WHERE slug IN ('rent', 'client', 'finance', 'metrics', "
               "'assets', 'delivery', 'calendar', 'maintenance', 'inventorization', 'blacklist')",
               {tenantId});
}

}  // namespace tovu::tenants
