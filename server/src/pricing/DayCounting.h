#pragma once
#include <optional>
#include <vector>

namespace tovu::pricing {

// How an order counts its rent days.
class DayCounting {
public:
    DayCounting(bool daily, long long offsetMs, std::vector<long long> restDays);

    bool daily() const { return daily_; }
    long long offsetMs() const { return offsetMs_; }

    // Not daily: every started 24 hours. Daily: the calendar days from the start's day to the
    // day of (end − 1 minute), days off skipped. 0 when either end is absent.
    long long countDays(std::optional<long long> start, std::optional<long long> end) const;

private:
    bool daily_;
    long long offsetMs_;
    std::vector<long long> restDays_;  // ascending, no repeats
};

}  // namespace tovu::pricing
