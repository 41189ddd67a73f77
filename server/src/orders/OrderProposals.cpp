/*
 * Builds unsaved order-line proposals for the order editor and answers lookups about an order's
 * sets and products. proposeGroup offers lines of one product using free units that match a
 * custom-field filter. proposeSet expands a set into lines per instance, takes units for each main
 * item or its replacements, and prices them through SetRepricing. periodChange returns the tariff
 * each saved line would get for another time period. Every handler requires view_orderrequest, the
 * queries here filter by the caller's tenant, and nothing is written to the database.
 */
#include "orders/OrderProposals.h"

#include <sodium.h>

#include <algorithm>
#include <map>
#include <set>

#include "catalog/PeriodAvailability.h"
#include "catalog/SetResource.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/TariffChoice.h"
#include "orders/UnitCards.h"
#include "pricing/Decimal.h"
#include "pricing/SetRepricing.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;

namespace {

// Caps the lines of one proposal: proposeGroup clamps its count to this, and proposeSet refuses
// requests whose instances times lines per instance exceed it.
constexpr long long kMaxProposed = 500;

// Accepts a JSON integer, or an integer string after trimming (" 42 " gives 42). An absent or null
// key gives the fallback; anything else, such as 4.5 or "x", is a 400 naming the key.
long long integer(const Json& body, const char* key, long long fallback = 0) {
    if (!body.contains(key) || body[key].is_null()) return fallback;
    const Json& v = body[key];
    long long n;
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string() && parseInt(trim(v.get<std::string>()), n)) return n;
    throw ApiError(400, {{key, {Text{"invalid_integer", {}}}}});
}

// Accepts an array, or a comma-separated string: "3, x,7" gives {3, 7}. Entries that do not parse
// are dropped silently, any other type gives an empty set, and duplicates collapse.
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
    // An absent, null or empty value gives the fallback. A non-string or unparsable value is a
    // 400. Otherwise the value is returned in canonical form under the service zone offset.
    if (!body.contains(key) || body[key].is_null() || body[key] == "") return fallback;
    auto m = body[key].is_string() ? canonicalMoment(body[key].get<std::string>(), serviceZoneOffset()) : std::nullopt;
    if (!m) throw ApiError(400, {{key, {Text{"invalid_datetime", {}}}}});
    return *m;
}

// A unit matches a filter when each named custom field holds the asked value.
bool matches(const Json& extra, const Json& filter) {
    if (!filter.is_object()) return true;
    for (auto& [k, v] : filter.items()) {
        // Null or empty filter values are ignored. Any other value needs the field present and
        // equal, and strings compare case-insensitively: filter {"color": "Red"} matches extra
        // {"color": "red"}.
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
    // A zero order id gives a null `request`. Without a tariff the line is priced "0.00" over a
    // one-day duration.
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

// The units of a product that fit the filter and are free in the period (no other order holds them,
// none is out of rental), in the order they are offered.
std::vector<long long> freeUnits(const Request& req, long long groupId, const Json& filter, const std::string& start,
                                 const std::string& end, long long orderId) {
    catalog::PeriodAvailability::Ask ask;
    ask.start = start;
    ask.end = end;
    ask.exceptOrder = orderId;
    // The tenant and group values come first because their placeholders come first in the SQL.
    // params is handed to freeCondition along with them, so the condition's own placeholders get
    // values in the same order.
    std::vector<Json> params{req.caller.tenantId, groupId};
    const std::string free = catalog::PeriodAvailability::freeCondition(req, "i", ask, params);
    std::vector<long long> out;
    for (auto& r : req.conn().query("SELECT i.id, i.extra FROM inventories i WHERE i.tenant_id = ? AND i.group_id = ? "
                                    "AND NOT i.removed AND " + free + " ORDER BY i.id",
                                    params)
                       .rows)
        if (matches(Json::parse(db::asText(r[1]), nullptr, false), filter)) out.push_back(db::asInt(r[0]));
    return out;
}

// The period of a proposal: the body's, else the order's, else a day from now.
std::pair<std::string, std::string> proposalPeriod(Request& req, const Json& body, long long orderId) {
    // Defaults: now, and now plus 86400 seconds (one day).
    std::string start = nowIso(), end = isoFromSeconds(nowSeconds() + 86400);
    if (orderId) {
        auto head = OrderHead::load(req, orderId);
        // An order's empty rent dates leave the defaults in place.
        if (!head.rentStart.empty()) start = head.rentStart;
        if (!head.rentEnd.empty()) end = head.rentEnd;
    }
    start = moment(body, "start_at", start);
    end = moment(body, "end_at", end);
    // An end equal to the start is accepted; only an end sorting before the start is refused.
    if (end < start) throw ApiError(400, {{"end_at", {Text{"end_before_start", {}}}}});
    return {start, end};
}

// `count` lines of a product: free units that fit the filter (the chosen unit
// when one is named), then lines without a unit for the rest.
Json proposeGroup(Request& req) {
    requirePermission(req, "view_orderrequest");
    Json body = req.jsonBody();
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    // Zero means no order: the period comes from the body or from now, and the lines carry a null
    // `request`.
    const long long orderId = integer(body, "request");
    const auto [start, end] = proposalPeriod(req, body, orderId);
    const long long unitId = integer(body, "inventory_id");
    long long groupId = integer(body, "group");
    // Example: a count of 0 or -5 becomes 1, and 10000 becomes 500.
    const long long count = std::clamp<long long>(integer(body, "count", 1), 1, kMaxProposed);
    const long long periodId = integer(body, "time_period");

    std::vector<long long> picked;
    // A named unit overrides `group`: the product is taken from the unit, exactly one line is
    // made, and the free check, filter and exclusions are skipped.
    if (unitId) {
        auto r = conn.query("SELECT group_id FROM inventories WHERE id = ? AND tenant_id = ?", {unitId, tenantId});
        if (r.empty()) throw ApiError(400, {{"inventory_id", {Text{"invalid_pk", {std::to_string(unitId)}}}}});
        groupId = db::asInt(r.scalar());
        picked.push_back(unitId);
    } else {
        if (!groupId) throw ApiError(400, {{"group", {Text{"required", {}}}}});
        if (conn.query("SELECT 1 FROM inventory_groups WHERE id = ? AND tenant_id = ?", {groupId, tenantId}).empty())
            throw ApiError(400, {{"group", {Text{"invalid_pk", {std::to_string(groupId)}}}}});
        // Free units are taken in id order, skipping excluded ids, until `count` units are picked.
        const auto exclude = ids(body.value("exclude_ids", Json::array()));
        for (long long id : freeUnits(req, groupId, body.value("filter", Json::object()), start, end, orderId)) {
            if (static_cast<long long>(picked.size()) >= count) break;
            if (!exclude.count(id)) picked.push_back(id);
        }
    }
    auto cards = UnitCards::load(req, picked);
    Json lines = Json::array();
    for (long long id : picked)
        lines.push_back(proposedLine(orderId, groupId, cards[id], TariffChoice::pick(conn, tenantId, id, groupId, periodId),
                                     start, end));
    // Example: count 3 with two free units gives two lines with units, then one with a null
    // inventory priced by a tariff picked for unit 0. With a named unit, no such padding lines are
    // added.
    for (long long i = static_cast<long long>(picked.size()); i < count && !unitId; ++i)
        lines.push_back(proposedLine(orderId, groupId, nullptr, TariffChoice::pick(conn, tenantId, 0, groupId, periodId),
                                     start, end));
    return lines;
}

// A set instance's key on its lines: letters only, so the editor never takes it for a saved line's id.
std::string setGroupKey() {
    // Each letter is randombytes_uniform(26), an unbiased value from 0 to 25 mapped onto a to z;
    // the key is not checked against other keys.
    std::string key(8, 'a');
    for (char& c : key) c = static_cast<char>('a' + randombytes_uniform(26));
    return key;
}

// A set item: its product, how many units it needs per instance, and, when `alternative` is set,
// the id of the main item it can replace.
struct SetItem {
    long long id = 0, group = 0, count = 1;
    std::optional<long long> alternative;
};

// Lines for `filters` (a count of set instances each, with a unit filter) of a
// set: per instance a fresh set group and, for every main item, `count` lines
// with a free unit of its product or, failing that, of a replacement's. Each
// line carries its main item's price cell of the set tariff for `time_period`
// (else the set's first), scaled for a fixed-total set. Nothing is saved.
Json proposeSet(Request& req) {
    requirePermission(req, "view_orderrequest");
    Json body = req.jsonBody();
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    const long long orderId = integer(body, "request");
    const long long setId = integer(body, "set");
    // The `static` flag is read here for fixed-total repricing; a removed set, or one of another
    // tenant, is a 404.
    auto set = conn.query("SELECT static FROM inventory_sets WHERE id = ? AND tenant_id = ? AND NOT removed", {setId, tenantId});
    if (set.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    const auto [start, end] = proposalPeriod(req, body, orderId);
    const long long periodId = integer(body, "time_period");

    Json tariff = nullptr;
    long long seconds = 0;
    for (auto& r : conn.query("SELECT p.id, p.time_period_id, tp.seconds FROM inventory_set_prices p "
                              "LEFT JOIN time_periods tp ON tp.id = p.time_period_id "
                              "WHERE p.set_id = ? AND p.tenant_id = ? ORDER BY p.id",
                              {setId, tenantId})
                       .rows) {
        // The first price row by id is kept unless a row of the requested period appears, which
        // replaces it and ends the scan. Example: rows 5 (period 2) and 9 (period 3) give 9 for
        // period 3 and 5 for period 7. A missing period length counts as 0 seconds.
        bool ofPeriod = !r[1].is_null() && db::asInt(r[1]) == periodId;
        if (tariff.is_null() || ofPeriod) {
            tariff = r[0];
            seconds = r[2].is_null() ? 0 : db::asInt(r[2]);
        }
        if (ofPeriod) break;
    }
    std::vector<SetItem> items;
    for (auto& r : conn.query("SELECT id, group_id, count, alternative_id FROM inventory_set_items "
                              "WHERE set_id = ? AND tenant_id = ? ORDER BY id",
                              {setId, tenantId})
                       .rows)
        items.push_back({db::asInt(r[0]), db::asInt(r[1]), db::asInt(r[2]),
                         r[3].is_null() ? std::nullopt : std::optional<long long>(db::asInt(r[3]))});
    // Holds the chosen price row's cells: set item id to tariff cell id and price. An item without
    // a cell is priced at a default Decimal, and its lines get a null `tarif`.
    std::map<long long, std::pair<Json, pricing::Decimal>> cells;  // item -> cell id, price
    if (!tariff.is_null())
        for (auto& r : conn.query("SELECT inventory_set_id, id, price FROM tariffs WHERE inventory_set_price_id = ? "
                                  "AND tenant_id = ? ORDER BY id",
                                  {tariff, tenantId})
                           .rows)
            cells[db::asInt(r[0])] = {r[1], pricing::Decimal::parse(db::asText(r[2])).value_or(pricing::Decimal())};

    pricing::SetRepricing repricing;
    repricing.fixedTotal = db::asBool(set.scalar());
    repricing.periodSeconds = seconds;
    long long linesPerSet = 0;
    for (const auto& item : items) {
        auto cell = cells.find(item.id);
        pricing::Decimal price = cell == cells.end() ? pricing::Decimal() : cell->second.second;
        repricing.members.push_back({item.id, price, item.alternative});
        // Replacement items join repricing as members but add nothing to the set price or to the
        // lines per instance.
        if (item.alternative) continue;
        // Example: item A (2 units at 10.00) and item B (1 unit at 5.00) give a set price of 25.00
        // and 3 lines per set.
        repricing.setPrice += price.times(item.count);
        linesPerSet += item.count;
    }

    Json filters = body.value("filters", Json::array());
    // Missing or empty filters mean one instance with no filter.
    if (!filters.is_array() || filters.empty()) filters = Json::array({{{"count", 1}, {"filter", Json::object()}}});
    long long sets = 0;
    for (const auto& f : filters) {
        if (!f.is_object()) throw ApiError(400, {{"filters", {Text{"invalid_object", {}}}}});
        // A non-object entry is a 400; a negative count counts as zero instances.
        sets += std::max(0LL, integer(f, "count", 1));
    }
    // Example: 200 instances of a 3-line set make 600 lines, more than 500, so the request is
    // refused before any units are looked up.
    if (sets * linesPerSet > kMaxProposed)
        throw ApiError(400, {{"filters", {Text{"too_many_items", {std::to_string(kMaxProposed)}}}}});

    // Starts with the excluded ids and grows with each unit taken, so no unit is offered twice
    // across instances or items.
    std::set<long long> used = ids(body.value("exclude_ids", Json::array()));
    std::map<std::pair<long long, std::string>, std::vector<long long>> freeByGroup;
    auto takeUnit = [&](long long group, const Json& filter) -> long long {
        // Free units are cached per product and per filter text, so each pair is queried once per
        // request.
        auto key = std::make_pair(group, filter.dump());
        auto it = freeByGroup.find(key);
        if (it == freeByGroup.end()) it = freeByGroup.emplace(key, freeUnits(req, group, filter, start, end, orderId)).first;
        for (long long id : it->second)
            if (used.insert(id).second) return id;
        return 0;
    };
    // The period's length as a duration, or one day when the period has no seconds.
    const std::string duration = TariffChoice::durationText(seconds > 0 ? seconds : 86400);
    Json lines = Json::array();
    std::vector<long long> units;
    for (const auto& f : filters) {
        const Json filter = f.value("filter", Json::object());
        for (long long n = integer(f, "count", 1); n > 0; --n) {
            // A fresh key per instance, shared by all of that instance's lines.
            const std::string group = setGroupKey();
            for (const auto& main : items) {
                if (main.alternative) continue;
                for (long long k = 0; k < main.count; ++k) {
                    const SetItem* member = &main;
                    long long unit = takeUnit(main.group, filter);
                    // Replacements of this main item are tried in item order only while no unit is
                    // found; the first that yields a unit becomes the line's member and product.
                    for (const auto& other : items) {
                        if (unit || other.alternative != main.id) continue;
                        if ((unit = takeUnit(other.group, filter))) member = &other;
                    }
                    auto cell = cells.find(main.id);
                    // A line without a unit gets a null inventory. `tarif` always comes from the
                    // main item's cell, even when a replacement's unit was taken; the price is
                    // filled in after repricing.
                    Json line = proposedLine(orderId, member->group, unit ? Json(unit) : Json(nullptr), std::nullopt, start, end);
                    line["set"] = setId;
                    line["set_group"] = group;
                    line["tarif"] = cell == cells.end() ? Json(nullptr) : cell->second.first;
                    line["tarif_duration"] = duration;
                    // The line's index, as text, keys its price in the repricing result.
                    repricing.lines.push_back({std::to_string(lines.size()), member->id});
                    lines.push_back(line);
                    if (unit) units.push_back(unit);
                }
            }
        }
    }
    // Prices are computed once all lines exist, since a fixed-total set spreads its price over
    // every line.
    auto prices = repricing.reprice();
    auto cards = UnitCards::load(req, units);
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i]["tarif_price"] = prices[std::to_string(i)].tarifPrice.toString();
        // Unit ids are swapped for their cards, loaded in one batch.
        if (lines[i]["inventory"].is_number_integer()) lines[i]["inventory"] = cards[lines[i]["inventory"].get<long long>()];
    }
    return lines;
}

// The caller's order named by the query's `request`.
long long queriedOrder(Request& req) {
    requirePermission(req, "view_orderrequest");
    const auto* v = req.queryValue("request");
    long long orderId;
    // A missing or non-integer `request` query value is a 400 marked as required.
    if (!v || !parseInt(trim(*v), orderId)) throw ApiError(400, {{"request", {Text{"required", {}}}}});
    // The loaded head is discarded; only orderId is returned.
    OrderHead::load(req, orderId);
    return orderId;
}

// The sets that have lines on an order, as the set list shows them.
Json orderSets(Request& req) {
    const long long orderId = queriedOrder(req);
    Json out = Json::array();
    for (auto& r : req.conn().query("SELECT DISTINCT set_id FROM order_items WHERE order_id = ? AND tenant_id = ? "
                                    "AND set_id IS NOT NULL ORDER BY set_id",
                                    {orderId, req.caller.tenantId})
                       .rows)
        out.push_back(catalog::SetResource::record(req, db::asInt(r[0])));
    return out;
}

// The products of an order's lines.
Json orderGroups(Request& req) {
    const long long orderId = queriedOrder(req);
    Json out = Json::array();
    for (auto& r : req.conn().query("SELECT g.id, g.name, g.unique_id, g.image, g.type, g.extra FROM inventory_groups g "
                                    "WHERE g.tenant_id = ? AND g.id IN (SELECT inventory_group_id FROM order_items "
                                    "WHERE order_id = ? AND tenant_id = ?) ORDER BY g.id",
                                    {req.caller.tenantId, orderId, req.caller.tenantId})
                       .rows) {
        // Extras are parsed without throwing; anything but an object is sent as {}.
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
    // Line ids come as an array or a comma string; std::set handles them in ascending order, once
    // each.
    for (long long lineId : ids(body.value("inventory_ids", Json::array()))) {
        auto r = req.conn().query("SELECT inventory_id, inventory_group_id FROM order_items WHERE id = ? AND tenant_id = ?",
                                  {lineId, req.caller.tenantId});
        // A line id not found for this tenant is skipped without an error.
        if (r.empty()) continue;
        auto t = TariffChoice::pick(req.conn(), req.caller.tenantId, db::asInt(r.rows[0][0]), db::asInt(r.rows[0][1]), periodId);
        if (!t) continue;
        out.push_back({{"id", lineId}, {"tarif", t->id}, {"tarif_price", t->price}, {"tarif_duration", t->duration}});
    }
    return out;
}

}  // namespace

// All five routes under /v1/crm/requests/ need a tenant caller. The POST routes build proposals
// and new tariffs, and the GET routes list an order's products and sets.
void registerOrderProposals(http::Router& router) {
    const std::string base = "/v1/crm/requests/";
    router.add("POST", base + "groups/", Access::Tenant, [](Request& req) { return Response::json(proposeGroup(req)); });
    router.add("GET", base + "groups/", Access::Tenant, [](Request& req) { return Response::json(orderGroups(req)); });
    router.add("POST", base + "sets/", Access::Tenant, [](Request& req) { return Response::json(proposeSet(req)); });
    router.add("GET", base + "sets/", Access::Tenant, [](Request& req) { return Response::json(orderSets(req)); });
    router.add("POST", base + "period/", Access::Tenant, [](Request& req) { return Response::json(periodChange(req)); });
}

}  // namespace tovu::orders
