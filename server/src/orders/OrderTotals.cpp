#include "orders/OrderTotals.h"

#include "clients/ClientAggregates.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "orders/OrderEnums.h"
#include "orders/PaymentSchedule.h"
#include "orders/PaymentState.h"
#include "orders/PricingInput.h"
#include "pricing/PriceEngine.h"
#include "pricing/PricingJson.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

// Amounts of the engine's answer and of the stored order, exactly (never through a double).
pricing::Decimal decimal(const Json& v) {
    if (v.is_string()) return pricing::Decimal::parse(v.get<std::string>()).value_or(pricing::Decimal());
    if (v.is_number_integer()) return pricing::Decimal::fromInteger(v.get<long long>());
    if (v.is_number()) return pricing::Decimal::fromDouble(v.get<double>()).value_or(pricing::Decimal());
    return {};
}

std::string money(const Json& v) { return decimal(v).toString(2); }

void storeLinePrices(db::Connection& conn, const char* table, const Json& map, long long tenantId) {
    for (auto& [key, prices] : map.items()) {
        if (!prices.is_array() || prices.size() < 2) continue;
        conn.query(std::string("UPDATE ") + table + " SET price = ?, price_discount = ? WHERE id = ? AND tenant_id = ?",
                   {money(prices[0]), money(prices[1]), std::stoll(key), tenantId});
    }
}

// A rule row's amount is what its rule comes to on this order (the amount the rows dialog
// shows); it is stored so that the order-wide fixed discount, which counts stored amounts,
// takes it off, and lists and reports read the same figure. Rows whose rule is unknown keep
// theirs. Returns whether any stored amount changed.
bool storeRuleRowAmounts(db::Connection& conn, long long tenantId, pricing::OrderInput& input,
                         const pricing::OrderTotals& totals) {
    bool changed = false;
    for (auto& row : input.discounts) {
        if (row.type != pricing::DiscountRowType::Discount || !row.id || !row.discount ||
            !input.discountRules.count(*row.discount))
            continue;
        const auto computed = totals.discountRowAmountMap.find(*row.id);
        if (computed == totals.discountRowAmountMap.end() || computed->second == row.discountAmount) continue;
        row.discountAmount = computed->second;
        conn.query("UPDATE order_discounts SET discount_amount = ? WHERE id = ? AND tenant_id = ?",
                   {row.discountAmount.toString(2), *row.id, tenantId});
        changed = true;
    }
    return changed;
}

}  // namespace

void OrderTotals::recompute(db::Connection& conn, long long tenantId, long long orderId) {
    Json out;
    try {
        Json input = loadPricingInput(conn, tenantId, orderId);
        if (input.is_null()) return;
        // The days off of a daily order decide how many days it is priced for.
        if (PaymentSchedule::arrangeDays(conn, tenantId, orderId, input)) loadDaysOff(conn, tenantId, orderId, input);
        // The same engine (and the same rules) as the editor's live totals.
        auto engineInput = pricing::orderInputFromJson(input);
        auto totals = pricing::PriceEngine::priceOrder(engineInput);
        // Rule rows' amounts do not change line prices, so one more pass settles the totals.
        if (storeRuleRowAmounts(conn, tenantId, engineInput, totals)) totals = pricing::PriceEngine::priceOrder(engineInput);
        out = pricing::toJson(totals);
    } catch (const pricing::PricingRangeError&) {
        throw http::ApiError(400, http::Text{"amounts_out_of_range", {}}, "amounts_out_of_range");
    }

    auto head = conn.query("SELECT paid_amount, status FROM orders WHERE id = ?", {orderId});
    const auto due = decimal(out["priceDiscount"]).roundedTo(2);
    const auto paid = decimal(head.rows[0][0]).roundedTo(2);
    const auto payment = PaymentState::of(due, paid, static_cast<OrderStatus>(db::asInt(head.rows[0][1])));
    conn.query(
        "UPDATE orders SET price = ?, price_inventory = ?, price_service = ?, price_delivery = ?, price_tax = ?, "
        "price_discount = ?, debt = ?, payment_status = ? WHERE id = ? AND tenant_id = ?",
        {money(out["priceBeforeDiscount"]), money(out["priceInventory"]), money(out["priceService"]),
         money(out["priceDelivery"]), money(out["priceTax"]), due.toString(2), payment.debt.toString(2),
         static_cast<int>(payment.status), orderId, tenantId});
    storeLinePrices(conn, "order_items", out["inventoryPriceMap"], tenantId);
    storeLinePrices(conn, "order_services", out["servicePriceMap"], tenantId);
    PaymentSchedule::spreadAmounts(conn, tenantId, orderId, due);
    refreshClient(conn, tenantId, orderId);
}

void OrderTotals::refreshClient(db::Connection& conn, long long tenantId, long long orderId) {
    auto client = conn.query("SELECT client_id FROM orders WHERE id = ? AND tenant_id = ?", {orderId, tenantId});
    if (!client.empty() && !client.scalar().is_null())
        clients::ClientAggregates::refresh(conn, tenantId, db::asInt(client.scalar()));
}

}  // namespace tovu::orders
