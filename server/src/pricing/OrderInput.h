#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pricing/Decimal.h"

namespace tovu::pricing {

// Moments are ISO 8601 texts (as stored); without a zone they are the tenant's wall-clock
// time, a bare "YYYY-MM-DD" is local midnight, and an empty or unreadable text is absent.

// Almaty, the tenants' zone, has kept UTC+5 all year since 2024.
inline constexpr int kDefaultUtcOffsetMinutes = 300;

enum class ItemKind { Rent = 0, Sell = 1 };

// One order item (`OrderItem`) as the engine reads it.
struct ItemInput {
    std::string key;  // key of the line in the output maps
    std::optional<long long> id;
    ItemKind type = ItemKind::Rent;
    Decimal tarifPrice;
    long long tarifDurationMs = 0;  // see readDurationMs
    std::string startAt;
    std::string endAt;
    bool exchanged = false;  // a replaced line
    std::string factEndAt;   // returned (kept when the period calculator moves the end)
};

struct ServiceInput {
    std::string key;
    std::optional<long long> id;
    Decimal tarifPrice;
    long long tarifDurationMs = 0;
    std::string startAt;  // the order's when empty
    std::string endAt;
    bool oneTimePayment = false;
};

enum class DiscountRowType { Discount = 0, Manual = 1 };
enum class DiscountDestination { Request = 0, Inventory = 1, Service = 2 };
enum class DiscountValueType { Percentage = 0, Price = 1 };

// A row of the order's discounts (`OrderDiscount`).
struct DiscountRowInput {
    std::optional<long long> id;
    DiscountRowType type = DiscountRowType::Discount;
    std::optional<long long> discount;  // the rule of a DISCOUNT row
    Decimal discountAmount;
    bool scheduled = false;
    Decimal scheduledAmount;
    std::string startAt;
    std::string endAt;
    std::optional<long long> requestInventory;
    std::optional<long long> requestService;
    DiscountDestination destination = DiscountDestination::Request;
};

struct DiscountRule {
    Decimal value;
    DiscountValueType discountType = DiscountValueType::Percentage;
};

// Everything the price of one order depends on.
struct OrderInput {
    std::string rentStart;
    std::string rentEnd;
    std::vector<ItemInput> inventories;
    std::vector<ServiceInput> services;
    std::vector<DiscountRowInput> discounts;
    std::map<long long, DiscountRule> discountRules;  // the tenant's rules by id
    Decimal priceDelivery;
    Decimal penaltyAmount;
    Decimal taxPercent;
    bool taxIncluded = false;
    bool discountCombine = true;
    bool transactionSchedule = false;    // daily billing (a DAY order)
    std::vector<std::string> restDates;  // days off, "YYYY-MM-DD"
    long long restDurationMs = 0;        // days off inside the order's period
    bool recalculateDiscountAmounts = false;
    int utcOffsetMinutes = kDefaultUtcOffsetMinutes;  // the zone in which days are counted
};

}  // namespace tovu::pricing
