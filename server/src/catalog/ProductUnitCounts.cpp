/*
 * Counts each product's units for set lists: all units neither deleted nor removed, and of those
 * the ones in the free status, held by no booking in the asked period and not excluded. The
 * constructor reads and checks the query once. of() then runs one grouped query whose free test
 * reuses PeriodAvailability's conditions. The object keeps a reference to the request, so it must
 * not outlive it.
 */
#include "catalog/ProductUnitCounts.h"

#include "catalog/CatalogQuery.h"
#include "catalog/PeriodAvailability.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "http/Request.h"

namespace tovu::catalog {

using http::ApiError;
using http::Text;
using Json = nlohmann::json;

namespace {

constexpr int kFreeStatus = 0;

// A moment, or a day ("YYYY-MM-DD": its start, or for the end the start of the next day).
std::string momentParam(const http::Request& req, const std::string& name, bool end) {
    // Dereferenced without a check; callers reach this only after given() has seen a non-blank
    // value.
    std::string text = trim(*req.queryValue(name));
    int zone = serviceZoneOffset();
    // A bare day maps to its start in the service zone, and for the end to the next day's start,
    // so the half-open period covers the whole end day. Any other text must parse as a moment, or
    // the request fails with 400.
    std::optional<std::string> m = isValidDay(text) ? dayStart(text, zone, end ? 1 : 0) : canonicalMoment(text, zone);
    if (!m) throw ApiError(400, {{name, {Text{"invalid_filter_value", {name}}}}});
    return *m;
}

bool given(const http::Request& req, const std::string& name) {
    const auto* v = req.queryValue(name);
    return v && !trim(*v).empty();
}

}  // namespace

const std::vector<std::string>& ProductUnitCounts::params() {
    static const std::vector<std::string> names = {"rental_point", "start_at", "end_at", "exclude_ids"};
    return names;
}

ProductUnitCounts::ProductUnitCounts(const http::Request& req) : req_(req) {
    if (given(req, "rental_point")) points_ = CatalogQuery::idList(Json(*req.queryValue("rental_point")), "rental_point");
    if (given(req, "exclude_ids"))
        excluded_ = CatalogQuery::idList(Json(*req.queryValue("exclude_ids")), "exclude_ids");
    // The period counts only when both ends are given; with one end alone, the free test has no
    // booking check.
    if (given(req, "start_at") && given(req, "end_at")) {
        auto start = momentParam(req, "start_at", false), end = momentParam(req, "end_at", true);
        if (end < start) throw ApiError(400, {{"end_at", {Text{"end_before_start", {}}}}});
        period_.emplace(start, end);
    }
}

std::map<long long, ProductUnitCounts::Counts> ProductUnitCounts::of(const std::vector<long long>& groupIds) const {
    std::map<long long, Counts> out;
    for (long long id : groupIds) out[id] = {};
    if (groupIds.empty()) return out;
    // Free: status FREE, not excluded and, with a period, held by no booking in it.
    std::vector<Json> params;
    std::string free = "u.status = " + std::to_string(kFreeStatus);
    if (!excluded_.empty()) free += " AND " + PeriodAvailability::excludedCondition(req_, "u", excluded_, params);
    if (period_)
        free += " AND NOT " + PeriodAvailability::bookedCondition(req_, "u", period_->first, period_->second, 0, params);
    std::string sql = "SELECT u.group_id, COUNT(*), COALESCE(SUM(CASE WHEN " + free +
                      " THEN 1 ELSE 0 END), 0) FROM inventories u WHERE u.tenant_id = ? AND u.group_id IN (" +
                      CatalogQuery::marks(out.size()) + ") AND NOT u.deleted AND NOT u.removed";
    params.push_back(req_.caller.tenantId);
    // The ids come from the map's keys, so a repeated id in groupIds is sent once and matches
    // marks(out.size()).
    for (const auto& entry : out) params.push_back(entry.first);
    if (!points_.empty()) {
        sql += " AND u.rental_point_id IN (" + CatalogQuery::marks(points_.size()) + ")";
        params.insert(params.end(), points_.begin(), points_.end());
    }
    for (auto& r : req_.conn().query(sql + " GROUP BY u.group_id", params).rows)
        out[db::asInt(r[0])] = {.free = db::asInt(r[2]), .total = db::asInt(r[1])};
    return out;
}

}  // namespace tovu::catalog
