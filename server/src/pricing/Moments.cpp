/*
 * Parses the stored date and date-time texts into day numbers and UTC milliseconds, and converts
 * between civil dates and day numbers that count 1970-01-01 as day 0. Parsing reads fixed
 * character positions through digitsAt. It checks the text's shape first and the calendar ranges
 * last, then applies either the text's own zone or the caller's offset.
 */
#include "pricing/Moments.h"

#include "pricing/Decimal.h"

namespace tovu::pricing {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` digits at `at`.
std::optional<int> digitsAt(std::string_view text, size_t at, size_t count) {
    // The bounds check comes first, so a short text gives nullopt instead of reading past its end.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A date is valid when it survives a round trip through its day number: 2023-02-29 lands on the
// day of 2023-03-01, whose day of month is 1, not 29.
bool validDate(long long year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    return civilFromDays(daysFromCivil(year, month, day))[2] == day;
}

struct DateParts {
    int year, month, day;
};

std::optional<DateParts> datePrefix(std::string_view text) {
    // Checks only the YYYY-MM-DD shape at the start of the text. Month and day ranges are left to
    // validDate, and anything after index 10 is left to the caller.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    if (!year || !month || !day) return std::nullopt;
    return DateParts{*year, *month, *day};
}

}  // namespace

// Rounds the quotient towards minus infinity, unlike C++ division: floorDiv(-7, 2) gives -4 where
// -7 / 2 gives -3. A negative divisor is handled by negating both operands.
long long floorDiv(long long a, long long b) {
    if (b < 0) return floorDiv(-a, -b);
    long long q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

// Example: ceilDiv(7, 2) = -floorDiv(-7, 2) = 4.
long long ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }

long long daysFromCivil(long long year, int month, int day) {
    // January and February are counted in the previous year, so a leap day is the last day of its
    // counting year. Check for 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4 ×
    // 146097 + 135080 − 719468 = 0.
    const long long y = month <= 2 ? year - 1 : year;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil. It returns {year, month, day}, with the month in 1–12.
std::array<long long, 3> civilFromDays(long long days) {
    const long long z = days + 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::optional<long long> parseDay(std::string_view input) {
    const std::string_view text = trimSpaces(input);
    // The text must be exactly ten characters after trimming, so a date followed by a time is
    // rejected here and is read by parseMoment's longer path.
    if (text.size() != 10) return std::nullopt;
    const auto date = datePrefix(text);
    if (!date || !validDate(date->year, date->month, date->day)) return std::nullopt;
    return daysFromCivil(date->year, date->month, date->day);
}

std::optional<ParsedMoment> parseMoment(std::string_view input, long long offsetMs) {
    const std::string_view text = trimSpaces(input);
    // A bare date is local midnight, day × kDayMs − offsetMs, and is flagged dateOnly.
    if (const auto day = parseDay(text)) return ParsedMoment{*day * kDayMs - offsetMs, true};
    const auto date = datePrefix(text);
    // Date and time may be separated by 'T', 't' or a space. Seconds, fraction and zone are all
    // optional after HH:MM.
    if (!date || text.size() < 16 || (text[10] != 'T' && text[10] != 't' && text[10] != ' ') || text[13] != ':') {
        return std::nullopt;
    }
    const auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2);
    if (!hour || !minute) return std::nullopt;
    size_t at = 16;
    int second = 0;
    int millis = 0;
    if (at < text.size() && text[at] == ':') {
        const auto parsed = digitsAt(text, at + 1, 2);
        if (!parsed) return std::nullopt;
        second = *parsed;
        at += 3;
        if (at < text.size() && text[at] == '.') {
            const size_t begin = ++at;
            while (at < text.size() && isDigit(text[at])) ++at;
            if (at == begin) return std::nullopt;
            // Any number of fraction digits is accepted, but only the first three count, padded
            // with zeros: ".5" gives 500 ms and ".12345" gives 123 ms.
            for (size_t i = 0; i < 3; ++i) millis = millis * 10 + (begin + i < at ? text[begin + i] - '0' : 0);
        }
    }
    long long zoneMs = offsetMs;
    if (at < text.size()) {
        const char sign = text[at];
        // 'Z' is accepted only as the last character. A 'Z' followed by more text falls through to
        // the final else and fails.
        if ((sign == 'Z' || sign == 'z') && at + 1 == text.size()) {
            zoneMs = 0;
        } else if (sign == '+' || sign == '-') {
            const auto hours = digitsAt(text, at + 1, 2);
            if (!hours) return std::nullopt;
            size_t next = at + 3;
            int minutes = 0;
            // Zone minutes are optional and may follow a colon, but they must end the text: "+05",
            // "+05:00" and "+0500" all read as 300 minutes.
            if (next < text.size()) {
                if (text[next] == ':') ++next;
                const auto parsed = digitsAt(text, next, 2);
                if (!parsed || next + 2 != text.size()) return std::nullopt;
                minutes = *parsed;
            }
            if (*hours > 23 || minutes > 59) return std::nullopt;
            zoneMs = (sign == '-' ? -1 : 1) * (*hours * 60LL + minutes) * kMinuteMs;
        } else {
            return std::nullopt;
        }
    }
    // Calendar and clock ranges are checked only after the whole text is read. A second of 60 is
    // rejected.
    if (!validDate(date->year, date->month, date->day) || *hour > 23 || *minute > 59 || second > 59)
        return std::nullopt;
    // The result is the local fields minus the zone: 2024-03-01T10:00+05:00 gives 05:00 UTC of
    // that day.
    const long long at_ = daysFromCivil(date->year, date->month, date->day) * kDayMs +
                          ((*hour * 60LL + *minute) * 60 + second) * 1000 + millis - zoneMs;
    return ParsedMoment{at_, false};
}

}  // namespace tovu::pricing
