/*
 * Finds the units an order's lines would hold while another order holds them, and turns such
 * clashes into a 409 refusal. find reads the other bookings of those units in one query, bounded
 * by the earliest start and latest end of the lines. It then matches each line against the rows
 * for its own unit and period. refuseHeldElsewhere builds the lines from the order's still-open
 * rows and throws refusal's error when find reports anything.
 */
#include "orders/BookingClashes.h"

#include <algorithm>

#include "catalog/Bookings.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "orders/OrderEnums.h"
#include "orders/UnitCards.h"

namespace tovu::orders {

using Json = nlohmann::json;

std::vector<BookingClashes::Clash> BookingClashes::find(const http::Request& req, long long orderId,
                                                        const std::vector<Booking>& bookings) {
    std::vector<Clash> out;
    catalog::Bookings::Query q;
    // The order's own bookings are excluded, so an order never clashes with itself.
    q.tenantId = req.caller.tenantId;
    q.exceptOrder = orderId;
    q.statuses = kBookingStatuses;
    q.units.emplace();
    for (const auto& b : bookings) {
        // Lines without a unit or without either moment are skipped; when none remain, no query
        // runs and the result is empty.
        if (!b.inventoryId || b.start.empty() || b.end.empty()) continue;
        q.units->push_back(b.inventoryId);
        // Moments are compared as text, which keeps time order only for the canonical form; the
        // bounds become the earliest start and latest end over all lines.
        if (q.start.empty() || b.start < q.start) q.start = b.start;
        if (q.end.empty() || b.end > q.end) q.end = b.end;
    }
    if (q.units->empty()) return out;
    // One read for the whole batch, then each line against its own period.
    auto held = catalog::Bookings::overlapping(req.conn(), q);
    // Periods overlap only when each starts before the other ends, so a line starting at 10:00
    // does not clash with one held until 10:00. Each unit is reported once per other order, with
    // the first overlapping period found.
    for (const auto& b : bookings)
        for (const auto& h : held)
            if (h.inventoryId == b.inventoryId && h.startAt < b.end && h.endAt > b.start &&
                std::none_of(out.begin(), out.end(), [&](const Clash& c) {
                    return c.inventoryId == h.inventoryId && c.orderId == h.orderId;
                }))
                out.push_back({b.inventoryId, h.orderId, h.startAt, h.endAt});
    return out;
}

http::ApiError BookingClashes::refusal(const http::Request& req, const std::vector<Clash>& clashes) {
    std::vector<long long> unitIds;
    for (const auto& c : clashes) unitIds.push_back(c.inventoryId);
    // Cards are loaded once for all clashing units; a unit without a card still gets an entry,
    // with null name, unique_id and image.
    auto cards = UnitCards::load(req, unitIds);
    Json units = Json::array();
    for (const auto& c : clashes) {
        const Json card = cards.count(c.inventoryId) ? cards[c.inventoryId] : Json::object();
        units.push_back({{"id", c.inventoryId},
                         {"inventory", c.inventoryId},
                         {"name", card.value("name", Json(nullptr))},
                         {"unique_id", card.value("unique_id", Json(nullptr))},
                         {"image", card.value("image", Json(nullptr))},
                         {"request", c.orderId},
                         {"request_id", c.orderId},
                         {"start_at", c.start},
                         {"end_at", c.end}});
    }
    http::Text message{"inventory_clash", {}};
    http::ApiError e(409, message, "inventory_conflict");
    e.with("error", i18n::translate(req.language, message)).with("type", "inventory_conflict").with("inventories", units);
    // The error is returned, not thrown, so each caller decides when to throw it.
    return e;
}

void BookingClashes::refuseHeldElsewhere(const http::Request& req, long long orderId, bool out) {
    std::vector<Booking> bookings;
    const std::string now = nowIso();
    // Only lines with a unit and both moments count, and only those not exchanged and not yet
    // returned (no actual end).
    for (auto& r : req.conn().query("SELECT inventory_id, start_at, end_at, fact_start_at FROM order_items "
                                    "WHERE order_id = ? AND tenant_id = ? AND inventory_id IS NOT NULL "
                                    "AND exchange_id IS NULL AND fact_end_at IS NULL "
                                    "AND start_at IS NOT NULL AND end_at IS NOT NULL",
                                    {orderId, req.caller.tenantId})
                       .rows) {
        const std::string end = db::asText(r[2]);
        // For an order in rent, a line already handed out holds its unit at least until now: a
        // line due back at 12:00 and checked at 14:00 is treated as held until 14:00. The max
        // compares text, as find does.
        bookings.push_back({db::asInt(r[0]), db::asText(r[1]), out && !r[3].is_null() ? std::max(end, now) : end});
    }
    auto clashes = find(req, orderId, bookings);
    if (!clashes.empty()) throw refusal(req, clashes);
}

}  // namespace tovu::orders
