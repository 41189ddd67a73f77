/*
 * Counts rent days for an order. In non-daily mode it counts started 24-hour blocks. In daily mode
 * it counts calendar days shifted by an offset, minus the distinct days off.
 */
#include "pricing/DayCounting.h"

#include <algorithm>

#include "pricing/Moments.h"

namespace tovu::pricing {

DayCounting::DayCounting(bool daily, long long offsetMs, std::vector<long long> restDays)
    : daily_(daily), offsetMs_(offsetMs), restDays_(std::move(restDays)) {
    // Sorted and deduplicated so the `lower_bound` subtraction counts each day off once.
    std::sort(restDays_.begin(), restDays_.end());
    restDays_.erase(std::unique(restDays_.begin(), restDays_.end()), restDays_.end());
}

long long DayCounting::countDays(std::optional<long long> start, std::optional<long long> end) const {
    if (!start || !end) return 0;
    // Example: 25 hours gives 2 days; an end before the start gives 0.
    if (!daily_) return std::max(ceilDiv(*end - *start, kDayMs), 0LL);
    const long long first = dayOf(*start, offsetMs_);
    // Taking a minute off the end keeps an end at exactly midnight from counting the next day.
    const long long last = dayOf(*end - kMinuteMs, offsetMs_);
    if (last < first) return 0;
    // Days off in the range from `first` to `last`, both included.
    const auto rest = std::lower_bound(restDays_.begin(), restDays_.end(), last + 1) -
                      std::lower_bound(restDays_.begin(), restDays_.end(), first);
    return last - first + 1 - rest;
}

}  // namespace tovu::pricing
