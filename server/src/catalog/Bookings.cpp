#include "catalog/Bookings.h"

#include "catalog/CatalogQuery.h"
#include "common/Time.h"
#include "db/Connection.h"

namespace tovu::catalog {

using Json = nlohmann::json;

namespace {

constexpr const char* kOutStatuses = Bookings::kOutStatuses;
constexpr const char* kColumns = "i.id, i.inventory_id, i.order_id, o.status, i.start_at, ";
constexpr const char* kTail = ", i.end_at, i.fact_end_at, o.client_id, o.autorenewal, o.price_discount ";

void unitCondition(const Bookings::Query& q, const std::string& column, std::string& sql, std::vector<Json>& params) {
    if (!q.units) return;
    sql += " AND " + column + " IN (" + CatalogQuery::marks(q.units->size()) + ")";
    for (long long id : *q.units) params.push_back(id);
}

}  // namespace

std::vector<Booking> Bookings::overlapping(db::Connection& conn, const Query& q) {
    std::vector<Booking> out;
    if (q.units && q.units->empty()) return out;
    const bool pg = conn.dialect() == db::Dialect::Postgres;
    const std::string now = nowIso();
    const std::string except = q.exceptOrder ? " AND i.order_id <> ?" : "";
    // A bare parameter beside a moment column would be typed as text by PostgreSQL.
    const std::string moment = pg ? "CAST(? AS TIMESTAMPTZ)" : "?";

    // Lines planned to end after the period starts, found through the index on
    // (tenant, unit, end): the long history that ended before is never read.
    // SQLite is kept off the index on start, which would walk all that history.
    std::string planned = std::string("SELECT ") + kColumns +
                          "CASE WHEN i.fact_end_at IS NOT NULL THEN i.fact_end_at WHEN o.status IN " + kOutStatuses +
                          " AND i.end_at < " + moment + " THEN " + moment + " ELSE i.end_at END" + kTail +
                          "FROM order_items i JOIN orders o ON o.id = i.order_id WHERE i.tenant_id = ?";
    std::vector<Json> params{now, now, q.tenantId};
    unitCondition(q, "i.inventory_id", planned, params);
    planned += " AND i.end_at > ? AND " + std::string(pg ? "i.start_at" : "+i.start_at") +
               " < ? AND (i.fact_end_at IS NULL OR i.fact_end_at > ?) AND o.status IN " + q.statuses +
               " AND NOT o.deleted" + except;
    params.insert(params.end(), {q.start, q.end, q.start});
    if (q.exceptOrder) params.push_back(q.exceptOrder);

    // Lines whose planned end has passed but whose unit is still out: found
    // from the few orders that are out, not from the lines (CROSS JOIN and the
    // unary plus keep SQLite to that order).
    std::string overdue;
    if (now > q.start) {
        overdue = std::string(" UNION ALL SELECT ") + kColumns + moment + kTail +
                  "FROM orders o CROSS JOIN order_items i WHERE i.order_id = o.id AND o.tenant_id = ? AND o.status IN " +
                  kOutStatuses + " AND o.status IN " + q.statuses +
                  " AND NOT o.deleted AND i.fact_end_at IS NULL AND i.end_at <= ? AND i.start_at < ?";
        params.insert(params.end(), {now, q.tenantId, q.start, q.end});
        unitCondition(q, "+i.inventory_id", overdue, params);
        overdue += except;
        if (q.exceptOrder) params.push_back(q.exceptOrder);
    }
    auto rows = conn.query(planned + overdue + " ORDER BY 2, 5, 1", params);
    out.reserve(rows.size());
    for (auto& r : rows.rows)
        out.push_back({db::asInt(r[0]), db::asInt(r[1]), db::asInt(r[2]), static_cast<int>(db::asInt(r[3])),
                       db::asText(r[4]), db::asText(r[5]), r[6], r[7], r[8], r[9], r[10]});
    return out;
}

std::set<long long> Bookings::held(db::Connection& conn, long long tenantId, const std::vector<long long>& units) {
    std::set<long long> out;
    if (units.empty()) return out;
    std::vector<Json> params{tenantId};
    for (long long id : units) params.push_back(id);
    auto rows = conn.query(
        "SELECT DISTINCT i.inventory_id FROM orders o CROSS JOIN order_items i WHERE i.order_id = o.id "
        "AND o.tenant_id = ? AND o.status IN (1, 2, 5, 6) AND NOT o.deleted AND i.fact_end_at IS NULL "
        "AND +i.inventory_id IN (" + CatalogQuery::marks(units.size()) + ")",
        params);
    for (auto& r : rows.rows) out.insert(db::asInt(r[0]));
    return out;
}

}  // namespace tovu::catalog
