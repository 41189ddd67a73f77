#include "orders/OrderProposals.h"

#include <algorithm>
#include <set>

#include "catalog/Bookings.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/TariffChoice.h"
#include "orders/UnitCards.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;

namespace {

constexpr long long kMaxProposed = 500;

long long integer(const Json& body, const char* key, long long fallback = 0) {
    if (!body.contains(key) || body[key].is_null()) return fallback;
    const Json& v = body[key];
    long long n;
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string() && parseInt(trim(v.get<std::string>()), n)) return n;
    throw ApiError(400, {{key, {Text{"invalid_integer", {}}}}});
}

std::set<long long> ids(const Json& v) {
    std::set<long long> out;
    Json list = v;
    if (v.is_string()) {
        list = Json::array();
        for (auto& s : split(v.get<std::string>(), ','))
            if (!trim(s).empty()) list.push_back(trim(s));
    }
    if (!list.is_array()) return out;
    long long n;
    for (auto& item : list) {
        if (item.is_number_integer()) out.insert(item.get<long long>());
        else if (item.is_string() && parseInt(item.get<std::string>(), n)) out.insert(n);
    }
    return out;
}

std::string moment(const Json& body, const char* key, const std::string& fallback) {
    if (!body.contains(key) || body[key].is_null() || body[key] == "") return fallback;
    auto m = body[key].is_string() ? canonicalMoment(body[key].get<std::string>(), serviceZoneOffset()) : std::nullopt;
    if (!m) throw ApiError(400, {{key, {Text{"invalid_datetime", {}}}}});
    return *m;
}

// A unit matches a filter when each named custom field holds the asked value.
bool matches(const Json& extra, const Json& filter) {
    if (!filter.is_object()) return true;
    for (auto& [k, v] : filter.items()) {
        if (v.is_null() || v == "") continue;
        if (!extra.is_object() || !extra.contains(k)) return false;
        const Json& have = extra[k];
        if (have != v && (!have.is_string() || !v.is_string() || toLowerUtf8(have.get<std::string>()) != toLowerUtf8(v.get<std::string>())))
            return false;
    }
    return true;
}

Json proposedLine(long long orderId, long long groupId, const Json& unit, const std::optional<TariffChoice>& tariff,
                  const std::string& start, const std::string& end) {
    return {{"id", nullptr},
            {"request", orderId ? Json(orderId) : Json(nullptr)},
            {"inventory", unit},
            {"inventory_group", groupId},
            {"set", nullptr},
            {"set_group", nullptr},
            {"type", static_cast<int>(ItemKind::Rent)},
            {"tarif", tariff ? Json(tariff->id) : Json(nullptr)},
            {"tarif_price", tariff ? tariff->price : "0.00"},
            {"tarif_duration", tariff ? tariff->duration : "1 00:00:00"},
            {"discount", nullptr},
            {"start_at", start},
            {"end_at", end},
            {"fact_start_at", nullptr},
            {"fact_end_at", nullptr},
            {"exchange", nullptr}};
}

// `count` lines of a product: free units that fit the filter (the chosen unit
// when one is named), then lines without a unit for the rest.
Json proposeGroup(Request& req) {
    requirePermission(req, "view_orderrequest");
    Json body = req.jsonBody();
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    const long long orderId = integer(body, "request");
    std::string start = nowIso(), end = isoFromSeconds(nowSeconds() + 86400);
    if (orderId) {
        auto head = OrderHead::load(req, orderId);
        if (!head.rentStart.empty()) start = head.rentStart;
        if (!head.rentEnd.empty()) end = head.rentEnd;
    }
    start = moment(body, "start_at", start);
    end = moment(body, "end_at", end);
    if (end < start) throw ApiError(400, {{"end_at", {Text{"end_before_start", {}}}}});
    const long long unitId = integer(body, "inventory_id");
    long long groupId = integer(body, "group");
    const long long count = std::clamp<long long>(integer(body, "count", 1), 1, kMaxProposed);
    const long long periodId = integer(body, "time_period");

    std::vector<long long> picked;
    if (unitId) {
        auto r = conn.query("SELECT group_id FROM inventories WHERE id = ? AND tenant_id = ?", {unitId, tenantId});
        if (r.empty()) throw ApiError(400, {{"inventory_id", {Text{"invalid_pk", {std::to_string(unitId)}}}}});
        groupId = db::asInt(r.scalar());
        picked.push_back(unitId);
    } else {
        if (!groupId) throw ApiError(400, {{"group", {Text{"required", {}}}}});
        if (conn.query("SELECT 1 FROM inventory_groups WHERE id = ? AND tenant_id = ?", {groupId, tenantId}).empty())
            throw ApiError(400, {{"group", {Text{"invalid_pk", {std::to_string(groupId)}}}}});
        const auto exclude = ids(body.value("exclude_ids", Json::array()));
        const Json filter = body.value("filter", Json::object());
        std::vector<long long> candidates;
        for (auto& r : conn.query("SELECT i.id, i.extra FROM inventories i LEFT JOIN inventory_states s ON s.id = i.state_id "
                                  "WHERE i.tenant_id = ? AND i.group_id = ? AND NOT i.deleted AND NOT i.removed "
                                  "AND (s.id IS NULL OR NOT s.disable) ORDER BY i.id",
                                  {tenantId, groupId})
                           .rows) {
            long long id = db::asInt(r[0]);
            if (exclude.count(id) || !matches(Json::parse(db::asText(r[1]), nullptr, false), filter)) continue;
            candidates.push_back(id);
        }
        catalog::Bookings::Query q{tenantId, candidates, start, end, kBookingStatuses, orderId};
        std::set<long long> busy;
        for (const auto& b : catalog::Bookings::overlapping(conn, q)) busy.insert(b.inventoryId);
        for (long long id : candidates) {
            if (static_cast<long long>(picked.size()) >= count) break;
            if (!busy.count(id)) picked.push_back(id);
        }
    }
    auto cards = UnitCards::load(req, picked);
    Json lines = Json::array();
    for (long long id : picked)
        lines.push_back(proposedLine(orderId, groupId, cards[id], TariffChoice::pick(conn, tenantId, id, groupId, periodId),
                                     start, end));
    for (long long i = static_cast<long long>(picked.size()); i < count && !unitId; ++i)
        lines.push_back(proposedLine(orderId, groupId, nullptr, TariffChoice::pick(conn, tenantId, 0, groupId, periodId),
                                     start, end));
    return lines;
}

// The products of an order's lines.
Json orderGroups(Request& req) {
    requirePermission(req, "view_orderrequest");
    const auto* v = req.queryValue("request");
    long long orderId;
    if (!v || !parseInt(trim(*v), orderId)) throw ApiError(400, {{"request", {Text{"required", {}}}}});
    OrderHead::load(req, orderId);
    Json out = Json::array();
    for (auto& r : req.conn().query("SELECT g.id, g.name, g.unique_id, g.image, g.type, g.extra FROM inventory_groups g "
                                    "WHERE g.tenant_id = ? AND g.id IN (SELECT inventory_group_id FROM order_items "
                                    "WHERE order_id = ? AND tenant_id = ?) ORDER BY g.id",
                                    {req.caller.tenantId, orderId, req.caller.tenantId})
                       .rows) {
        auto extra = Json::parse(db::asText(r[5]), nullptr, false);
        out.push_back({{"id", db::asInt(r[0])},
                       {"name", r[1]},
                       {"unique_id", r[2]},
                       {"image", r[3].is_null() ? Json(nullptr) : Json(req.publicBase + db::asText(r[3]))},
                       {"type", db::asInt(r[4])},
                       {"extra", extra.is_object() ? extra : Json::object()}});
    }
    return out;
}

// New tariffs of order lines (by line id) for a time period; lines without
// a tariff of that period keep theirs and are left out.
Json periodChange(Request& req) {
    requirePermission(req, "view_orderrequest");
    Json body = req.jsonBody();
    const long long periodId = integer(body, "time_period");
    if (!periodId) throw ApiError(400, {{"time_period", {Text{"required", {}}}}});
    Json out = Json::array();
    for (long long lineId : ids(body.value("inventory_ids", Json::array()))) {
        auto r = req.conn().query("SELECT inventory_id, inventory_group_id FROM order_items WHERE id = ? AND tenant_id = ?",
                                  {lineId, req.caller.tenantId});
        if (r.empty()) continue;
        auto t = TariffChoice::pick(req.conn(), req.caller.tenantId, db::asInt(r.rows[0][0]), db::asInt(r.rows[0][1]), periodId);
        if (!t) continue;
        out.push_back({{"id", lineId}, {"tarif", t->id}, {"tarif_price", t->price}, {"tarif_duration", t->duration}});
    }
    return out;
}

}  // namespace

void registerOrderProposals(http::Router& router) {
    const std::string base = "/v1/crm/requests/";
    router.add("POST", base + "groups/", Access::Tenant, [](Request& req) { return Response::json(proposeGroup(req)); });
    router.add("GET", base + "groups/", Access::Tenant, [](Request& req) { return Response::json(orderGroups(req)); });
    // Sets are not kept by the catalogue yet: an order has none and none can be proposed.
    router.add("GET", base + "sets/", Access::Tenant, [](Request& req) {
        requirePermission(req, "view_orderrequest");
        return Response::json(Json::array());
    });
    router.add("POST", base + "period/", Access::Tenant, [](Request& req) { return Response::json(periodChange(req)); });
}

}  // namespace tovu::orders
