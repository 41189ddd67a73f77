/*
 * Counts the seconds of an order's period that fall on its listed days off, each distinct day
 * clipped to the period in the order's UTC offset.
 */
#include "pricing/RestDuration.h"

#include <algorithm>
#include <set>

#include "pricing/LinePricing.h"
#include "pricing/Moments.h"

namespace tovu::pricing {

long long restDurationSeconds(const OrderInput& input) {
    const long long offsetMs = input.utcOffsetMinutes * kMinuteMs;
    const auto start = momentOf(input.rentStart, offsetMs);
    const auto end = momentOf(input.rentEnd, offsetMs);
    if (!start || !end) return 0;
    // A set drops a date listed twice and walks the days in order; dates that do not parse are
    // skipped.
    std::set<long long> days;
    for (const auto& date : input.restDates) {
        if (const auto day = parseDay(date)) days.insert(*day);
    }
    long long restMs = 0;
    for (long long day : days) {
        const long long from = std::max(midnightOf(day, offsetMs), *start);
        const long long to = std::min(midnightOf(day + 1, offsetMs), *end);
        if (to > from) restMs += to - from;
    }
    return floorDiv(restMs, 1000);
}

}  // namespace tovu::pricing
