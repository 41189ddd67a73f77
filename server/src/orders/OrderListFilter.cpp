/*
 * Turns an order list request into SQL conditions. The constructor takes every `extra__<name>`
 * parameter out of the request's query and keeps it as a custom field filter, so it must run
 * before anything builds a list query from that request. `applyTo` returns a copy of a
 * declaration, with its own search turned off and a conditions callback that adds the rules for
 * deleted orders, dates, units, delivery, search words and custom fields. `where` joins the
 * tenant, those conditions and the generic list query's conditions into one WHERE clause, with
 * parameters in placeholder order.
 */
#include "orders/OrderListFilter.h"

#include <set>

#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "orders/TenantSettings.h"
#include "resources/ListQuery.h"

namespace tovu::orders {

using http::ApiError;
using http::Request;
using http::Text;
using Json = nlohmann::json;

namespace {

// The names of the tenant's custom order fields: only these reach the SQL, and only as parameters.
std::set<std::string> orderFieldNames(const Request& req) {
    // Names are taken from the tenant's `custom_fields.order` array, only from objects with a
    // string "name". Missing or malformed settings give an empty set, so every custom filter is
    // then refused.
    std::set<std::string> out;
    const Json settings = tenantSettings(req.conn(), req.caller.tenantId);
    const Json* defs = settings.contains("custom_fields") && settings["custom_fields"].is_object() &&
                               settings["custom_fields"].contains("order")
                           ? &settings["custom_fields"]["order"]
                           : nullptr;
    if (defs && defs->is_array())
        for (const auto& def : *defs)
            if (def.is_object() && def.contains("name") && def["name"].is_string()) out.insert(def["name"].get<std::string>());
    return out;
}

void addConditions(const Request& req, const std::vector<std::pair<std::string, std::string>>& customFields,
                   resources::ExtraConditions& c) {
    // Deleted orders are left out unless the query carries a `deleted` key, whatever its value.
    if (!req.hasQuery("deleted")) {
        c.where.push_back("t.deleted = ?");
        c.params.push_back(false);
    }
    const int zone = serviceZoneOffset();
    // A missing or blank day adds no condition, and a day that does not parse is a 400. `add`
    // shifts to the next day's start, which lets `end_at` include its whole day when used with
    // `<`.
    auto day = [&](const char* key, int add) -> std::optional<std::string> {
        const auto* v = req.queryValue(key);
        if (!v || trim(*v).empty()) return std::nullopt;
        auto m = dayStart(trim(*v), zone, add);
        if (!m) throw ApiError(400, {{key, {Text{"invalid_date", {}}}}});
        return m;
    };
    // Orders whose planned period meets the chosen days.
    if (auto from = day("start_at", 0)) {
        // These two conditions are an overlap test, in which a null end of the order counts as
        // open.
        c.where.push_back("(t.rent_end IS NULL OR t.rent_end >= ?)");
        c.params.push_back(*from);
    }
    if (auto to = day("end_at", 1)) {
        c.where.push_back("(t.rent_start IS NULL OR t.rent_start < ?)");
        c.params.push_back(*to);
    }
    if (const auto* unit = req.queryValue("inventory"); unit && !trim(*unit).empty()) {
        long long id;
        if (!parseInt(trim(*unit), id)) throw ApiError(400, {{"inventory", {Text{"invalid_integer", {}}}}});
        c.where.push_back("EXISTS (SELECT 1 FROM order_items i WHERE i.order_id = t.id AND i.inventory_id = ?)");
        c.params.push_back(id);
    }
    // No delivery jobs are kept yet, so no order has one.
    if (const auto* d = req.queryValue("has_delivery"); d && !trim(*d).empty()) {
        const std::string v = toLowerUtf8(trim(*d));
        // The comparison ignores case. "1" or "true" matches no order, and "0" or "false" adds
        // nothing.
        if (v == "1" || v == "true") c.where.push_back("1 = 0");
        else if (v != "0" && v != "false")
            throw ApiError(400, {{"has_delivery", {Text{"invalid_filter_value", {"has_delivery"}}}}});
    }
    if (const auto* search = req.queryValue("search")) {
        // Every word must match. A word matches when it is contained in the rental number, or,
        // when it is an integer, equals the order id. For example, "12 ab" gives (contains 12 OR
        // id = 12) AND (contains ab).
        for (const auto& term : resources::searchWords(*search)) {
            std::string any = resources::containsClause("COALESCE(t.unique_id, '')", req.conn().dialect());
            c.params.push_back(resources::containsPattern(term));
            long long id;
            if (parseInt(trim(term), id)) {
                any += " OR t.id = ?";
                c.params.push_back(id);
            }
            c.where.push_back("(" + any + ")");
        }
    }
    // Without custom filters, the tenant settings are not read at all.
    if (customFields.empty()) return;
    const auto known = orderFieldNames(req);
    const bool pg = req.conn().dialect() == db::Dialect::Postgres;
    for (const auto& [name, value] : customFields) {
        // An unknown name is refused even when its value is empty.
        if (!known.count(name))
            throw ApiError(400, Text{"unknown_filter", {"extra__" + name}}, "invalid_filter").with("field", "extra__" + name);
        if (value.empty()) continue;  // an empty filter means "any"
        // The stored value as text on both databases (true/false, numbers as written, strings as they are).
        if (pg) {
            // `->>` yields the field as text, with the key passed as a parameter.
            c.where.push_back("(t.extra::json ->> CAST(? AS TEXT)) = ?");
            c.params.push_back(name);
        } else {
            // The key is compared as it is, whatever characters it holds.
            c.where.push_back("(SELECT CASE e.type WHEN 'true' THEN 'true' WHEN 'false' THEN 'false' "
                              "ELSE CAST(e.value AS TEXT) END FROM json_each(t.extra) e WHERE e.key = ?) = ?");
            c.params.push_back(name);
        }
        c.params.push_back(value);
    }
}

}  // namespace

const std::vector<std::string>& OrderListFilter::extraParams() {
    static const std::vector<std::string> p = {"grant", "start_at", "end_at", "inventory", "has_delivery"};
    return p;
}

OrderListFilter::OrderListFilter(Request& req) {
    auto& q = req.query;
    for (auto it = q.begin(); it != q.end();) {
        // The size check leaves a bare `extra__` key in the query.
        if (startsWith(it->first, "extra__") && it->first.size() > 7) {
            customFields_.emplace_back(it->first.substr(7), it->second);
            it = q.erase(it);
        } else {
            ++it;
        }
    }
}

resources::ResourceDecl OrderListFilter::applyTo(const resources::ResourceDecl& decl) const {
    auto s = decl;
    s.extraParams = extraParams();
    // Cleared so the generic search does not also apply on top of the search words handled in
    // `addConditions`.
    s.search.clear();  // handled here (number, rental number)
    // Copied into the callback so that it outlives this filter.
    auto custom = customFields_;
    s.conditions = [custom](const Request& req, resources::ExtraConditions& c) { addConditions(req, custom, c); };
    return s;
}

// The tenant condition always comes first, so the clause is never empty. The filter's own
// conditions follow, then those of the generic list query. Parameters are appended in the same
// order as their placeholders.
OrderListFilter::Where OrderListFilter::where(const Request& req, const resources::ResourceDecl& decl) const {
    auto s = applyTo(decl);
    auto q = resources::ListQuery::build(req, s, req.conn().dialect());
    resources::ExtraConditions extra;
    extra.where.push_back("t.tenant_id = ?");
    extra.params.push_back(req.caller.tenantId);
    s.conditions(req, extra);
    Where w;
    extra.where.insert(extra.where.end(), q.where.begin(), q.where.end());
    extra.params.insert(extra.params.end(), q.params.begin(), q.params.end());
    for (const auto& cond : extra.where) w.sql += (w.sql.empty() ? " WHERE " : " AND ") + cond;
    w.params = std::move(extra.params);
    return w;
}

}  // namespace tovu::orders
