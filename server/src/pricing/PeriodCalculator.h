#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pricing/Decimal.h"

namespace tovu::pricing {

// The end, days and amount of an order for a number of days asked for.
struct PeriodResult {
    std::optional<long long> end;  // null without a start
    long long totalDays = 0;
    long long workDays = 0;
    std::vector<long long> restDays;
    long long restSeconds = 0;
    Decimal amount;
    bool noEffect = false;  // the amount does not depend on the number of days
    bool rounded = false;   // the amount reached differs from the one asked for

    nlohmann::json toJson() const;
};

// The period calculator of an open order, on the order's price input (JSON, as the engines
// share it) and its day context: schedule marks, work pattern, free first day.
class PeriodCalculator {
public:
    static constexpr long long kMaxDays = 3650;

    PeriodCalculator(nlohmann::json order, const nlohmann::json& context);

    PeriodResult forTotalDays(const nlohmann::json& days) const;
    PeriodResult forWorkDays(const nlohmann::json& days) const;
    PeriodResult forAmount(const nlohmann::json& amount) const;
    PeriodResult atEnd() const;
    // start + t × max(1, ceil(d / t)); a period of no length leaves the end as it is.
    std::optional<long long> endForDefaultPeriod(const nlohmann::json& periodSeconds) const;

    bool isDayOff(long long index, long long counted) const;
    std::optional<long long> endForTotalDays(long long days) const;
    // An asked day count: rounded half up and kept within 1…3650 (unreadable input is 1).
    static long long readDayCount(const nlohmann::json& value);

private:
    struct DaysAtEnd {
        long long total = 0;
        long long work = 0;
        std::vector<long long> restDays;
        long long restSeconds = 0;
    };

    bool patternRest(long long index) const;
    DaysAtEnd daysAt(std::optional<long long> end) const;
    Decimal amountAt(std::optional<long long> end) const;
    PeriodResult resultAt(std::optional<long long> end) const;

    nlohmann::json order_;
    long long offsetMs_ = 0;
    bool daily_ = false;
    std::optional<long long> start_;
    std::optional<long long> end_;
    long long startDay_ = 0;
    long long endClockMs_ = 0;
    std::map<long long, bool> marks_;
    bool freeFirstDay_ = true;
    long long work_ = 0;
    long long rest_ = 0;
    std::set<long long> restWeekdays_;
};

// A copy of the price input whose order ends at `newEnd`, with the lines moved as the editor
// moves them: returned lines stay, the others follow the order's start and end.
nlohmann::json moveOrderEnd(const nlohmann::json& order, long long newEnd, long long offsetMs);
// "YYYY-MM-DDTHH:MM:SS.mmmZ", the form moments are stored in.
std::string formatMoment(long long at);
std::string formatDay(long long day);

}  // namespace tovu::pricing
