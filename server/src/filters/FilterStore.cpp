/*
 * Keeps filters per user and per tenant as JSON objects in saved_filters, and folds them back into
 * a request's query parameters. save checks the key and every value with queryText before it
 * upserts, so each stored value has a query-string form. expandQuery rewrites req.query in place,
 * so it has to run before anything reads the query parameters.
 */
#include "filters/FilterStore.h"

#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "http/Request.h"

namespace tovu::filters {

using http::ApiError;
using http::Text;
using Json = nlohmann::json;

namespace {

constexpr size_t kMaxKeyLength = 100;
constexpr size_t kMaxFilterBytes = 256 * 1024;

// A stored value as it would travel in a query string.
std::optional<std::string> queryText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
    if (v.is_number()) return v.dump();
    // An array becomes comma-joined text, so ["a", 2, true] gives "a,2,true". A nested array, or a
    // null or object item, makes the whole value unrepresentable.
    if (v.is_array()) {
        std::string out;
        for (const auto& item : v) {
            auto text = queryText(item);
            if (!text || item.is_array()) return std::nullopt;
            out += (out.empty() ? "" : ",") + *text;
        }
        return out;
    }
    // Null and objects have no query form.
    return std::nullopt;
}

}  // namespace

ApiError FilterStore::notFound(const std::string& key) {
    return ApiError(400, {{"filter_key", {Text{"filter_not_found", {key}}}}});
}

Json FilterStore::save(http::Request& req, const Json& body) {
    http::FieldErrors errors;
    // Only a string key counts, and it is trimmed first, so "   " is reported as required.
    std::string key = body.contains("key") && body["key"].is_string() ? trim(body["key"].get<std::string>()) : "";
    if (key.empty()) errors.add("key", Text{"required", {}});
    else if (key.size() > kMaxKeyLength) errors.add("key", Text{"too_long", {std::to_string(kMaxKeyLength)}});
    // A missing filter is treated as an empty object.
    Json filter = body.contains("filter") ? body["filter"] : Json::object();
    if (!filter.is_object()) errors.add("filter", Text{"invalid_object", {}});
    else {
        // Every value is checked, so one 400 lists all bad names, not just the first.
        for (auto& [name, value] : filter.items())
            if (!queryText(value)) errors.add("filter", Text{"invalid_filter_value", {name}});
        // The size limit is measured on the serialized JSON, which is the same text that gets
        // stored.
        if (filter.dump().size() > kMaxFilterBytes) errors.add("filter", Text{"payload_too_large", {}});
    }
    errors.throwIfAny();
    // The conflict clause makes a second save under the same key replace the filter and its
    // timestamp instead of failing.
    req.conn().query(
        "INSERT INTO saved_filters (tenant_id, user_id, filter_key, filter_data, updated_at) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (tenant_id, user_id, filter_key) DO UPDATE SET filter_data = excluded.filter_data, "
        "updated_at = excluded.updated_at",
        {req.caller.tenantId, req.caller.userId, key, filter.dump(), nowIso()});
    return {{"key", key}, {"filter", filter}};
}

std::optional<Json> FilterStore::load(const http::Request& req, const std::string& key) {
    auto r = req.conn().query(
        "SELECT filter_data FROM saved_filters WHERE tenant_id = ? AND user_id = ? AND filter_key = ?",
        {req.caller.tenantId, req.caller.userId, key});
    if (r.empty()) return std::nullopt;
    // Parsing without exceptions means stored text that is not JSON, or is JSON but not an object,
    // comes back as an empty object.
    auto filter = Json::parse(db::asText(r.scalar()), nullptr, false);
    return filter.is_object() ? filter : Json::object();
}

void FilterStore::expandQuery(http::Request& req) {
    const auto* keyParam = req.queryValue("filter_key");
    if (!keyParam) return;
    std::string key = trim(*keyParam);
    std::vector<std::pair<std::string, std::string>> query;
    // All other parameters keep their order; filter_key itself is always dropped.
    for (auto& [k, v] : req.query)
        if (k != "filter_key") query.emplace_back(k, v);
    // A blank filter_key only removes the parameter; nothing is looked up.
    if (!key.empty()) {
        auto filter = load(req, key);
        if (!filter) throw notFound(key);
        for (auto& [name, value] : filter->items()) {
            // A stored parameter replaces one of the same name in the query.
            std::erase_if(query, [&](const auto& p) { return p.first == name; });
            // For example, a stored {"ids":[1,2]} with the query ids=9&page=2 ends as
            // page=2&ids=1,2.
            query.emplace_back(name, *queryText(value));
        }
    }
    req.query = std::move(query);
}

}  // namespace tovu::filters
