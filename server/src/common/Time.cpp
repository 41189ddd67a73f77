/*
 * Converts between calendar text and UTC instants without the C library's local zone. Days are
 * counted arithmetically from the Unix epoch, shifted by an offset in minutes, and printed with
 * gmtime_r in one canonical form. Parsing and day arithmetic both pass through isValidDay first,
 * so every computed moment starts from a year 1900..2999 before its offset is applied. The service
 * offset is a process-wide atomic.
 */
#include "common/Time.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace tovu {
namespace {

// Counts days from the Unix epoch for a Gregorian date. Years are shifted to start in March so the
// leap day ends the year; era is a 400-year cycle of 146097 days, and 719468 moves the origin so
// the epoch's first day gives 0.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: (153 * month + 2) / 5 gives month starts 0, 31 and 61 for
    // March, April and May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reads exactly n ASCII digits at pos; fails at the end of the text or on any other character,
// leaving out partly built.
bool digits(const std::string& s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

int daysInMonth(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 1900 is not a leap year and 2000 is.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return d[m - 1];
}

std::string format(long long epochMillis) {
    // The division is floored for negative input so millis stays 0..999; -1 ms gives second -1 and
    // 999 ms.
    std::time_t secs = static_cast<std::time_t>(epochMillis >= 0 ? epochMillis / 1000 : (epochMillis - 999) / 1000);
    int millis = static_cast<int>(epochMillis - static_cast<long long>(secs) * 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

}  // namespace

namespace {
// Minutes east of UTC, 300 until setServiceZoneOffset changes it; atomic, so setting and reading
// it from different threads is not a data race.
std::atomic<int> gZoneOffset{300};
constexpr int kFirstYear = 1900, kLastYear = 2999;
}

void setServiceZoneOffset(int minutes) { gZoneOffset = minutes; }
int serviceZoneOffset() { return gZoneOffset; }

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string nowIso() {
    return format(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count());
}

std::string isoFromSeconds(long long s) { return format(s * 1000); }

bool isValidDay(const std::string& s) {
    int y, m, d;
    // Years a rental business can mean; beyond them a day shifted by the zone would leave
    // the range PostgreSQL's timestamps and our four-digit text can hold.
    return s.size() == 10 && digits(s, 0, 4, y) && s[4] == '-' && digits(s, 5, 2, m) && s[7] == '-' &&
           digits(s, 8, 2, d) && y >= kFirstYear && y <= kLastYear && m >= 1 && m <= 12 && d >= 1 &&
           d <= daysInMonth(y, m);
}

std::optional<std::string> canonicalMoment(const std::string& s, int zoneOffsetMinutes) {
    int y, mo, d, h = 0, mi = 0, sec = 0, ms = 0;
    // The first ten characters must be a real day in the allowed years before anything else is
    // read, so the digits calls that follow cannot fail.
    if (!isValidDay(s.substr(0, 10))) return std::nullopt;
    digits(s, 0, 4, y);
    digits(s, 5, 2, mo);
    digits(s, 8, 2, d);
    size_t pos = 10;
    int offset = zoneOffsetMinutes;
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        // A time needs both hours and minutes ("T03:04"); seconds are optional.
        if (!digits(s, pos + 1, 2, h) || s.size() < pos + 6 || s[pos + 3] != ':' || !digits(s, pos + 4, 2, mi))
            return std::nullopt;
        pos += 6;
        if (pos < s.size() && s[pos] == ':') {
            if (!digits(s, pos + 1, 2, sec)) return std::nullopt;
            pos += 3;
            if (pos < s.size() && s[pos] == '.') {
                ++pos;
                int scale = 100;
                // Only the first three fraction digits count, because scale reaches 0 after them;
                // "...:05.1239" gives 123 ms.
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    ms += (s[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
            }
        }
        // Hour 24 and second 60 are rejected.
        if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
        if (pos < s.size()) {
            // 'Z' is accepted only as the last character.
            if (s[pos] == 'Z' && pos + 1 == s.size()) offset = 0;
            else if ((s[pos] == '+' || s[pos] == '-') ) {
                int oh, om = 0;
                if (!digits(s, pos + 1, 2, oh)) return std::nullopt;
                size_t p = pos + 3;
                if (p < s.size() && s[p] == ':') ++p;
                // Accepts +HH, +HHMM and +HH:MM.
                if (p < s.size() && !digits(s, p, 2, om)) return std::nullopt;
                if (p < s.size() && p + 2 != s.size()) return std::nullopt;
                // For example, "-03:30" gives -210 minutes.
                offset = (s[pos] == '-' ? -1 : 1) * (oh * 60 + om);
            } else return std::nullopt;
        }
    } else if (pos != s.size()) {
        return std::nullopt;
    }
    long long days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // Local time minus the offset gives UTC: "T10:00" with offset 300 becomes 05:00Z.
    long long secs = days * 86400 + h * 3600 + mi * 60 + sec - offset * 60LL;
    return format(secs * 1000 + ms);
}

std::optional<std::string> dayStart(const std::string& day, int zoneOffsetMinutes, int addDays) {
    if (!isValidDay(day)) return std::nullopt;
    int y, m, d;
    digits(day, 0, 4, y);
    digits(day, 5, 2, m);
    digits(day, 8, 2, d);
    long long days = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + addDays;
    // Local midnight minus the offset; with offset 300 the day starts at 19:00Z on the previous
    // day. An addDays of 1 gives the next day's start, which is the exclusive end of this day.
    return format((days * 86400 - zoneOffsetMinutes * 60LL) * 1000);
}

}  // namespace tovu
