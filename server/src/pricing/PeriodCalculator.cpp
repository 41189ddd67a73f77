/*
 * Finds where an open order, held as price-input JSON, would end for an asked number of total
 * days, work days or an amount, and what it would cost then. The constructor reads the order's
 * start, end, zone offset and daily flag, plus the context's schedule marks, free-first-day flag
 * and work pattern. Each query first settles a day count, and endForTotalDays turns that count
 * into an end moment. resultAt then counts the days with daysAt and prices a copy made by
 * moveOrderEnd through PriceEngine. After construction every call is const, and the stored order
 * JSON is only copied.
 */
#include "pricing/PeriodCalculator.h"

#include <algorithm>
#include <cstdio>

#include "pricing/DayCounting.h"
#include "pricing/LenientJson.h"
#include "pricing/Moments.h"
#include "pricing/PriceEngine.h"
#include "pricing/PricingJson.h"

namespace tovu::pricing {
namespace {

using nlohmann::json;

// A missing, non-string or unreadable value gives nullopt, and a bare date reads as local
// midnight.
std::optional<long long> momentIn(const json& object, const char* key, long long offsetMs) {
    const json& value = member(object, key);
    if (!value.is_string()) return std::nullopt;
    const auto parsed = parseMoment(value.get_ref<const std::string&>(), offsetMs);
    return parsed ? std::optional<long long>(parsed->at) : std::nullopt;
}

// An item's period after the order moves from (S0, E0) to (S1, E1).
void moveItemPeriod(std::optional<long long>& start, std::optional<long long>& end, std::optional<long long> s0,
                    std::optional<long long> e0, long long s1, long long e1) {
    // Line ends that matched the old order bounds follow the new ones; the line is then clamped
    // into [s1, e1]. Example: the order end moves from day 5 to day 3. A line ending on day 5
    // takes day 3 as its end, and so does one ending on day 4.
    if (start && start == s0) start = s1;
    if (end && end == e0) end = e1;
    if (start && *start <= s1) {
        start = s1;
        // This keeps the end from falling before a start that was just pinned to s1.
        if (end && *end < s1) end = s1;
    }
    if (end && *end >= e1) {
        end = e1;
        if (start && *start > e1) start = e1;
    }
}

}  // namespace

std::string formatDay(long long day) {
    const auto [year, month, date] = civilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", year, month, date);
    return text;
}

// Always written in UTC with 'Z'. floorDiv keeps the time of day non-negative for earlier moments:
// -1 formats as 1969-12-31T23:59:59.999Z.
std::string formatMoment(long long at) {
    const long long day = floorDiv(at, kDayMs);
    const long long ms = at - day * kDayMs;
    const long long seconds = ms / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%sT%02lld:%02lld:%02lld.%03lldZ", formatDay(day).c_str(), seconds / 3600,
                  seconds % 3600 / 60, seconds % 60, ms % 1000);
    return text;
}

json moveOrderEnd(const json& order, long long newEnd, long long offsetMs) {
    json moved = order;
    const auto s0 = momentIn(order, "rent_start", offsetMs);
    const auto e0 = momentIn(order, "rent_end", offsetMs);
    // Without a readable start, newEnd also serves as s1, and rent_start is left untouched.
    const long long s1 = s0.value_or(newEnd);
    const long long e1 = newEnd;
    if (s0) moved["rent_start"] = formatMoment(s1);
    moved["rent_end"] = formatMoment(e1);
    if (moved.contains("inventories") && moved["inventories"].is_array()) {
        for (json& item : moved["inventories"]) {
            if (!item.is_object()) continue;
            const json& returned = member(item, "fact_end_at");
            // Lines with a non-blank return time keep their period.
            if (returned.is_string() && !trimSpaces(returned.get_ref<const std::string&>()).empty()) continue;
            auto start = momentIn(item, "start_at", offsetMs);
            auto end = momentIn(item, "end_at", offsetMs);
            moveItemPeriod(start, end, s0, e0, s1, e1);
            if (start) item["start_at"] = formatMoment(*start);
            if (end) item["end_at"] = formatMoment(*end);
        }
    }
    if (moved.contains("services") && moved["services"].is_array()) {
        for (json& service : moved["services"]) {
            if (!service.is_object()) continue;
            const auto start = momentIn(service, "start_at", offsetMs);
            const auto end = momentIn(service, "end_at", offsetMs);
            // A service start is moved to s1 when it equals the old start or lies before s1. Its
            // end is moved to e1 when it equals the old end or lies after e1.
            if (start && !(start != s0 && s1 <= *start)) service["start_at"] = formatMoment(s1);
            if (end && !(end != e0 && e1 >= *end)) service["end_at"] = formatMoment(e1);
        }
    }
    return moved;
}

json PeriodResult::toJson() const {
    json dates = json::array();
    for (long long day : restDays) dates.push_back(formatDay(day));
    return {{"end", end ? json(formatMoment(*end)) : json()},
            {"total_days", totalDays},
            {"work_days", workDays},
            {"rest_dates", dates},
            {"rest_duration", restSeconds},
            {"amount", amount.toString()},
            {"no_effect", noEffect},
            {"rounded", rounded}};
}

PeriodCalculator::PeriodCalculator(json order, const json& context) : order_(std::move(order)) {
    const OrderInput input = orderInputFromJson(order_);
    offsetMs_ = input.utcOffsetMinutes * kMinuteMs;
    daily_ = input.transactionSchedule;
    start_ = momentIn(order_, "rent_start", offsetMs_);
    end_ = momentIn(order_, "rent_end", offsetMs_);
    startDay_ = start_ ? dayOf(*start_, offsetMs_) : 0;
    // The end's local clock time is truncated to whole minutes and reused for each asked end;
    // local 18:30:45 gives 66,600,000 ms.
    endClockMs_ = end_ ? timeOfDay(*end_, offsetMs_) / kMinuteMs * kMinuteMs : 0;
    const json& schedule = member(context, "schedule");
    if (schedule.is_object()) {
        for (auto it = schedule.begin(); it != schedule.end(); ++it) {
            // Only keys that read as YYYY-MM-DD become marks, each meaning off (true) or working
            // (false).
            if (const auto day = parseDay(it.key())) marks_[*day] = readFlag(it.value());
        }
    }
    const auto startMark = marks_.find(startDay_);
    // When the context gives no free_first_day, the second argument applies: the start day's
    // schedule mark, or true when that day is unmarked.
    freeFirstDay_ = readFlag(member(context, "free_first_day"), startMark == marks_.end() || startMark->second);
    const json& pattern = member(context, "pattern");
    work_ = readInteger(member(pattern, "work_days"), 0);
    rest_ = readInteger(member(pattern, "rest_days"), 0);
    const json& weekdays = member(pattern, "rest_weekdays");
    if (weekdays.is_array()) {
        // Unreadable entries pass -1 as the fallback, which matches none of the weekdays 0–6.
        for (const json& day : weekdays) restWeekdays_.insert(readInteger(day, -1));
    }
}

bool PeriodCalculator::patternRest(long long index) const {
    if (rest_ <= 0) return false;
    if (work_ + rest_ == 7) {
        // A 7-day pattern is read by weekday. Day 0 gives (0 + 3) % 7 = 3, a Thursday, and the
        // outer + 7 keeps days before 1970 non-negative. Without listed weekdays the last rest_
        // days of the week rest: rest_ = 2 gives weekdays 5 and 6.
        const long long weekday = ((startDay_ + index + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday; Monday = 0
        return restWeekdays_.empty() ? weekday >= 7 - rest_ : restWeekdays_.count(weekday) > 0;
    }
    // A cycle of work days then rest days; a pattern without work days rests nowhere.
    if (work_ <= 0) return false;
    // Indexes are taken in blocks of work_ days, and odd-numbered blocks rest. With work_ = 3,
    // indexes 3–5 rest and 6–8 work.
    return (index / work_) % 2 == 1;
}

bool PeriodCalculator::isDayOff(long long index, long long counted) const {
    if (index == 0) {
        // In a one-day order the first day follows only the pattern. In longer orders the
        // free-first-day flag wins over marks and pattern, and a mark otherwise wins over the
        // pattern.
        if (counted == 1) return patternRest(0);
        if (freeFirstDay_) return true;
    }
    const auto mark = marks_.find(startDay_ + index);
    return mark != marks_.end() ? mark->second : patternRest(index);
}

PeriodCalculator::DaysAtEnd PeriodCalculator::daysAt(std::optional<long long> end) const {
    DaysAtEnd days;
    days.total = DayCounting(daily_, offsetMs_, {}).countDays(start_, end);
    days.work = days.total;
    // Rest days are counted only for daily orders with both bounds; otherwise every counted day is
    // a work day.
    if (!daily_ || !start_ || !end) return days;
    long long restMs = 0;
    for (long long index = 0; index < days.total; ++index) {
        if (!isDayOff(index, days.total)) continue;
        const long long day = startDay_ + index;
        days.restDays.push_back(day);
        // Rest time is the overlap of each off day with [start, end], so a partial day counts only
        // its covered part. With a start at local 14:00 and day 0 off, that day adds 10 h.
        const long long from = std::max(midnightOf(day, offsetMs_), *start_);
        const long long to = std::min(midnightOf(day + 1, offsetMs_), *end);
        restMs += std::max(to - from, 0LL);
    }
    days.work = days.total - static_cast<long long>(days.restDays.size());
    days.restSeconds = floorDiv(restMs, 1000);
    return days;
}

long long PeriodCalculator::readDayCount(const json& value) {
    const auto parsed = readDecimal(value);
    if (!parsed) return 1;
    const Decimal::Units rounded = Decimal::divRound(parsed->units(), Decimal::kScale);
    // Example: 0.4 rounds to 0 and is raised to 1; 5000 is cut to 3650.
    return static_cast<long long>(std::clamp<Decimal::Units>(rounded, 1, kMaxDays));
}

std::optional<long long> PeriodCalculator::endForTotalDays(long long days) const {
    if (!start_) return std::nullopt;
    if (!daily_) return *start_ + days * kDayMs;
    // The end is aimed at the order's end clock on the last day. If that is not after the start
    // (days = 1, start 10:00, end clock 09:00), the next midnight is used instead.
    long long end = midnightOf(startDay_ + days - 1, offsetMs_) + endClockMs_;
    if (end <= *start_) end = midnightOf(startDay_ + days, offsetMs_);
    const DayCounting counting(true, offsetMs_, {});
    // At most three one-day nudges bring DayCounting's count to the asked number. If the count
    // still differs, the last try is returned.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const long long counted = counting.countDays(start_, end);
        if (counted == days) break;
        end += counted < days ? kDayMs : -kDayMs;
    }
    return end;
}

Decimal PeriodCalculator::amountAt(std::optional<long long> end) const {
    // Without an end, the stored order is priced unchanged.
    if (!end) return PriceEngine::priceOrder(orderInputFromJson(order_)).priceDiscount;
    json moved = moveOrderEnd(order_, *end, offsetMs_);
    if (daily_) {
        const DaysAtEnd days = daysAt(end);
        json dates = json::array();
        for (long long day : days.restDays) dates.push_back(formatDay(day));
        // Daily orders get rest dates and duration recomputed for the new end, replacing the
        // stored ones.
        moved["rest_dates"] = dates;
        moved["rest_duration"] = days.restSeconds;
    }
    return PriceEngine::priceOrder(orderInputFromJson(moved)).priceDiscount;
}

PeriodResult PeriodCalculator::resultAt(std::optional<long long> end) const {
    DaysAtEnd days = daysAt(end);
    PeriodResult result;
    result.end = end;
    result.totalDays = days.total;
    result.workDays = days.work;
    result.restDays = std::move(days.restDays);
    result.restSeconds = days.restSeconds;
    result.amount = amountAt(end).roundedTo(2);
    return result;
}

PeriodResult PeriodCalculator::forTotalDays(const json& days) const {
    return resultAt(endForTotalDays(readDayCount(days)));
}

PeriodResult PeriodCalculator::forWorkDays(const json& days) const {
    const long long wanted = readDayCount(days);
    if (!daily_) return resultAt(endForTotalDays(wanted));
    long long found = kMaxDays;
    long long workingAfterFirst = 0;
    // Day 0 is re-tested for each total because its status depends on the count; indexes 1 onward
    // are tallied once. Example with a free first day, no other rest, and wanted = 2: total 1
    // gives 1 work day and total 2 gives 1, so total 3 is found. If the target is never reached,
    // found stays kMaxDays.
    for (long long total = 1; total <= kMaxDays; ++total) {
        const long long working = workingAfterFirst + (isDayOff(0, total) ? 0 : 1);
        if (working >= wanted) {
            found = total;
            break;
        }
        if (!isDayOff(total, total + 1)) ++workingAfterFirst;
    }
    return resultAt(endForTotalDays(found));
}

PeriodResult PeriodCalculator::forAmount(const json& amount) const {
    const Decimal target = readMoney(amount);
    const auto amountFor = [&](long long days) { return amountAt(endForTotalDays(days)); };
    const Decimal first = amountFor(1);
    const Decimal last = amountFor(kMaxDays);
    // Equal prices at 1 and kMaxDays days mean the day count does not move the amount. The current
    // end is then reported, flagged noEffect.
    if (first == last) {
        PeriodResult result = resultAt(start_ ? end_ : std::nullopt);
        result.noEffect = true;
        return result;
    }
    long long days;
    if (first > target) {
        days = 1;
    } else if (last <= target) {
        days = kMaxDays;
    } else {
        // The binary search keeps amountFor(low) ≤ target < amountFor(high) and finds the longest
        // period whose amount fits the target. This assumes the amount grows with days; it takes
        // about 12 pricings.
        long long low = 1, high = kMaxDays;
        while (high - low > 1) {
            const long long middle = (low + high) / 2;
            if (amountFor(middle) <= target) {
                low = middle;
            } else {
                high = middle;
            }
        }
        days = low;
    }
    PeriodResult result = resultAt(endForTotalDays(days));
    // The cent-rounded amount is compared with the target, so any difference sets rounded.
    result.rounded = result.amount != target;
    return result;
}

PeriodResult PeriodCalculator::atEnd() const { return resultAt(start_ ? end_ : std::nullopt); }

std::optional<long long> PeriodCalculator::endForDefaultPeriod(const json& periodSeconds) const {
    const auto seconds = readDecimal(periodSeconds);
    const Decimal::Units periodMs = seconds ? Decimal::divRound(seconds->units(), 1000) : 0;
    // A missing, zero or negative period, or one above that bound, leaves the order's end as it
    // is.
    if (!start_ || periodMs <= 0 || periodMs > 9007199254740991LL) return end_;
    const long long span = end_ ? *end_ - *start_ : 0;
    // Example: with a one-day period and a 30-hour span, ceil(30 / 24) = 2, so the end is start +
    // 48 h. An order without an end has span 0 and gets one period.
    const long long periods = std::max(1LL, ceilDiv(span, static_cast<long long>(periodMs)));
    return *start_ + periods * static_cast<long long>(periodMs);
}

}  // namespace tovu::pricing
