/*
 * Accrues late-return penalties in a single pass. runOnce takes the `penalty` job lock and selects
 * overdue orders with the penalty on and a step set. For each one it counts the steps begun since
 * rent_end plus the tenant's buffer. Steps beyond the stored penalty_steps are priced with
 * stepPrice and the option's value, then added by accrue to the order's one automatic penalty,
 * whose charge updates the totals. Each order runs in its own transaction; a failure is logged to
 * stderr and the pass goes on.
 */
#include "orders/PenaltyJob.h"

#include <cstdio>
#include <map>

#include "common/Time.h"
#include "db/Connection.h"
#include "db/JobLock.h"
#include "db/Transaction.h"
#include "orders/MoneyInput.h"
#include "orders/Moments.h"
#include "orders/OrderEnums.h"
#include "orders/Penalties.h"
#include "orders/TenantSettings.h"

namespace tovu::orders {

using Json = nlohmann::json;
using pricing::Decimal;

namespace {

// What the tenant's settings say about the penalty with step `step`.
struct PenaltyRule {
    // Buffer in seconds; value is the multiplier, 1 unless an option sets it.
    long long buffer = 0;
    Decimal value = Decimal::fromInteger(1);
};

PenaltyRule ruleOf(const Json& settings, const std::string& step) {
    PenaltyRule rule;
    if (settings.contains("order_penalty_buffer_duration")) {
        const Json& b = settings["order_penalty_buffer_duration"];
        // A number is taken as seconds, a string goes through durationSeconds, and any other type
        // gives no buffer.
        rule.buffer = b.is_number() ? static_cast<long long>(b.get<double>()) : b.is_string() ? durationSeconds(b.get<std::string>()) : 0;
    }
    const Json options = settings.value("penalty_options", Json::array());
    if (options.is_array())
        for (const auto& o : options)
            if (o.is_object() && o.value("duration", Json()).is_string() &&
                durationSeconds(o["duration"].get<std::string>()) == durationSeconds(step) && o.contains("value") &&
                !o["value"].is_null())
                rule.value = decimalOf(o["value"]);
    return rule;
}

// What the lines still out cost for one step at their tariffs.
Decimal stepPrice(db::Connection& conn, long long tenantId, long long orderId, long long step) {
    Decimal price;
    // Only rental lines (type 0) that were not exchanged, have started and are not yet back.
    for (auto& r : conn.query("SELECT tarif_price, tarif_duration FROM order_items WHERE order_id = ? AND tenant_id = ? "
                              "AND type = ? AND exchange_id IS NULL AND fact_start_at IS NOT NULL AND fact_end_at IS NULL",
                              {orderId, tenantId, 0})
                       .rows) {
        // Lines with a zero or unreadable period are skipped. Per step this gives price × step /
        // period; for example, 100.00 per 86400 s with a 3600 s step is about 4.17.
        const long long period = durationSeconds(db::asText(r[1]));
        if (period > 0) price += Decimal::fromUnits(Decimal::mulDiv(decimalOf(r[0]).units(), step, period));
    }
    return price;
}

void accrue(db::Connection& conn, long long tenantId, long long orderId, Decimal add) {
    // The order has one automatic penalty: it is created at the first accrual and raised after
    // that.
    auto row = conn.query("SELECT id, amount FROM order_penalties WHERE order_id = ? AND tenant_id = ? AND automatic = ?",
                          {orderId, tenantId, true});
    if (row.empty())
        conn.query("INSERT INTO order_penalties (tenant_id, order_id, amount, automatic) VALUES (?, ?, ?, ?)",
                   {tenantId, orderId, add.toString(2), true});
    else
        conn.query("UPDATE order_penalties SET amount = ? WHERE id = ?",
                   {(decimalOf(row.rows[0][1]) + add).toString(2), row.rows[0][0]});
    Penalties::charge(conn, tenantId, orderId);
}

}  // namespace

int PenaltyJob::runOnce(db::Connection& conn, long long now) {
    db::JobLock lock(conn, "penalty");
    // When another process holds the lock, the pass does nothing and reports 0.
    if (!lock.held()) return 0;
    auto late = conn.query(
        "SELECT id, tenant_id, rent_end, penalty_step_duriation, penalty_steps FROM orders WHERE status IN (?, ?) "
        "AND deleted = ? AND penalty_disabled = ? AND penalty_step_duriation <> ? AND rent_end < ? ORDER BY tenant_id, id",
        {asInt(OrderStatus::InRent), asInt(OrderStatus::Exceed), false, false, "0", isoFromSeconds(now)});
    std::map<long long, Json> settings;
    int accrued = 0;
    for (auto& r : late.rows) {
        const long long id = db::asInt(r[0]), tenantId = db::asInt(r[1]), steps = db::asInt(r[4]);
        const std::string stepText = db::asText(r[3]);
        const long long step = durationSeconds(stepText);
        const auto end = epochSeconds(db::asText(r[2]));
        if (step <= 0 || !end) continue;
        // Settings are loaded once per tenant per pass; ordering rows by tenant keeps them
        // together.
        if (!settings.count(tenantId)) settings[tenantId] = tenantSettings(conn, tenantId);
        const auto rule = ruleOf(settings[tenantId], stepText);
        const long long from = *end + rule.buffer;
        if (now <= from) continue;
        // Ceiling division counts the steps begun. With from=1000 and step=3600, now=1001 gives 1
        // and now=4601 gives 2.
        const long long due = (now - from + step - 1) / step;
        // Steps already counted are not charged again.
        if (due <= steps) continue;
        try {
            db::Transaction tx(conn);
            // Only if no other pass counted these steps meanwhile.
            if (conn.query("UPDATE orders SET penalty_steps = ? WHERE id = ? AND tenant_id = ? AND penalty_steps = ?",
                           {due, id, tenantId, steps})
                    .affected != 1)
                continue;
            // A step costs whole cents, so passes at any moments add up to the same penalty.
            const Decimal one = Decimal::fromUnits(Decimal::mulDiv(stepPrice(conn, tenantId, id, step).units(),
                                                                   rule.value.units(), Decimal::kScale))
                                    .roundedTo(2);
            // Each new step costs the same rounded amount; one=4.17 with 3 new steps adds 12.51.
            const Decimal add = one.times(due - steps);
            // A zero price still records the steps, so they are not accrued later.
            if (add > Decimal()) accrue(conn, tenantId, id, add);
            tx.commit();
            // Counted even when nothing was added, because the steps were recorded.
            ++accrued;
        } catch (const std::exception& e) {
            // A failure of one order is logged as one JSON line, and the other orders still run.
            std::fprintf(stderr, "%s\n",
                         Json{{"event", "penalty_job_order_failed"}, {"order", id}, {"error", e.what()}}.dump().c_str());
        }
    }
    return accrued;
}

}  // namespace tovu::orders
