#include "orders/ExceedJob.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "clients/ClientAggregates.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/JobLock.h"
#include "db/Transaction.h"
#include "orders/Moments.h"
#include "orders/OrderEnums.h"
#include "orders/OrderTotals.h"
#include "orders/TenantSettings.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

constexpr long long kDay = 86400;

// The next end of an auto-renewing order: whole steps (its shortest tariff
// period, else the tenant's usual duration up to a day) from its earliest
// start, the first one after now. A step is never 0.
std::string renewedEnd(db::Connection& conn, long long tenantId, long long orderId, const std::string& orderStart,
                       long long now) {
    long long step = 0;
    std::optional<long long> base = epochSeconds(orderStart);
    for (auto& r : conn.query("SELECT tarif_duration, start_at FROM order_items WHERE order_id = ? AND tenant_id = ? "
                              "AND exchange_id IS NULL",
                              {orderId, tenantId})
                       .rows) {
        long long d = durationSeconds(db::asText(r[0]));
        if (d > 0 && (step == 0 || d < step)) step = d;
        if (!r[1].is_null())
            if (auto s = epochSeconds(db::asText(r[1])); s && (!base || *s < *base)) base = s;
    }
    if (step == 0) {
        double d = settingNumber(tenantSettings(conn, tenantId), "order_duration", 0);
        step = d >= 1 ? std::min<long long>(static_cast<long long>(d), kDay) : kDay;
    }
    long long from = base.value_or(now);
    long long steps = std::max<long long>((now - from) / step + 1, 1);
    return isoFromSeconds(from + step * steps);
}

// Runs one order's change in its own transaction: a failing order is logged
// and skipped, and the others are still applied. True when it changed.
bool applyToOrder(db::Connection& conn, long long orderId, const char* step, const std::function<bool()>& change) {
    try {
        db::Transaction tx(conn);
        if (!change()) return false;
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n",
                     Json{{"event", "exceed_job_order_failed"}, {"step", step}, {"order", orderId}, {"error", e.what()}}
                         .dump()
                         .c_str());
        return false;
    }
}

}  // namespace

int ExceedJob::runOnce(db::Connection& conn, long long now) {
    // Several service processes may share the database: one pass at a time.
    db::JobLock lock(conn, "exceed");
    if (!lock.held()) return 0;
    const std::string nowText = isoFromSeconds(now);
    const long long inRent = asInt(OrderStatus::InRent);
    int changed = 0;
    auto renewing = conn.query(
        "SELECT id, tenant_id, rent_start, rent_end FROM orders WHERE status = ? AND autorenewal = ? AND deleted = ? "
        "AND rent_fact_end IS NULL AND rent_end < ?",
        {inRent, true, false, nowText});
    for (auto& r : renewing.rows) {
        long long id = db::asInt(r[0]), tenantId = db::asInt(r[1]);
        std::string oldEnd = db::asText(r[3]);
        changed += applyToOrder(conn, id, "renew", [&] {
            std::string end = renewedEnd(conn, tenantId, id, r[2].is_null() ? oldEnd : db::asText(r[2]), now);
            // Only if nobody moved it meanwhile (a user, or another pass).
            if (conn.query("UPDATE orders SET rent_end = ? WHERE id = ? AND tenant_id = ? AND rent_end = ? AND status = ? "
                           "AND autorenewal = ? AND deleted = ? AND rent_fact_end IS NULL",
                           {end, id, tenantId, oldEnd, inRent, true, false})
                    .affected != 1)
                return false;
            // Lines that end with the order and are still out follow it.
            conn.query("UPDATE order_items SET end_at = ? WHERE order_id = ? AND tenant_id = ? AND end_at = ? "
                       "AND fact_end_at IS NULL AND exchange_id IS NULL",
                       {end, id, tenantId, oldEnd});
            OrderTotals::recompute(conn, tenantId, id);
            return true;
        });
    }
    const std::vector<Json> overdue{inRent, false, false, nowText};
    auto exceeding = conn.query("SELECT id, tenant_id, client_id FROM orders WHERE status = ? AND autorenewal = ? "
                                "AND deleted = ? AND rent_end < ?",
                                overdue);
    for (auto& r : exceeding.rows) {
        long long id = db::asInt(r[0]), tenantId = db::asInt(r[1]);
        changed += applyToOrder(conn, id, "exceed", [&] {
            std::vector<Json> params{asInt(OrderStatus::Exceed), id, tenantId};
            params.insert(params.end(), overdue.begin(), overdue.end());
            if (conn.query("UPDATE orders SET status = ? WHERE id = ? AND tenant_id = ? AND status = ? "
                           "AND autorenewal = ? AND deleted = ? AND rent_end < ?",
                           params)
                    .affected != 1)
                return false;
            // Its client's debt is now overdue.
            if (!r[2].is_null()) clients::ClientAggregates::refresh(conn, tenantId, db::asInt(r[2]));
            return true;
        });
    }
    return changed;
}

ExceedJob::ExceedJob(db::Database& database, std::chrono::seconds interval)
    : job_(database, interval, "exceed_job", [](db::Connection& conn, long long now) { runOnce(conn, now); }) {}

}  // namespace tovu::orders
