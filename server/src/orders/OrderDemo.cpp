/*
 * Seeds a demo tenant's orders. It first gives the catalogue demo's lines the duration text of
 * their tariff period. It then inserts one order per kOrders entry, at 11:00 in the service zone
 * on a day offset from today, with units from freeUnits, planned and actual dates, and a
 * back-dated history written through addAction. The catalogue's orders and the new ones then share
 * a final pass: clients are assigned in turn, missing creation actions are added, totals are
 * recomputed, and payments are booked for completed and debtor orders. Because freeUnits reads the
 * current bookings, each entry avoids units that earlier entries in a booking status hold over the
 * same period.
 */
#include "orders/OrderDemo.h"

#include <set>
#include <vector>

#include "catalog/Bookings.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "finance/MoneyJournal.h"
#include "orders/MoneyInput.h"
#include "orders/OrderEnums.h"
#include "orders/OrderMoney.h"
#include "orders/OrderTotals.h"
#include "orders/OrderWeekday.h"
#include "orders/TariffChoice.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

// Seconds in a day.
constexpr long long kDay = 86400;

// One order to create; a negative fromDay lies in the past.
struct DemoOrder {
    OrderStatus status;
    int fromDay;  // days from today, at 11:00 in the service's zone
    int days;
    int units;
    bool archived = false;  // in the archive
    bool autorenewal = false;
    bool daily = false;  // rented by days on a 5/2 pattern, a car when one is free
};

// Spread over the last and the next months, away from the catalogue's
// bookings of the nearest weeks.
const DemoOrder kOrders[] = {
    {OrderStatus::Completed, -58, 3, 2},  {OrderStatus::Completed, -44, 7, 1},
    {OrderStatus::Completed, -33, 2, 3},  {OrderStatus::Debtor, -40, 4, 2},
    {OrderStatus::Canceled, -36, 2, 1},   {OrderStatus::Exceed, -5, 3, 1},
    {OrderStatus::InRent, -1, 30, 1, false, true},
    {OrderStatus::InRent, -3, 14, 1, false, false, true},
    {OrderStatus::Request, 24, 2, 2},     {OrderStatus::Request, 31, 5, 1, true},
    {OrderStatus::Reserved, 27, 3, 3},          {OrderStatus::Reserved, 38, 7, 2},
    {OrderStatus::Canceled, 45, 2, 1},
};

// Units free over [start, end) that the demo has not used yet in that period.
std::vector<long long> freeUnits(db::Connection& conn, long long tenantId, const std::string& start,
                                 const std::string& end, int count, bool carsFirst = false) {
    // Candidates are the tenant's units that are not deleted or removed and whose state is absent
    // or not disabled. They are ordered by group and id, and carsFirst puts units with a car
    // ahead.
    std::vector<long long> all;
    for (auto& r : conn.query(std::string("SELECT i.id FROM inventories i LEFT JOIN inventory_states s ON s.id = i.state_id "
                              "WHERE i.tenant_id = ? AND NOT i.deleted AND NOT i.removed AND (s.id IS NULL OR NOT s.disable) "
                              "ORDER BY ") + (carsFirst ? "CASE WHEN i.car IS NULL THEN 1 ELSE 0 END, " : "") + "i.group_id, i.id",
                              {tenantId})
                       .rows)
        all.push_back(db::asInt(r[0]));
    // Units held over the period by bookings in a booking status.
    std::set<long long> busy;
    for (const auto& b : catalog::Bookings::overlapping(conn, {tenantId, all, start, end, kBookingStatuses, 0}))
        busy.insert(b.inventoryId);
    std::vector<long long> out;
    // Takes the first count free units in candidate order; there may be fewer, or none.
    for (long long id : all) {
        if (static_cast<int>(out.size()) == count) break;
        if (!busy.count(id)) out.push_back(id);
    }
    return out;
}

// An action of the past, with the lines it concerned (so that it can be taken back).
void addAction(db::Connection& conn, long long tenantId, long long orderId, OrderActionType type, long long userId,
               const std::string& at, const Json& lineIds = Json::array()) {
    // The line ids are stored as JSON text; the default stores "[]".
    conn.query("INSERT INTO order_actions (tenant_id, order_id, type, user_id, created_at, items) VALUES (?, ?, ?, ?, ?, ?)",
               {tenantId, orderId, static_cast<int>(type), userId, at, lineIds.dump()});
}

}  // namespace

void OrderDemo::seed(db::Connection& conn, long long tenantId, long long ownerId) {
    // The catalogue's bookings carry their tariff; give their lines its period too.
    for (auto& r : conn.query("SELECT i.id, p.seconds FROM order_items i JOIN tariffs t ON t.id = i.tarif_id "
                              "JOIN time_periods p ON p.id = t.time_period_id WHERE i.tenant_id = ? AND i.tarif_duration = ''",
                              {tenantId})
                       .rows)
        conn.query("UPDATE order_items SET tarif_duration = ? WHERE id = ?",
                   {TariffChoice::durationText(db::asInt(r[1])), r[0]});

    auto points = conn.query("SELECT id FROM rental_points WHERE tenant_id = ? ORDER BY id LIMIT 1", {tenantId});
    // The tenant's first rental point, or null when it has none.
    const Json point = points.empty() ? Json(nullptr) : points.scalar();
    const long long zone = serviceZoneOffset() * 60LL;
    // Midnight in the service zone, in epoch seconds. The offset is in minutes: for 180, zone is
    // 10800, and at 14:00 local (now + zone) % kDay is 50400, so today is now minus 50400.
    const long long today = nowSeconds() - (nowSeconds() + zone) % kDay;
    for (const auto& d : kOrders) {
        // For fromDay -58 and days 3, the order runs from 11:00 fifty-eight days ago to 11:00
        // three days later.
        const long long start = today + d.fromDay * kDay + 11 * 3600;
        const long long end = start + d.days * kDay;
        // The order is created four days before its start.
        const std::string s = isoFromSeconds(start), e = isoFromSeconds(end), created = isoFromSeconds(start - 4 * kDay);
        auto units = freeUnits(conn, tenantId, s, e, d.units, d.daily);
        if (units.empty()) continue;
        // Issued orders get their planned start as actual start; completed and debtor orders also
        // get their planned end as actual end.
        const bool issued = d.status == OrderStatus::InRent || d.status == OrderStatus::Exceed ||
                            d.status == OrderStatus::Completed || d.status == OrderStatus::Debtor;
        const bool returned = d.status == OrderStatus::Completed || d.status == OrderStatus::Debtor;
        Json factStart = issued ? Json(s) : Json(nullptr), factEnd = returned ? Json(e) : Json(nullptr);
        const RentType type = d.daily ? RentType::Day : RentType::Duration;
        long long id = db::asInt(conn.query("INSERT INTO orders (tenant_id, status, type, rent_start, rent_end, rent_fact_start, "
                                            "rent_fact_end, rental_point_id, autorenewal, deleted, created_by, created_at) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                                            {tenantId, asInt(d.status), static_cast<int>(type), s, e, factStart, factEnd,
                                             point, d.autorenewal, d.archived, ownerId, created})
                                     .scalar());
        // Day-rented orders get a weekday pattern of 5 work days and 2 rest days.
        if (d.daily) OrderWeekday{.workDays = 5, .restDays = 2, .restWeekdays = {5, 6}}.save(conn, tenantId, id);
        Json lineIds = Json::array();
        for (long long unit : units) {
            auto group = conn.query("SELECT group_id FROM inventories WHERE id = ?", {unit}).scalar();
            // When no tariff is found, the line is priced 0.00 for one day.
            auto tariff = TariffChoice::pick(conn, tenantId, unit, db::asInt(group), 0);
            auto line = conn.query("INSERT INTO order_items (tenant_id, order_id, inventory_id, inventory_group_id, tarif_id, "
                                   "tarif_price, tarif_duration, start_at, end_at, fact_start_at, fact_end_at) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                                   {tenantId, id, unit, group, tariff ? Json(tariff->id) : Json(nullptr),
                                    tariff ? tariff->price : "0.00", tariff ? tariff->duration : "1 00:00:00", s, e,
                                    factStart, factEnd});
            lineIds.push_back(db::asInt(line.scalar()));
        }
        // The history follows the status: creation, reservation three days before the start, issue
        // at the start and return at the end with the line ids, and cancel and archive stamped at
        // creation time.
        addAction(conn, tenantId, id, OrderActionType::Creation, ownerId, created);
        if (d.status != OrderStatus::Request && d.status != OrderStatus::Canceled)
            addAction(conn, tenantId, id, OrderActionType::Reservation, ownerId, isoFromSeconds(start - 3 * kDay));
        if (issued) addAction(conn, tenantId, id, OrderActionType::Issue, ownerId, s, lineIds);
        if (returned) addAction(conn, tenantId, id, OrderActionType::Receivement, ownerId, e, lineIds);
        if (d.status == OrderStatus::Canceled) addAction(conn, tenantId, id, OrderActionType::Cancel, ownerId, created);
        if (d.archived) addAction(conn, tenantId, id, OrderActionType::Archive, ownerId, created);
        OrderTotals::recompute(conn, tenantId, id);
    }
    // Every order of the demo (the catalogue's bookings too) hires a demo client, taken in turn.
    auto clients = conn.query("SELECT id FROM clients WHERE tenant_id = ? AND NOT deleted ORDER BY id", {tenantId});
    // Orders without a client take clients in turn: with 3 clients and 5 orders they get the 1st,
    // 2nd, 3rd, 1st and 2nd. Skipped when the tenant has no client.
    if (!clients.empty()) {
        size_t next = 0;
        for (auto& r : conn.query("SELECT id FROM orders WHERE tenant_id = ? AND client_id IS NULL ORDER BY id", {tenantId}).rows)
            conn.query("UPDATE orders SET client_id = ? WHERE id = ?", {clients.rows[next++ % clients.rows.size()][0], r[0]});
    }
    // Every order of the demo priced by the same rules, with its creation in the history.
    for (auto& r : conn.query("SELECT o.id, o.created_at FROM orders o WHERE o.tenant_id = ? AND NOT EXISTS "
                              "(SELECT 1 FROM order_actions a WHERE a.order_id = o.id)",
                              {tenantId})
                       .rows)
        addAction(conn, tenantId, db::asInt(r[0]), OrderActionType::Creation, ownerId, db::asText(r[1]));
    for (auto& r : conn.query("SELECT id FROM orders WHERE tenant_id = ?", {tenantId}).rows)
        OrderTotals::recompute(conn, tenantId, db::asInt(r[0]));
    // Completed rentals are paid in full, debtors half; the payments are booked in the journal.
    for (auto& r : conn.query("SELECT id, status, price_discount FROM orders WHERE tenant_id = ? AND status IN (?, ?)",
                              {tenantId, asInt(OrderStatus::Completed), asInt(OrderStatus::Debtor)})
                       .rows) {
        // A completed order pays its full discounted price and a debtor pays half, rounded to
        // cents: 101.00 gives 50.50. Zero amounts are not booked.
        const pricing::Decimal due = decimalOf(r[2]);
        finance::MoneyEntry payment;
        payment.tenantId = tenantId;
        payment.orderId = db::asInt(r[0]);
        payment.amount = db::asInt(r[1]) == asInt(OrderStatus::Completed)
                             ? due
                             : pricing::Decimal::fromUnits(pricing::Decimal::divRound(due.units(), 2)).roundedTo(2);
        payment.createdBy = ownerId;
        if (payment.amount.isZero()) continue;
        finance::MoneyJournal::book(conn, payment);
        // Derives the order's paid figures from the journal entry just booked.
        OrderMoney::settle(conn, tenantId, *payment.orderId);
    }
    // Then completed orders are set to fully paid with no debt, whatever settle derived.
    conn.query("UPDATE orders SET paid_amount = price_discount, debt = 0, payment_status = ? WHERE tenant_id = ? AND status = ?",
               {static_cast<int>(PaymentStatus::Paid), tenantId, asInt(OrderStatus::Completed)});
}

}  // namespace tovu::orders
