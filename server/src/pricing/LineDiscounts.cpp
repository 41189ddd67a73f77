/*
 * Turns discount rows into money: what one row takes off an item, the discounted price of each
 * item and service, and the amount each row stands for in the order. rowDiscount is the step for
 * items; discountedItemPrice either sums every applicable row on the full price or applies the
 * item's own percentages first and other rows to what remains. discountRowAmounts finds lines by
 * id through temporary indexes of pointers into the line vectors, which stay valid while those
 * vectors are unchanged.
 */
#include "pricing/LineDiscounts.h"

#include <unordered_map>

namespace tovu::pricing {
namespace {

const PricedLine* findById(const std::unordered_map<long long, const PricedLine*>& lines, long long id) {
    const auto found = lines.find(id);
    return found == lines.end() ? nullptr : found->second;
}

std::unordered_map<long long, const PricedLine*> indexById(const std::vector<PricedLine>& lines) {
    std::unordered_map<long long, const PricedLine*> index;
    for (const auto& line : lines) {
        // emplace never replaces, so a repeated id keeps its first line.
        if (line.id) index.emplace(*line.id, &line);  // the first line of an id wins
    }
    return index;
}

Decimal amountOnLine(const DiscountRow& row, const PricedLine* line, const OrderPeriod& order,
                     const DayCounting& counting) {
    // A fixed rule stands for its value whether or not its line exists.
    if (row.mode == RowMode::Price) return row.ruleValue;
    // Without a line only an unscheduled hand-typed amount remains.
    if (!line) return row.manual && !row.scheduled ? row.amount : Decimal();
    const long long overlap = row.overlapDays(*line, order, counting);
    if (row.manual) {
        // A scheduled row is an amount per shared day: 2.50 over 4 days gives 10.00.
        if (row.scheduled) return row.scheduledAmount.times(overlap);
        return line->rentDays > 0
                   ? minOf(row.amount,
                           Decimal::fromUnits(Decimal::mulDiv(line->price.units(), overlap, line->rentDays)))
                   : row.amount;
    }
    // Non-manual rows with neither a percent nor a price mode stand for nothing here.
    return row.mode == RowMode::Percent ? row.percentOfDays(*line, line->price, overlap) : Decimal();
}

}  // namespace

Decimal rowDiscount(const DiscountRow& row, const PricedLine& item, Decimal base, const OrderPeriod& order,
                    const DayCounting& counting) {
    Decimal amount;
    if (row.mode == RowMode::Percent) {
        // Percentages apply whether or not the row names an item, prorated by the shared days.
        amount = row.percentOfDays(item, base, row.overlapDays(item, order, counting));
    } else if (!row.item) {
        // Order-wide fixed or hand-typed rows take nothing off a single item.
        return Decimal();
    } else if (row.mode == RowMode::Price) {
        amount = row.ruleValue;
    } else {
        amount = row.manualShare(item, base, row.overlapDays(item, order, counting));
    }
    // A row never takes more than the base it works on.
    return minOf(base, amount);
}

Decimal discountedItemPrice(const PricedLine& item, const std::vector<DiscountRow>& rows, bool combine,
                            const OrderPeriod& order, const DayCounting& counting) {
    if (combine) {
        Decimal total;
        for (const auto& row : rows) {
            if (row.appliesToItem(item)) total += rowDiscount(row, item, item.price, order, counting);
        }
        // Every reduction is taken from the full price, and the result is floored at zero.
        return maxOf(item.price - total, Decimal());
    }
    Decimal own;
    for (const auto& row : rows) {
        // Stage one: rows naming this item with a percentage, on the full price.
        if (row.item && row.mode == RowMode::Percent && row.appliesToItem(item)) {
            own += rowDiscount(row, item, item.price, order, counting);
        }
    }
    const Decimal remaining = maxOf(item.price - own, Decimal());
    Decimal rest;
    for (const auto& row : rows) {
        if (!row.appliesToItem(item)) continue;
        // Stage two works on the remainder: price 100 with an item row of 10% and an order-wide
        // 20% over all days gives 90, then 90 − 18 = 72, against 70 when combining.
        if (!row.item || row.ruleMissing || row.mode == RowMode::Price) {
            rest += rowDiscount(row, item, remaining, order, counting);
        }
    }
    return maxOf(remaining - rest, Decimal());
}

Decimal discountedServicePrice(const PricedLine& service, const std::vector<DiscountRow>& rows) {
    Decimal total;
    for (const auto& row : rows) {
        // Service percentages are not prorated by days; each is capped at the price, so 10% and
        // 15% of 50 leave 37.50.
        if (row.manual || row.mode != RowMode::Percent || !row.appliesToService(service)) continue;
        total += minOf(service.price, Decimal::fromUnits(Decimal::mulDiv(service.price.units(), row.ruleValue.units(),
                                                                         Decimal::kScale * 100)));
    }
    return maxOf(service.price - total, Decimal());
}

std::map<size_t, Decimal> discountRowAmounts(const std::vector<DiscountRow>& rows, const std::vector<PricedLine>& items,
                                             const std::vector<PricedLine>& services, const OrderPeriod& order,
                                             const DayCounting& counting) {
    const auto itemsById = indexById(items);
    const auto servicesById = indexById(services);
    std::map<size_t, Decimal> amounts;
    for (size_t index = 0; index < rows.size(); ++index) {
        const DiscountRow& row = rows[index];
        const bool limited = !row.orderWide();
        const bool forOrder = !limited && row.destination == DiscountDestination::Request;
        // Unscheduled hand-typed rows bound to one line get no entry.
        if (row.manual && !row.scheduled && limited) continue;
        if (row.ruleMissing) {
            amounts[index] = row.amount;
        } else if (forOrder && (row.scheduled || !row.manual)) {
            Decimal total;
            for (const auto& item : items) total += amountOnLine(row, &item, order, counting);
            amounts[index] = total;
        } else if (row.item) {
            // An unknown id gives a null line, which amountOnLine handles.
            amounts[index] = amountOnLine(row, findById(itemsById, *row.item), order, counting);
        } else if (forOrder) {
            // An unscheduled hand-typed order row keeps its stored amount.
            amounts[index] = row.amount;
        } else if (row.service) {
            amounts[index] = amountOnLine(row, findById(servicesById, *row.service), order, counting);
        }
    }
    return amounts;
}

}  // namespace tovu::pricing
