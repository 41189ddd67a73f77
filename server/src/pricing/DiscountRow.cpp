/*
 * Builds DiscountRow values from raw input and, per priced line, answers whether a row applies,
 * how many rent days it shares with the line and the order, and what a percent or hand-typed row
 * takes off. read resolves the rule and the row's bounds once; overlapDays then intersects the
 * row, line and order windows, and percentOfDays and manualShare scale by that overlap over the
 * line's rentDays.
 */
#include "pricing/DiscountRow.h"

#include <algorithm>

#include "pricing/Moments.h"

namespace tovu::pricing {
namespace {

// An absent bound means no bound, so the other side wins; two present starts give the later one.
std::optional<long long> latest(std::optional<long long> a, std::optional<long long> b) {
    if (!a) return b;
    return !b || *a > *b ? a : b;
}

// The same for ends: the earlier present end wins.
std::optional<long long> earliest(std::optional<long long> a, std::optional<long long> b) {
    if (!a) return b;
    return !b || *a < *b ? a : b;
}

std::optional<ParsedMoment> readMoment(const std::string& text, long long offsetMs) {
    // Empty text means the row has no bound on that side.
    if (text.empty()) return std::nullopt;
    return parseMoment(text, offsetMs);
}

}  // namespace

DiscountRow DiscountRow::read(const DiscountRowInput& input, const std::map<long long, DiscountRule>& rules,
                              std::vector<long long>& unknownRules, const DayCounting& counting) {
    DiscountRow row;
    row.id = input.id;
    row.manual = input.type == DiscountRowType::Manual;
    const DiscountRule* rule = nullptr;
    if (!row.manual && input.discount) {
        const auto found = rules.find(*input.discount);
        if (found != rules.end()) {
            rule = &found->second;
        } else if (std::find(unknownRules.begin(), unknownRules.end(), *input.discount) == unknownRules.end()) {
            unknownRules.push_back(*input.discount);
        }
    }
    if (rule) {
        row.mode = rule->discountType == DiscountValueType::Price ? RowMode::Price : RowMode::Percent;
        row.ruleValue = rule->value;
    }
    // A rule row whose rule is not found, or which has no rule id, stays in Manual mode and counts
    // with its stored amount.
    row.ruleMissing = !row.manual && !rule;
    row.amount = input.discountAmount;
    row.scheduled = input.scheduled;
    row.scheduledAmount = input.scheduledAmount;
    if (const auto start = readMoment(input.startAt, counting.offsetMs())) row.start = start->at;
    if (const auto end = readMoment(input.endAt, counting.offsetMs())) {
        // On daily orders a bare end date includes that whole day for overlaps; coverEnd always
        // includes it, for the validity test of lines without days.
        row.end = end->dateOnly && counting.daily() ? end->at + kDayMs : end->at;
        row.coverEnd = end->dateOnly ? end->at + kDayMs : end->at;
    }
    row.item = input.requestInventory;
    row.service = input.requestService;
    row.destination = input.destination;
    return row;
}

bool DiscountRow::appliesToItem(const PricedLine& line) const {
    // A line without an id never matches a row that names an item.
    if (item) return line.id && *item == *line.id;
    return !service && destination != DiscountDestination::Service;
}

bool DiscountRow::appliesToService(const PricedLine& line) const {
    // A row naming both an item and a service applies only to that item.
    if (service) return !item && line.id && *service == *line.id;
    return !item && destination != DiscountDestination::Inventory;
}

long long DiscountRow::overlapDays(const PricedLine& line, const OrderPeriod& order,
                                   const DayCounting& counting) const {
    // Absent bounds are skipped, so an open-ended row covers the line's and the order's window.
    return counting.countDays(latest(latest(start, line.start), order.start),
                              earliest(earliest(end, line.end), order.end));
}

Decimal DiscountRow::percentOfDays(const PricedLine& line, Decimal base, long long overlap) const {
    if (line.rentDays > 0) {
        // base × overlap × percent / (100 × rentDays), with the percent in millionths: base
        // 100.00, overlap 3 of 10 days and 20% give 6.00.
        return Decimal::fromUnits(
            Decimal::mulDiv(base.times(overlap).units(), ruleValue.units(), Decimal::kScale * 100 * line.rentDays));
    }
    const auto at = line.start;
    // Half-open validity: the line's start must be on or after the row's start and before
    // coverEnd; a line without a start counts as valid.
    const bool valid = !at || ((!start || *start <= *at) && (!coverEnd || *at < *coverEnd));
    return valid ? Decimal::fromUnits(Decimal::mulDiv(base.units(), ruleValue.units(), Decimal::kScale * 100))
                 : Decimal();
}

Decimal DiscountRow::manualShare(const PricedLine& line, Decimal base, long long overlap) const {
    // A line without days takes the whole typed amount.
    if (line.rentDays <= 0) return amount;
    // Capped at the base prorated to the overlap: base 90 over 2 of 3 days gives 60, so a typed
    // 100 becomes 60.
    return minOf(amount, Decimal::fromUnits(Decimal::mulDiv(base.units(), overlap, line.rentDays)));
}

}  // namespace tovu::pricing
