/*
 * Prices single item and service lines from their tariffs: moments are read with the counting
 * offset, the billable time is derived, and the tariff price is multiplied by the tariff periods
 * it spans. An exchanged item can have its end moved back; a service takes missing bounds from the
 * order and loses rest time. Each result carries the line's window and day count, which later
 * discount proration uses.
 */
#include "pricing/LinePricing.h"

#include <algorithm>

#include "pricing/Moments.h"

namespace tovu::pricing {
namespace {

Decimal periodsCharged(Decimal price, long long billableMs, long long durationMs) {
    // The price is multiplied by ceilDiv of the billable time by the period length, so a started
    // period counts as a whole one.
    return price.times(ceilDiv(billableMs, durationMs));
}

}  // namespace

std::optional<long long> momentOf(const std::string& text, long long offsetMs) {
    // Empty or unreadable text gives no moment.
    if (text.empty()) return std::nullopt;
    const auto parsed = parseMoment(text, offsetMs);
    return parsed ? std::optional<long long>(parsed->at) : std::nullopt;
}

PricedLine priceItemLine(const ItemInput& item, const DayCounting& counting) {
    const auto start = momentOf(item.startAt, counting.offsetMs());
    auto end = momentOf(item.endAt, counting.offsetMs());
    const long long durationMs = item.tarifDurationMs;
    if (item.exchanged && durationMs > 0 && start && end) {
        // A replaced line is not charged for the tariff period it did not finish.
        const long long completed = counting.daily() ? timeOfDay(*end, counting.offsetMs()) / kMinuteMs * kMinuteMs
                                                     : wholeSecondsMs(*end - *start);
        // Without daily counting, 5 h 30 min elapsed on a 2 h tariff leaves 1 h 30 min unfinished,
        // so the end moves back to 4 h; it never moves before the start.
        end = std::max(*end - completed % durationMs, *start);
    }
    // Days are counted up to the possibly shortened end.
    const long long rentDays = counting.countDays(start, end);
    long long billableMs = 0;
    if (counting.daily()) {
        // Daily orders bill whole counted days; other orders bill the elapsed time, never
        // negative, or nothing when a bound is missing.
        billableMs = kDayMs * rentDays;
    } else if (start && end) {
        billableMs = std::max(wholeSecondsMs(*end - *start), 0LL);
    }
    const Decimal charged = item.type == ItemKind::Sell || durationMs == 0
                                ? item.tarifPrice
                                : periodsCharged(item.tarifPrice, billableMs, durationMs);
    // A negative tariff never gives a negative item charge.
    return PricedLine{item.key, item.id, start, end, rentDays, maxOf(charged, Decimal())};
}

PricedLine priceServiceLine(const ServiceInput& service, const OrderPeriod& order, long long restMs,
                            const DayCounting& counting) {
    auto start = momentOf(service.startAt, counting.offsetMs());
    // Missing service bounds fall back to the order's period.
    if (!start) start = order.start;
    auto end = momentOf(service.endAt, counting.offsetMs());
    if (!end) end = order.end;
    // restMs is taken off the elapsed time, floored at zero.
    const long long billableMs = start && end ? std::max(wholeSecondsMs(*end - *start) - restMs, 0LL) : 0;
    const Decimal charged = service.oneTimePayment || service.tarifDurationMs == 0
                                ? service.tarifPrice
                                : periodsCharged(service.tarifPrice, billableMs, service.tarifDurationMs);
    return PricedLine{service.key, service.id, start, end, counting.countDays(start, end), charged};
}

}  // namespace tovu::pricing
