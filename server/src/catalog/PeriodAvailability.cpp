/*
 * Turns the start_at, end_at and exclude_ids query values into a period ask, and then into SQL
 * conditions that keep only units free for that period. fromQuery validates the values.
 * freeCondition combines a unit's own state with bookedCondition, which tests for an overlapping
 * order line, and with excludedCondition; freeCounts applies it per product. Each condition
 * appends its bind values to the caller's parameter vector in the order its placeholders appear,
 * so it must be called where its text is placed in the SQL.
 */
#include "catalog/PeriodAvailability.h"

#include "catalog/Bookings.h"
#include "catalog/CatalogQuery.h"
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

// A blank value counts as absent.
const std::string* given(const http::Request& req, const std::string& name) {
    const auto* v = req.queryValue(name);
    return v && !trim(*v).empty() ? v : nullptr;
}

// A moment, or a day ("YYYY-MM-DD": its start, or for the end the start of the next day).
std::string moment(const std::string& name, const std::string& value, bool end) {
    const std::string text = trim(value);
    const int zone = serviceZoneOffset();
    // A bare day given as the end means the start of the next day, so an end_at day covers that
    // whole day; both ends are read in the service zone.
    auto m = isValidDay(text) ? dayStart(text, zone, end ? 1 : 0) : canonicalMoment(text, zone);
    if (!m) throw ApiError(400, {{name, {Text{"invalid_datetime", {}}}}});
    return *m;
}

}  // namespace

const std::vector<std::string>& PeriodAvailability::params() {
    static const std::vector<std::string> names = {"start_at", "end_at", "exclude_ids"};
    return names;
}

std::optional<PeriodAvailability::Ask> PeriodAvailability::fromQuery(const http::Request& req) {
    const auto* start = given(req, "start_at");
    const auto* end = given(req, "end_at");
    const auto* excluded = given(req, "exclude_ids");
    // With none of the three values there is no ask, and the list is not narrowed.
    if (!start && !end && !excluded) return std::nullopt;
    http::FieldErrors errors;
    // start_at and end_at must come together; exclude_ids alone is allowed and leaves the period
    // empty.
    if (start && !end) errors.add("end_at", Text{"required", {}});
    if (end && !start) errors.add("start_at", Text{"required", {}});
    errors.throwIfAny();
    Ask ask;
    if (start) {
        ask.start = moment("start_at", *start, false);
        ask.end = moment("end_at", *end, true);
        // An empty or reversed period is rejected; the canonical moments are compared as text.
        if (ask.end <= ask.start) throw ApiError(400, {{"end_at", {Text{"end_before_start", {}}}}});
    }
    if (excluded) ask.excluded = CatalogQuery::idList(Json(*excluded), "exclude_ids");
    return ask;
}

std::string PeriodAvailability::bookedCondition(const http::Request& req, const std::string& unit, const std::string& start,
                                                const std::string& end, long long exceptOrder, std::vector<Json>& params) {
    const bool pg = req.conn().dialect() == db::Dialect::Postgres;
    // A bare parameter beside a moment column would be typed as text by PostgreSQL.
    const std::string at = pg ? "CAST(? AS TIMESTAMPTZ)" : "?";
    // A line out and not returned holds its unit until now, which is only
    // later than the period's start when the period has begun.
    const std::string stillOut = nowIso() > start
                                     ? std::string(" OR (bi.fact_end_at IS NULL AND b.status IN ") + Bookings::kOutStatuses + ")"
                                     : std::string();
    // A line overlaps the period when it starts before the period ends and both its actual return,
    // if any, and its planned end fall after the period starts.
    std::string sql = "EXISTS (SELECT 1 FROM order_items bi JOIN orders b ON b.id = bi.order_id "
                      "WHERE bi.tenant_id = " + unit + ".tenant_id AND bi.inventory_id = " + unit + ".id AND b.status IN " +
                      Bookings::kHoldingStatuses + " AND NOT b.deleted" + (exceptOrder ? " AND b.id <> ?" : "") +
                      " AND bi.start_at < " + at + " AND (((bi.fact_end_at IS NULL OR bi.fact_end_at > " + at +
                      ") AND bi.end_at > " + at + ")" + stillOut + "))";
    // Bind values follow the placeholders: the order to ignore, then the period end for
    // bi.start_at, then the start twice. For a 10:00 to 12:00 period, a line from 11:00 to 13:00
    // not yet returned matches, since 11:00 < 12:00 and 13:00 > 10:00.
    if (exceptOrder) params.push_back(exceptOrder);
    params.insert(params.end(), {end, start, start});
    return sql;
}

std::string PeriodAvailability::excludedCondition(const http::Request& req, const std::string& unit,
                                                  const std::vector<long long>& ids, std::vector<Json>& params) {
    // All ids go into one JSON array parameter, so the SQL has a single placeholder however many
    // ids there are.
    params.push_back(Json(ids).dump());
    if (req.conn().dialect() == db::Dialect::Postgres)
        return unit + ".id NOT IN (SELECT CAST(x AS BIGINT) FROM jsonb_array_elements_text(CAST(? AS JSONB)) AS e(x))";
    return unit + ".id NOT IN (SELECT value FROM json_each(?))";
}

std::string PeriodAvailability::freeCondition(const http::Request& req, const std::string& unit, const Ask& ask,
                                              std::vector<Json>& params) {
    std::string sql;
    // With a period, a free unit is not deleted, not in an out-of-rental status, not in a
    // disabling state and not booked.
    if (!ask.start.empty())
        sql = "NOT " + unit + ".deleted AND " + unit + ".status NOT IN " + Bookings::kOutOfRentalStatuses +
              " AND NOT EXISTS (SELECT 1 FROM inventory_states st WHERE st.id = " + unit +
              ".state_id AND st.disable) AND NOT " + bookedCondition(req, unit, ask.start, ask.end, ask.exceptOrder, params);
    if (!ask.excluded.empty()) {
        if (!sql.empty()) sql += " AND ";
        sql += excludedCondition(req, unit, ask.excluded, params);
    }
    // With nothing to test, "1 = 1" lets callers always join the result with AND.
    return sql.empty() ? "1 = 1" : "(" + sql + ")";
}

std::vector<std::pair<long long, long long>> PeriodAvailability::freeCounts(const http::Request& req, const Ask& ask,
                                                                           const std::vector<long long>& groupIds,
                                                                           const std::vector<long long>& points) {
    std::vector<std::pair<long long, long long>> out;
    // No products means no query.
    if (groupIds.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    params.insert(params.end(), groupIds.begin(), groupIds.end());
    std::string sql = "SELECT u.group_id, COUNT(*) FROM inventories u WHERE u.tenant_id = ? AND u.group_id IN (" +
                      CatalogQuery::marks(groupIds.size()) + ") AND NOT u.removed";
    if (!points.empty()) {
        sql += " AND u.rental_point_id IN (" + CatalogQuery::marks(points.size()) + ")";
        params.insert(params.end(), points.begin(), points.end());
    }
    // Products with no free units give no row, so they are absent from the result.
    sql += " AND " + freeCondition(req, "u", ask, params) + " GROUP BY u.group_id";
    for (auto& r : req.conn().query(sql, params).rows) out.emplace_back(db::asInt(r[0]), db::asInt(r[1]));
    return out;
}

}  // namespace tovu::catalog
