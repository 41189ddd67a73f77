/*
 * Turns moments and tariff periods into seconds for date arithmetic. `epochSeconds` first brings a
 * moment to one canonical UTC text and then reads its fields at fixed positions. `durationSeconds`
 * accepts either a plain number of seconds or a "D HH:MM:SS" clock form.
 */
#include "orders/Moments.h"

#include <cmath>
#include <cstdlib>

#include "common/Text.h"
#include "common/Time.h"
#include "pricing/Moments.h"

namespace tovu::orders {

std::optional<long long> epochSeconds(const std::string& moment) {
    auto canonical = canonicalMoment(moment, serviceZoneOffset());
    if (!canonical) return std::nullopt;
    const std::string& c = *canonical;  // YYYY-MM-DDTHH:MM:SS.mmmZ
    auto num = [&](size_t pos, size_t n) { return std::atoll(c.substr(pos, n).c_str()); };
    long long days = pricing::daysFromCivil(num(0, 4), static_cast<int>(num(5, 2)), static_cast<int>(num(8, 2)));
    // Milliseconds are dropped: "1970-01-02T01:00:00.000Z" gives 1 day, so 86400 + 3600 = 90000.
    return days * 86400 + num(11, 2) * 3600 + num(14, 2) * 60 + num(17, 2);
}

long long durationSeconds(const std::string& raw) {
    std::string text = trim(raw);
    if (text.empty()) return 0;
    char* end = nullptr;
    double plain = std::strtod(text.c_str(), &end);
    // A text that is wholly a number is truncated, so "90.7" gives 90; zero, negative, infinite
    // and NaN values give 0.
    if (end && *end == '\0') return std::isfinite(plain) && plain > 0 ? static_cast<long long>(plain) : 0;
    long long days = 0;
    std::string clock = text;
    // "2 03:00:00" gives days 2 and clock "03:00:00", so 172800 + 10800 = 183600.
    if (auto space = text.find(' '); space != std::string::npos) {
        if (!parseInt(trim(text.substr(0, space)), days)) return 0;
        clock = trim(text.substr(space + 1));
    }
    long long parts[3] = {0, 0, 0};
    auto pieces = split(clock, ':');
    if (pieces.size() > 3) return 0;
    // Pieces fill hours first, so "05:30" is 5 h 30 min = 19800; fractions are truncated and an
    // empty piece makes the whole text 0.
    for (size_t i = 0; i < pieces.size(); ++i) {
        double v = std::strtod(pieces[i].c_str(), &end);
        if (pieces[i].empty() || (end && *end != '\0')) return 0;
        parts[i] = static_cast<long long>(v);
    }
    long long total = days * 86400 + parts[0] * 3600 + parts[1] * 60 + parts[2];
    // A negative day count can make the total negative, and such totals become 0.
    return total > 0 ? total : 0;
}

}  // namespace tovu::orders
