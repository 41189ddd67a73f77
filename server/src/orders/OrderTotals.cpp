#include "orders/OrderTotals.h"

#include <cstdio>

#include "clients/ClientAggregates.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "orders/OrderEnums.h"
#include "orders/PaymentSchedule.h"
#include "orders/PricingInput.h"
#include "pricing/PriceEngine.h"
#include "pricing/PricingJson.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

double number(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return std::strtod(v.get<std::string>().c_str(), nullptr);
    return 0;
}

std::string money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v + (v >= 0 ? 1e-9 : -1e-9));
    return buf;
}

PaymentStatus paymentStatus(double due, double paid) {
    if (paid >= due - 0.005) return PaymentStatus::Paid;
    return paid > 0.005 ? PaymentStatus::PartlyPaid : PaymentStatus::Pending;
}

void storeLinePrices(db::Connection& conn, const char* table, const Json& map, long long tenantId) {
    for (auto& [key, prices] : map.items()) {
        if (!prices.is_array() || prices.size() < 2) continue;
        conn.query(std::string("UPDATE ") + table + " SET price = ?, price_discount = ? WHERE id = ? AND tenant_id = ?",
                   {money(number(prices[0])), money(number(prices[1])), std::stoll(key), tenantId});
    }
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
        out = pricing::toJson(pricing::PriceEngine::priceOrder(pricing::orderInputFromJson(input)));
    } catch (const pricing::PricingRangeError&) {
        throw http::ApiError(400, http::Text{"amounts_out_of_range", {}}, "amounts_out_of_range");
    }

    const double due = number(out["priceDiscount"]);
    const double paid = number(conn.query("SELECT paid_amount FROM orders WHERE id = ?", {orderId}).scalar());
    conn.query(
        "UPDATE orders SET price = ?, price_inventory = ?, price_service = ?, price_delivery = ?, price_tax = ?, "
        "price_discount = ?, debt = ?, payment_status = ? WHERE id = ? AND tenant_id = ?",
        {money(number(out["priceBeforeDiscount"])), money(number(out["priceInventory"])),
         money(number(out["priceService"])), money(number(out["priceDelivery"])), money(number(out["priceTax"])),
         money(due), money(due - paid), static_cast<int>(paymentStatus(due, paid)), orderId, tenantId});
    storeLinePrices(conn, "order_items", out["inventoryPriceMap"], tenantId);
    storeLinePrices(conn, "order_services", out["servicePriceMap"], tenantId);
    PaymentSchedule::spreadAmounts(conn, tenantId, orderId, pricing::Decimal::parse(money(due)).value_or(pricing::Decimal()));
    refreshClient(conn, tenantId, orderId);
}

void OrderTotals::refreshClient(db::Connection& conn, long long tenantId, long long orderId) {
    auto client = conn.query("SELECT client_id FROM orders WHERE id = ? AND tenant_id = ?", {orderId, tenantId});
    if (!client.empty() && !client.scalar().is_null())
        clients::ClientAggregates::refresh(conn, tenantId, db::asInt(client.scalar()));
}

}  // namespace tovu::orders
