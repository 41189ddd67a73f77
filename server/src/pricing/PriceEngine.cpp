/*
 * Computes an order's price from OrderInput: the rest dates become a DayCounting, then each item
 * and service line is priced and discounted. The lines are summed into totals. Order-wide row
 * amounts are then collected, and the fixed order-wide discount is spent on rent first and
 * penalties second. Tax and delivery are applied last. Line entries in the maps are rounded to
 * cents; totals are rounded to whole units.
 */
#include "pricing/PriceEngine.h"

#include <algorithm>

#include "pricing/LineDiscounts.h"
#include "pricing/LinePricing.h"
#include "pricing/Moments.h"

namespace tovu::pricing {
namespace {

Decimal wholeUnits(Decimal value) { return value.roundedTo(0); }
Decimal cents(Decimal value) { return value.roundedTo(2); }

DayCounting dayCountingOf(const OrderInput& input) {
    std::vector<long long> restDays;
    for (const auto& date : input.restDates) {
        // Rest dates that do not read as YYYY-MM-DD are dropped.
        if (const auto day = parseDay(date)) restDays.push_back(*day);
    }
    return DayCounting(input.transactionSchedule, input.utcOffsetMinutes * kMinuteMs, std::move(restDays));
}

}  // namespace

OrderTotals PriceEngine::priceOrder(const OrderInput& input) {
    const DayCounting counting = dayCountingOf(input);
    const OrderPeriod order{momentOf(input.rentStart, counting.offsetMs()),
                            momentOf(input.rentEnd, counting.offsetMs())};
    // Rest time counts only for daily orders, and a negative value counts as zero.
    const long long restMs = counting.daily() ? std::max(input.restDurationMs, 0LL) : 0;
    OrderTotals totals;

    std::vector<DiscountRow> rows;
    rows.reserve(input.discounts.size());
    for (const auto& row : input.discounts) {
        // Discount rows are read before any line is discounted; rule ids missing from
        // discountRules are gathered in totals.unknownDiscountRules.
        rows.push_back(DiscountRow::read(row, input.discountRules, totals.unknownDiscountRules, counting));
    }
    std::vector<PricedLine> items;
    items.reserve(input.inventories.size());
    for (const auto& item : input.inventories) items.push_back(priceItemLine(item, counting));
    std::vector<PricedLine> services;
    services.reserve(input.services.size());
    for (const auto& service : input.services) services.push_back(priceServiceLine(service, order, restMs, counting));

    Decimal itemSum, itemDiscountedSum;
    for (const auto& item : items) {
        const Decimal discounted = discountedItemPrice(item, rows, input.discountCombine, order, counting);
        itemSum += item.price;
        itemDiscountedSum += discounted;
        // Lines sharing a key share one map entry, and the later line overwrites it; the sums
        // still include both.
        totals.inventoryPriceMap[item.key] = {cents(item.price), cents(discounted)};
        totals.inventoryDaysMap[item.key] = item.rentDays;
    }
    Decimal serviceSum, serviceDiscountedSum;
    for (const auto& service : services) {
        const Decimal discounted = discountedServicePrice(service, rows);
        serviceSum += service.price;
        serviceDiscountedSum += discounted;
        totals.servicePriceMap[service.key] = {cents(service.price), cents(discounted)};
    }
    // Item sums are rounded to cents before whole units, while service sums go straight to whole
    // units.
    totals.priceInventory = wholeUnits(cents(itemSum));
    totals.priceInventoryDiscount = wholeUnits(cents(itemDiscountedSum));
    totals.priceService = wholeUnits(serviceSum);
    totals.priceServiceDiscount = wholeUnits(serviceDiscountedSum);
    totals.priceDelivery = input.priceDelivery;
    totals.price = totals.priceInventory + totals.priceService + totals.priceDelivery;

    const auto computed = discountRowAmounts(rows, items, services, order, counting);
    for (size_t index = 0; index < rows.size(); ++index) {
        const DiscountRow& row = rows[index];
        const auto amount = computed.find(index);
        const bool hasAmount = amount != computed.end();
        if (row.id && hasAmount) totals.discountRowAmountMap[*row.id] = cents(amount->second);
        // A recomputed amount is used only when recalculation is on and the row has both an id and
        // a computed amount; otherwise the row's stored amount counts.
        const Decimal counted = input.recalculateDiscountAmounts && row.id && hasAmount ? amount->second : row.amount;
        if (row.orderWide()) {
            totals.discountRentRowAmount += counted;
            // Only manual rows, rows whose rule is missing and price-mode rows feed the fixed
            // order-wide discount. Percentage rule rows only add to discountRentRowAmount.
            if (row.manual || row.ruleMissing || row.mode == RowMode::Price) totals.additionalDiscount += counted;
        } else if (row.item) {
            totals.discountItemRowAmount += counted;
        }
    }

    // The order-wide fixed discount is spent on the rent first, then on penalties.
    const Decimal zero;
    totals.charged = totals.priceInventoryDiscount + totals.priceServiceDiscount;
    const Decimal penalty = input.penaltyAmount;
    const Decimal payable = maxOf(totals.charged, zero) + maxOf(penalty, zero);
    // Example: charged 100, penalty 30, fixed discount 120. Payable is 130 and spent is 120. Rent
    // takes 100, penalties take 20, rent becomes 0 and penaltyCharged becomes 10.
    const Decimal spent = minOf(maxOf(totals.additionalDiscount, zero), payable);
    totals.additionalDiscountApplied = minOf(spent, maxOf(totals.charged, zero));
    totals.additionalPenaltyDiscount = spent - totals.additionalDiscountApplied;
    const Decimal rent = wholeUnits(totals.charged - totals.additionalDiscountApplied);
    totals.penaltyCharged = penalty - totals.additionalPenaltyDiscount;

    // A negative percent is no tax (it would also leave an included tax undefined at −100 %).
    const Decimal::Units percent = std::max(input.taxPercent.units(), Decimal::Units(0));
    const Decimal::Units hundred = 100 * Decimal::kScale;
    const Decimal taxable = rent + totals.penaltyCharged;
    // An included tax is the part of the amount that is tax: amount × t / (1 + t).
    totals.priceTax = wholeUnits(
        Decimal::fromUnits(Decimal::mulDiv(taxable.units(), percent, input.taxIncluded ? hundred + percent : hundred)));
    // Delivery is added after tax, so it is never taxed.
    const auto due = [&](Decimal amount) {
        const Decimal taxed = input.taxIncluded
                                  ? amount
                                  : Decimal::fromUnits(Decimal::mulDiv(amount.units(), hundred + percent, hundred));
        return wholeUnits(taxed + totals.priceDelivery);
    };
    totals.priceDiscount = due(taxable);
    // The pre-discount figure uses undiscounted line totals and the full penalty, taxed the same
    // way.
    totals.priceBeforeDiscount = due(totals.priceInventory + totals.priceService + penalty);

    totals.discountInventoryAmount = totals.priceInventory - totals.priceInventoryDiscount;
    totals.discountServiceAmount = totals.priceService - totals.priceServiceDiscount;
    // The total discount is line discounts plus the fixed discount spent on rent and on penalties.
    totals.discountAmount = totals.discountInventoryAmount + totals.discountServiceAmount +
                            totals.additionalDiscountApplied + totals.additionalPenaltyDiscount;
    return totals;
}

}  // namespace tovu::pricing
