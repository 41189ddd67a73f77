#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace tovu::pricing {

// Moments are whole milliseconds since 1970-01-01T00:00:00Z; calendar days are counted in one
// fixed offset from UTC (the tenant's zone).
inline constexpr long long kDayMs = 86400000;
inline constexpr long long kMinuteMs = 60000;

struct ParsedMoment {
    long long at = 0;
    bool dateOnly = false;  // a bare date: local midnight
};

long long floorDiv(long long a, long long b);
long long ceilDiv(long long a, long long b);

long long daysFromCivil(long long year, int month, int day);
std::array<long long, 3> civilFromDays(long long days);

// Day number of "YYYY-MM-DD", or nullopt.
std::optional<long long> parseDay(std::string_view text);
// A date (local midnight) or an ISO date-time; without a zone the time is local.
std::optional<ParsedMoment> parseMoment(std::string_view text, long long offsetMs);

inline long long dayOf(long long at, long long offsetMs) { return floorDiv(at + offsetMs, kDayMs); }
inline long long timeOfDay(long long at, long long offsetMs) { return at + offsetMs - dayOf(at, offsetMs) * kDayMs; }
inline long long midnightOf(long long day, long long offsetMs) { return day * kDayMs - offsetMs; }
// Whole seconds of a span, in milliseconds (the fraction dropped towards zero).
inline long long wholeSecondsMs(long long spanMs) { return spanMs - spanMs % 1000; }

}  // namespace tovu::pricing
