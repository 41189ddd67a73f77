/*
 * Fills order JSON records with data from other tables, both for a page of the order list and for
 * a single order card. The list path collects the page's order ids and fetches items, services,
 * actions, clients, referrals, deposits and weekday patterns with one batched query or call each,
 * then merges them into each record. The card path uses the same helpers with a one-id list. Empty
 * sub-lists are set first, so their keys exist even when no rows match.
 */
#include "orders/OrderPresenter.h"

#include <map>

#include "db/Connection.h"
#include "orders/Deposits.h"
#include "orders/OrderEnums.h"
#include "orders/OrderWeekday.h"
#include "orders/Referrals.h"
#include "orders/UnitCards.h"

namespace tovu::orders {

using Json = nlohmann::json;
using http::Request;

namespace {

// Joins ids with commas: {3, 7, 12} gives "3,7,12". An empty vector gives "", which would leave an
// empty IN (), so callers only pass non-empty lists.
std::string idList(const std::vector<long long>& ids) {
    std::string s;
    for (long long id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

Json actionRecord(const std::vector<Json>& r) {
    // The stored items text is parsed without throwing; anything that is not a JSON array is
    // answered as [].
    auto items = Json::parse(db::asText(r[4]), nullptr, false);
    return {{"id", db::asInt(r[0])},
            {"type", db::asInt(r[1])},
            {"user", r[2].is_null() ? Json(nullptr) : Json(db::asInt(r[2]))},
            {"created_at", r[3]},
            {"inventories", items.is_array() ? items : Json::array()},
            {"comments", Json::array()},
            {"images", Json::array()}};
}

// Ids are integers read from our own rows, so they are safe to list in the SQL text.
std::map<long long, Json> groupActions(const Request& req, const std::vector<long long>& ids) {
    std::map<long long, Json> out;
    auto rows = req.conn().query("SELECT id, type, user_id, created_at, items, order_id FROM order_actions "
                                 "WHERE tenant_id = ? AND order_id IN (" + idList(ids) + ") ORDER BY id DESC",
                                 {req.caller.tenantId});
    // Rows arrive newest first (id DESC) and are appended per order_id, so each order's array
    // stays newest first.
    for (auto& r : rows.rows) out[db::asInt(r[5])].push_back(actionRecord(r));
    return out;
}

void emptyLists(Json& rec) {
    // `deposits` is overwritten later by both decorate methods; `comments`, `deliveries` and
    // `leads` stay empty arrays.
    for (const char* key : {"comments", "deliveries", "deposits", "leads"}) rec[key] = Json::array();
}

// The clients of a page of orders, by id, as the list shows them.
std::map<long long, Json> clientsOf(const Request& req, const Json& records) {
    std::vector<long long> ids;
    // Only integer client ids are looked up; a null or non-integer client is left out.
    for (auto& rec : records)
        if (rec["client"].is_number_integer()) ids.push_back(rec["client"].get<long long>());
    std::map<long long, Json> out;
    if (ids.empty()) return out;
    for (auto& r : req.conn().query("SELECT id, name, phone FROM clients WHERE tenant_id = ? AND id IN (" + idList(ids) + ")",
                                    {req.caller.tenantId}).rows)
        out[db::asInt(r[0])] = {{"id", db::asInt(r[0])}, {"name", r[1]}, {"phone", r[2]}};
    return out;
}

// A record without `type` counts as 0.
bool daily(const Json& rec) { return rec.value("type", 0) == static_cast<int>(RentType::Day); }

// A daily order's work pattern, or null (other orders and daily ones without a pattern).
void addWeekdays(const Request& req, Json& records) {
    std::vector<long long> ids;
    for (auto& rec : records)
        if (daily(rec)) ids.push_back(rec["id"].get<long long>());
    // Patterns are loaded in one call, for the daily orders only.
    auto weekdays = OrderWeekday::loadMany(req.conn(), req.caller.tenantId, ids);
    for (auto& rec : records) {
        const long long id = rec["id"].get<long long>();
        // Non-daily orders always get null here, and so does a daily order without a loaded
        // pattern.
        rec["weekday"] = daily(rec) && weekdays.count(id) ? weekdays[id].toJson(id) : Json(nullptr);
    }
}

}  // namespace

Json OrderPresenter::actions(const Request& req, long long orderId) {
    auto grouped = groupActions(req, {orderId});
    return grouped.count(orderId) ? grouped[orderId] : Json::array();
}

void OrderPresenter::decorateCard(const Request& req, Json& rec) {
    emptyLists(rec);
    // Referrals and deposits reuse the batch helpers with a one-element id list, and the card's
    // own entry is picked from the result.
    rec["referrals"] = Referrals::ofOrders(req, {rec["id"].get<long long>()})[rec["id"].get<long long>()];
    rec["deposits"] = Deposits::ofOrders(req, {rec["id"].get<long long>()})[rec["id"].get<long long>()];
    rec["actions"] = actions(req, rec["id"].get<long long>());
    const long long id = rec["id"].get<long long>();
    // Only a daily order's weekday pattern is loaded; others get null.
    const auto weekday = daily(rec) ? OrderWeekday::load(req.conn(), req.caller.tenantId, id) : std::nullopt;
    rec["weekday"] = weekday ? weekday->toJson(id) : Json(nullptr);
}

void OrderPresenter::decorateList(const Request& req, Json& records) {
    std::vector<long long> ids;
    for (auto& rec : records) ids.push_back(rec["id"].get<long long>());
    // An empty page returns before any query, so no empty IN () is ever built.
    if (ids.empty()) return;
    auto& conn = req.conn();
    std::map<long long, Json> items, services;
    // Only lines with no exchange_id are listed, ordered by line id within the page.
    auto itemRows = conn.query(
        "SELECT i.order_id, i.id, i.inventory_id, i.fact_start_at, i.fact_end_at FROM order_items i "
        "WHERE i.tenant_id = ? AND i.exchange_id IS NULL AND i.order_id IN (" + idList(ids) + ") ORDER BY i.id",
        {req.caller.tenantId});
    std::vector<long long> unitIds;
    for (auto& r : itemRows.rows)
        if (!r[2].is_null()) unitIds.push_back(db::asInt(r[2]));
    // Unit cards are loaded once for all units of the page rather than per line.
    auto units = UnitCards::load(req, unitIds);
    for (auto& r : itemRows.rows) {
        // A line without a unit, or whose unit has no card, uses an empty object, so every
        // inventory_* field and image below become null.
        const Json unit = !r[2].is_null() && units.count(db::asInt(r[2])) ? units[db::asInt(r[2])] : Json::object();
        const Json car = unit.value("car", Json(nullptr));
        items[db::asInt(r[0])].push_back(
            {{"id", db::asInt(r[1])},
             {"inventory", r[2].is_null() ? Json(nullptr) : Json(db::asInt(r[2]))},
             {"inventory_name", unit.value("name", Json(nullptr))},
             {"inventory_unique_id", unit.value("unique_id", Json(nullptr))},
             {"inventory_car_number", car.is_object() ? car.value("number", Json(nullptr)) : Json(nullptr)},
             {"inventory_car_tech_passport", car.is_object() ? car.value("tech_passport", Json(nullptr)) : Json(nullptr)},
             {"image", unit.value("image", Json(nullptr))},
             {"started", !r[3].is_null()},
             {"returned", !r[4].is_null()}});
    }
    auto serviceRows = conn.query(
        "SELECT s.order_id, s.id, s.service_id, TRIM(COALESCE(u.first_name, '') || ' ' || COALESCE(u.last_name, '')) "
        "FROM order_services s LEFT JOIN users u ON u.id = s.worker_id "
        "WHERE s.tenant_id = ? AND s.order_id IN (" + idList(ids) + ") ORDER BY s.id",
        {req.caller.tenantId});
    for (auto& r : serviceRows.rows)
        services[db::asInt(r[0])].push_back({{"id", db::asInt(r[1])},
                                             {"service", r[2].is_null() ? Json(nullptr) : Json(db::asInt(r[2]))},
                                             {"worker", db::asText(r[3])}});
    auto actions = groupActions(req, ids);
    auto clients = clientsOf(req, records);
    auto referrals = Referrals::ofOrders(req, ids);
    auto deposits = Deposits::ofOrders(req, ids);
    // Weekday patterns are written straight onto the records before the merge loop.
    addWeekdays(req, records);
    for (auto& rec : records) {
        long long id = rec["id"].get<long long>();
        emptyLists(rec);
        // A client id is replaced by its record; an id with no matching client row keeps the id
        // with null name and phone.
        if (rec["client"].is_number_integer()) {
            long long client = rec["client"].get<long long>();
            rec["client"] = clients.count(client) ? clients[client]
                                                  : Json{{"id", client}, {"name", nullptr}, {"phone", nullptr}};
        }
        rec["referrals"] = referrals[id];
        rec["deposits"] = deposits[id];
        // Orders with no items, services or actions get empty arrays rather than missing keys.
        rec["inventories"] = items.count(id) ? items[id] : Json::array();
        rec["services"] = services.count(id) ? services[id] : Json::array();
        rec["actions"] = actions.count(id) ? actions[id] : Json::array();
    }
}

}  // namespace tovu::orders
