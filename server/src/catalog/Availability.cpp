/*
 * Serves two inventory endpoints inside the caller's tenant, both of which need view_inventory.
 * unavailable parses a period, lists the bookings that overlap it through Bookings::overlapping,
 * and adds each unit whose status or state takes it out of rental for the whole period. schedules
 * lists a page of units through the resource engine with a trimmed presentation and loads their
 * bookings in the period. It then loads the bookings' clients in one query and writes the response
 * text by hand, nesting each unit's bookings under it.
 */
#include "catalog/Availability.h"

#include <cstdio>
#include <map>
#include <set>

#include "catalog/Bookings.h"
#include "catalog/CatalogQuery.h"
#include "catalog/InventoryResource.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "filters/FilterStore.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

constexpr const char* kOutOfRentalStatuses = Bookings::kOutOfRentalStatuses;

struct Period {
    std::string start, end;  // canonical moments, [start, end)
};

// A moment or a day ("YYYY-MM-DD" counts from the start of that day); 400 naming the parameter.
std::optional<std::string> momentParam(const Request& req, const std::string& name, int addDays = 0) {
    const auto* v = req.queryValue(name);
    if (!v || trim(*v).empty()) return std::nullopt;
    std::string text = trim(*v);
    // A bare day becomes the start of that day in the service zone, moved by addDays. With addDays
    // 1 an end_at day therefore ends at the start of the next day, so the named day is included.
    auto m = isValidDay(text) ? dayStart(text, serviceZoneOffset(), addDays) : canonicalMoment(text, serviceZoneOffset());
    // The error is keyed by the parameter's own name.
    if (!m) throw ApiError(400, {{name, {Text{"invalid_datetime", {}}}}});
    return m;
}

// The schedule's days: start_at to end_at inclusive (swapped when reversed),
// else the current month; at most kMaxDays days.
Period schedulePeriod(const Request& req) {
    auto day = [&](const char* name) -> std::string {
        const auto* v = req.queryValue(name);
        if (!v || trim(*v).empty()) return {};
        if (!isValidDay(trim(*v))) throw ApiError(400, {{name, {Text{"invalid_date", {}}}}});
        return trim(*v);
    };
    std::string first = day("start_at"), last = day("end_at");
    const int zone = serviceZoneOffset();
    if (first.empty() || last.empty()) {
        // Today's date in the service zone: the offset is in minutes, hence the factor of 60, and
        // the first ten characters are the date.
        std::string today = isoFromSeconds(nowSeconds() + zone * 60LL).substr(0, 10);
        int y = std::stoi(today.substr(0, 4)), m = std::stoi(today.substr(5, 2));
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-01", y, m);
        first = buf;
        // The first of the next month, wrapping from month 12 to month 1 of the next year. The
        // default period runs from the first of this month up to, but not including, the first of
        // the next.
        std::snprintf(buf, sizeof buf, "%04d-%02d-01", m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1);
        return {*dayStart(first, zone), *dayStart(buf, zone)};
    }
    if (last < first) std::swap(first, last);
    // end is the start of the day after last, so last is included. When first equals last, the
    // period is exactly one day.
    Period p{*dayStart(first, zone), *dayStart(last, zone, 1)};
    std::string limit = *dayStart(first, zone, Availability::kMaxDays);
    // The period is cut to kMaxDays days from first, however far end_at reaches.
    if (p.end > limit) p.end = limit;
    return p;
}

std::optional<std::vector<long long>> unitsAsked(const Request& req) {
    const auto* ids = req.queryValue("id__in");
    if (!ids) return std::nullopt;
    // Without id__in every unit is meant (nullopt). A given list is capped at kMaxUnitsPerCheck
    // and then passed to ownIds with the NOT removed condition.
    auto list = CatalogQuery::idList(Json(*ids), "id__in");
    if (list.size() > Availability::kMaxUnitsPerCheck)
        throw ApiError(400, {{"id__in", {Text{"too_many_items", {std::to_string(Availability::kMaxUnitsPerCheck)}}}}});
    return CatalogQuery::ownIds(req, "inventories", list, "NOT removed");
}

Json unavailable(Request& req) {
    requirePermission(req, "view_inventory");
    filters::FilterStore::expandQuery(req);
    auto start = momentParam(req, "start_at");
    // end_at given as a day covers the whole of that day.
    auto end = momentParam(req, "end_at", 1);
    http::FieldErrors errors;
    if (!start) errors.add("start_at", Text{"required", {}});
    if (!end) errors.add("end_at", Text{"required", {}});
    long long order = 0;
    // request is optional. Its order is left out of the overlaps through exceptOrder, and 0 when
    // absent.
    if (const auto* r = req.queryValue("request"); r && !trim(*r).empty() && !parseInt(trim(*r), order))
        errors.add("request", Text{"invalid_integer", {}});
    // Missing start_at and end_at are reported together before the order of the two is checked.
    errors.throwIfAny();
    // An end at or before the start is reported on end_at.
    if (*end <= *start) throw ApiError::field("end_at", Text{"invalid_datetime", {}});

    Bookings::Query q;
    q.tenantId = req.caller.tenantId;
    q.units = unitsAsked(req);
    q.start = *start;
    q.end = *end;
    q.exceptOrder = order;
    Json out = Json::array();
    for (const auto& b : Bookings::overlapping(req.conn(), q))
        out.push_back({{"inventory", b.inventoryId},
                       {"request_id", b.orderId},
                       {"request_status", b.status},
                       {"start_at", b.startAt},
                       {"end_at", b.endAt}});

    // Units whose condition or status takes them out of rental are busy for the whole period.
    std::string sql = "SELECT u.id FROM inventories u LEFT JOIN inventory_states s ON s.id = u.state_id "
                      "WHERE u.tenant_id = ? AND NOT u.removed AND (u.deleted OR u.status IN " +
                      std::string(kOutOfRentalStatuses) + " OR (s.disable IS NOT NULL AND s.disable))";
    // These rows span the whole period with null request fields and follow the bookings, so a unit
    // can appear both as booked and as out of rental.
    std::vector<Json> params{req.caller.tenantId};
    if (q.units) {
        // An empty unit list would make an empty IN (), so only the bookings are returned.
        if (q.units->empty()) return out;
        sql += " AND u.id IN (" + CatalogQuery::marks(q.units->size()) + ")";
        for (long long id : *q.units) params.push_back(id);
    }
    for (auto& r : req.conn().query(sql + " ORDER BY u.id", params).rows)
        out.push_back({{"inventory", r[0]}, {"request_id", nullptr}, {"request_status", nullptr},
                       {"start_at", q.start}, {"end_at", q.end}});
    return out;
}

// The clients of the bookings as JSON text ({id, name, phone}), in one query.
std::map<long long, std::string> clientCards(const Request& req, const std::vector<Booking>& bookings) {
    std::set<long long> ids;
    for (const auto& b : bookings)
        if (!b.clientId.is_null()) ids.insert(db::asInt(b.clientId));
    std::map<long long, std::string> out;
    if (ids.empty()) return out;
    // The ids are integers read from our own rows, so they are listed in the SQL text.
    std::string list;
    // The ids come from a std::set, so they are sorted and unique.
    for (long long id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    for (auto& r : req.conn().query("SELECT id, name, phone FROM clients WHERE tenant_id = ? AND id IN (" + list + ")",
                                    {req.caller.tenantId}).rows)
        out[db::asInt(r[0])] = Json{{"id", db::asInt(r[0])}, {"name", r[1]}, {"phone", r[2]}}.dump(
            -1, ' ', false, Json::error_handler_t::replace);
    return out;
}

// One booking as JSON text: the schedule answers thousands of them, and
// writing them straight is far cheaper than building objects first.
void appendBooking(std::string& out, const Booking& b, const std::map<long long, std::string>& clients) {
    char total[64];
    // The discounted price text is read as a number and printed with two decimals. Empty or
    // non-numeric text gives "0.00".
    std::snprintf(total, sizeof total, "%.2f", std::strtod(db::asText(b.priceDiscount).c_str(), nullptr));
    std::string client = "null";
    if (!b.clientId.is_null()) {
        auto it = clients.find(db::asInt(b.clientId));
        // A client missing from the map still appears, with its id and a null name and phone.
        client = it != clients.end() ? it->second
                                     : "{\"id\":" + b.clientId.dump() + ",\"name\":null,\"phone\":null}";
    }
    // startAt is wrapped in Json so that dump quotes and escapes it. deposits is always an empty
    // list.
    out += "{\"id\":" + std::to_string(b.itemId) + ",\"request_id\":" + std::to_string(b.orderId) +
           ",\"request_status\":" + std::to_string(b.status) + ",\"client\":" + client +
           ",\"rent_start\":" + Json(b.startAt).dump() + ",\"rent_end\":" + b.plannedEndAt.dump() +
           ",\"fact_end_at\":" + b.factEndAt.dump() + ",\"request_autorenewal\":" +
           (db::asBool(b.autorenewal) ? "true" : "false") + ",\"rent_price_discount\":\"" + total +
           "\",\"deposits\":[]}";
}

Response schedules(Request& req, const resources::ResourceEngine& engine) {
    requirePermission(req, "view_inventory");
    Period period = schedulePeriod(req);
    // The period parameters are removed so that the unit listing below does not see them.
    std::erase_if(req.query, [](const auto& p) { return p.first == "start_at" || p.first == "end_at"; });
    // The rows carry only what the schedule draws.
    static const resources::ResourceDecl rows = [] {
        resources::ResourceDecl s = InventoryResource::decl();
        s.present = [](const Request&, Json& rec) {
            Json car = rec["car"].is_object() ? Json{{"number", rec["car"].value("number", Json())}} : Json(nullptr);
            rec = {{"id", rec["id"]},       {"name", rec["name"]},   {"unique_id", rec["unique_id"]},
                   {"car", car},            {"state", rec["state"]}, {"image", rec["image"]},
                   {"group", rec["group"]}, {"status", rec["status"]}};
        };
        s.presentAll = nullptr;
        return s;
    }();
    auto scoped = CatalogQuery::forList(req, rows);
    Json page = engine.list(req, scoped);
    std::vector<long long> ids;
    // The page's unit ids limit the bookings to the units being shown.
    for (auto& u : page["results"]) ids.push_back(u["id"].get<long long>());
    Bookings::Query q;
    q.tenantId = req.caller.tenantId;
    q.units = ids;
    q.start = period.start;
    q.end = period.end;
    q.statuses = "(0, 1, 2, 3, 4, 5, 6)";
    auto bookings = Bookings::overlapping(req.conn(), q);
    const auto clients = clientCards(req, bookings);
    std::map<long long, std::string> byUnit;
    for (const auto& b : bookings) {
        // The first access to a unit creates empty text, so commas fall only between bookings.
        std::string& text = byUnit[b.inventoryId];
        if (!text.empty()) text += ',';
        appendBooking(text, b, clients);
    }
    const auto dump = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
    Response r;
    // The size is estimated ahead of time so the body is not reallocated as it grows.
    r.body.reserve(1024 + ids.size() * 256 + bookings.size() * 320);
    r.body += "{\"count\":" + dump(page["count"]) + ",\"next\":" + dump(page["next"]) + ",\"start_at\":" +
              dump(period.start) + ",\"end_at\":" + dump(period.end) + ",\"results\":[";
    bool first = true;
    for (auto& u : page["results"]) {
        std::string unit = dump(u);
        unit.pop_back();  // the closing brace: the unit's bookings follow
        // A unit with no bookings has empty text here, which gives "schedules":[].
        r.body += (first ? "" : ",") + unit + ",\"schedules\":[" + byUnit[u["id"].get<long long>()] + "]}";
        first = false;
    }
    r.body += "]}";
    return r;
}

}  // namespace

void Availability::mount(http::Router& router, const resources::ResourceEngine& engine) {
    // Both routes need a tenant. engine is captured by reference, so it must outlive the router.
    router.add("GET", "/v1/crm/inventories/unavailables/", Access::Tenant,
               [](Request& req) { return Response::json(unavailable(req)); });
    router.add("GET", "/v1/crm/inventories/schedules/", Access::Tenant,
               [&engine](Request& req) { return schedules(req, engine); });
}

}  // namespace tovu::catalog
