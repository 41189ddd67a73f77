/*
 * Converts the loosely typed order JSON into OrderInput, and converts OrderTotals back into JSON
 * with every amount written as decimal text. Fields are read through the lenient readers. Lists
 * that are not arrays read as empty, and absent or unreadable fields fall back to the readers'
 * defaults. Lines get keys so that the output maps can name them.
 */
#include "pricing/PricingJson.h"

#include "pricing/LenientJson.h"

namespace tovu::pricing {
namespace {

using nlohmann::json;

// A static empty array lets listOf return a reference in every case.
const json kEmptyArray = json::array();

const json& listOf(const json& object, const char* key) {
    const json& value = member(object, key);
    return value.is_array() ? value : kEmptyArray;
}

// The key is taken from the key string as-is, else from a numeric key as its text, else from the
// id, else from the line's position. Two lines with the same key end up in one output map entry.
std::string lineKey(const json& key, const std::optional<long long>& id, size_t index) {
    if (key.is_string()) return key.get<std::string>();
    if (key.is_number()) return numberText(key);
    return id ? std::to_string(*id) : std::to_string(index);
}

ItemInput readItem(const json& item, size_t index) {
    ItemInput line;
    line.id = readId(member(item, "id"));
    line.key = lineKey(member(item, "key"), line.id, index);
    // Only type 1 is a sale; any other value, or none, is a rental.
    line.type = readInteger(member(item, "type"), 0) == 1 ? ItemKind::Sell : ItemKind::Rent;
    line.tarifPrice = readMoney(member(item, "tarif_price"));
    line.tarifDurationMs = readDurationMs(member(item, "tarif_duration"));
    line.startAt = readText(member(item, "start_at"));
    line.endAt = readText(member(item, "end_at"));
    const json& exchange = member(item, "exchange");
    // An exchange of true or of any readable id marks the line as replaced.
    line.exchanged = exchange == true || readId(exchange).has_value();
    line.factEndAt = readText(member(item, "fact_end_at"));
    return line;
}

ServiceInput readService(const json& service, size_t index) {
    ServiceInput line;
    line.id = readId(member(service, "id"));
    line.key = lineKey(member(service, "key"), line.id, index);
    line.tarifPrice = readMoney(member(service, "tarif_price"));
    line.tarifDurationMs = readDurationMs(member(service, "tarif_duration"));
    line.startAt = readText(member(service, "start_at"));
    line.endAt = readText(member(service, "end_at"));
    line.oneTimePayment = readFlag(member(service, "one_time_payment"));
    return line;
}

DiscountDestination readDestination(const json& value) {
    // Values other than numbers and strings read as 0, so they go to Request, as do numbers other
    // than 1 and 2.
    const long long number = value.is_number() || value.is_string() ? readInteger(value, 0) : 0;
    if (number == 1) return DiscountDestination::Inventory;
    if (number == 2) return DiscountDestination::Service;
    return DiscountDestination::Request;
}

DiscountRowInput readRow(const json& row) {
    DiscountRowInput input;
    input.id = readId(member(row, "id"));
    // Only type 1 is manual; anything else is a DISCOUNT row.
    input.type = readInteger(member(row, "type"), 0) == 1 ? DiscountRowType::Manual : DiscountRowType::Discount;
    input.discount = readId(member(row, "discount"));
    input.discountAmount = readMoney(member(row, "discount_amount"));
    input.scheduled = readFlag(member(row, "scheduled"));
    input.scheduledAmount = readMoney(member(row, "scheduled_amount"));
    input.startAt = readText(member(row, "start_at"));
    input.endAt = readText(member(row, "end_at"));
    input.requestInventory = readId(member(row, "request_inventory"));
    input.requestService = readId(member(row, "request_service"));
    input.destination = readDestination(member(row, "destination"));
    return input;
}

void readRule(const json& rule, std::optional<long long> id, std::map<long long, DiscountRule>& rules) {
    if (!rule.is_object()) return;
    // An id inside the rule wins over the id from its object key. Rules with neither id are
    // skipped.
    if (const auto own = readId(member(rule, "id"))) id = own;
    if (!id) return;
    // A repeated id reuses the same entry, so the later rule overwrites its value and type.
    DiscountRule& target = rules[*id];
    target.value = readMoney(member(rule, "discount"));
    target.discountType =
        readInteger(member(rule, "discount_type"), 0) == 1 ? DiscountValueType::Price : DiscountValueType::Percentage;
}

json pairJson(const std::pair<Decimal, Decimal>& prices) {
    return json::array({prices.first.toString(), prices.second.toString()});
}

}  // namespace

OrderInput orderInputFromJson(const json& input) {
    OrderInput order;
    order.rentStart = readText(member(input, "rent_start"));
    order.rentEnd = readText(member(input, "rent_end"));
    const json& inventories = listOf(input, "inventories");
    for (size_t i = 0; i < inventories.size(); ++i) order.inventories.push_back(readItem(inventories[i], i));
    const json& services = listOf(input, "services");
    for (size_t i = 0; i < services.size(); ++i) order.services.push_back(readService(services[i], i));
    for (const json& row : listOf(input, "discounts")) order.discounts.push_back(readRow(row));
    const json& rules = member(input, "discountRules");
    // Rules may come as an array of objects carrying ids, or as an object keyed by id.
    if (rules.is_array()) {
        for (const json& rule : rules) readRule(rule, std::nullopt, order.discountRules);
    } else if (rules.is_object()) {
        for (auto it = rules.begin(); it != rules.end(); ++it)
            readRule(it.value(), readId(json(it.key())), order.discountRules);
    }
    order.priceDelivery = readMoney(member(input, "price_delivery"));
    order.penaltyAmount = readMoney(member(input, "penalty_amount"));
    order.taxPercent = readMoney(member(input, "tax_percent"));
    order.taxIncluded = readFlag(member(input, "tax_included"));
    const json& combine = member(input, "discount_combine");
    // Only JSON false or the text "false" turns combining off; a missing or other value leaves it
    // on.
    order.discountCombine = !(combine == false || combine == "false");
    order.transactionSchedule = readFlag(member(input, "transaction_schedule"));
    for (const json& date : listOf(input, "rest_dates")) order.restDates.push_back(readText(date));
    order.restDurationMs = readDurationMs(member(input, "rest_duration"));
    order.recalculateDiscountAmounts = readFlag(member(input, "recalculate_discount_amounts"));
    // Zones lie within 18 hours of UTC; anything else is taken as unset.
    const long long offset = readInteger(member(input, "utc_offset_minutes"), kDefaultUtcOffsetMinutes);
    // Example: 600 is kept, while 1200 falls back to 300.
    order.utcOffsetMinutes =
        offset > 18 * 60 || offset < -18 * 60 ? kDefaultUtcOffsetMinutes : static_cast<int>(offset);
    return order;
}

json toJson(const OrderTotals& totals) {
    json out;
    // Every map is written even when empty, so readers always find an object.
    out["inventoryPriceMap"] = json::object();
    for (const auto& [key, prices] : totals.inventoryPriceMap) out["inventoryPriceMap"][key] = pairJson(prices);
    out["servicePriceMap"] = json::object();
    for (const auto& [key, prices] : totals.servicePriceMap) out["servicePriceMap"][key] = pairJson(prices);
    out["inventoryDaysMap"] = json::object();
    for (const auto& [key, days] : totals.inventoryDaysMap) out["inventoryDaysMap"][key] = days;
    out["discountRowAmountMap"] = json::object();
    for (const auto& [id, amount] : totals.discountRowAmountMap)
        out["discountRowAmountMap"][std::to_string(id)] = amount.toString();
    const std::pair<const char*, const Decimal*> amounts[] = {
        {"priceInventory", &totals.priceInventory},
        {"priceInventoryDiscount", &totals.priceInventoryDiscount},
        {"priceService", &totals.priceService},
        {"priceServiceDiscount", &totals.priceServiceDiscount},
        {"priceDelivery", &totals.priceDelivery},
        {"price", &totals.price},
        {"additionalDiscount", &totals.additionalDiscount},
        {"additionalDiscountApplied", &totals.additionalDiscountApplied},
        {"additionalPenaltyDiscount", &totals.additionalPenaltyDiscount},
        {"charged", &totals.charged},
        {"penaltyCharged", &totals.penaltyCharged},
        {"priceTax", &totals.priceTax},
        {"priceDiscount", &totals.priceDiscount},
        {"priceBeforeDiscount", &totals.priceBeforeDiscount},
        {"discountInventoryAmount", &totals.discountInventoryAmount},
        {"discountServiceAmount", &totals.discountServiceAmount},
        {"discountAmount", &totals.discountAmount},
        {"discountItemRowAmount", &totals.discountItemRowAmount},
        {"discountRentRowAmount", &totals.discountRentRowAmount},
    };
    // Amounts are written as text through toString rather than as JSON numbers.
    for (const auto& [name, amount] : amounts) out[name] = amount->toString();
    out["unknownDiscountRules"] = totals.unknownDiscountRules;
    return out;
}

}  // namespace tovu::pricing
