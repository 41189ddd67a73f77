/*
 * Builds the price engine's JSON input for a stored order from the order, its lines, its service
 * lines and its discount rows. The discount rules those rows name are added next. For orders with
 * a transaction schedule, the days off and the rest duration go in last. Every query is scoped to
 * the tenant.
 */
#include "orders/PricingInput.h"

#include "common/Time.h"
#include "db/Connection.h"
#include "orders/DiscountRules.h"
#include "orders/OrderWeekday.h"
#include "orders/PaymentSchedule.h"
#include "pricing/PricingJson.h"
#include "pricing/RestDuration.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

// Keeps SQL NULL as JSON null rather than turning it into text.
Json text(const Json& v) { return v.is_null() ? Json(nullptr) : Json(db::asText(v)); }

}  // namespace

Json loadPricingInput(db::Connection& conn, long long tenantId, long long orderId) {
    auto o = conn.query(
        "SELECT rent_start, rent_end, penalty_amount, tax_percent, tax_included, discount_combine, type, "
        "price_delivery FROM orders WHERE id = ? AND tenant_id = ?",
        {orderId, tenantId});
    // Returns JSON null when the order does not exist for this tenant.
    if (o.empty()) return nullptr;
    const auto& r = o.rows[0];
    // `transaction_schedule` is true only for order type 1. `rest_dates` and `rest_duration` start
    // empty and stay so unless `loadDaysOff` fills them.
    Json in = {
        {"rent_start", text(r[0])},
        {"rent_end", text(r[1])},
        {"penalty_amount", db::asText(r[2])},
        {"tax_percent", db::asText(r[3])},
        {"tax_included", db::asBool(r[4])},
        {"discount_combine", db::asBool(r[5])},
        {"transaction_schedule", db::asInt(r[6]) == 1},
        {"price_delivery", db::asText(r[7])},
        {"rest_dates", Json::array()},
        {"rest_duration", 0},
        {"utc_offset_minutes", serviceZoneOffset()},
        {"discountRules", Json::object()},
        {"inventories", Json::array()},
        {"services", Json::array()},
        {"discounts", Json::array()},
    };
    // Lines in id order, keyed by their id as text. The id and exchange id are passed through
    // unconverted, so a NULL exchange stays null.
    for (auto& row : conn.query("SELECT id, type, tarif_price, tarif_duration, start_at, end_at, exchange_id "
                                "FROM order_items WHERE order_id = ? AND tenant_id = ? ORDER BY id",
                                {orderId, tenantId})
                         .rows)
        in["inventories"].push_back({{"key", db::asText(row[0])},
                                     {"id", row[0]},
                                     {"type", db::asInt(row[1])},
                                     {"tarif_price", db::asText(row[2])},
                                     {"tarif_duration", db::asText(row[3])},
                                     {"start_at", text(row[4])},
                                     {"end_at", text(row[5])},
                                     {"exchange", row[6]}});
    // A service line with no start or end of its own takes the order's rent start or end.
    for (auto& row : conn.query("SELECT id, tarif_price, tarif_duration, start_at, end_at, one_time_payment "
                                "FROM order_services WHERE order_id = ? AND tenant_id = ? ORDER BY id",
                                {orderId, tenantId})
                         .rows)
        in["services"].push_back({{"key", db::asText(row[0])},
                                  {"id", row[0]},
                                  {"tarif_price", db::asText(row[1])},
                                  {"tarif_duration", db::asText(row[2])},
                                  {"start_at", row[3].is_null() ? in["rent_start"] : text(row[3])},
                                  {"end_at", row[4].is_null() ? in["rent_end"] : text(row[4])},
                                  {"one_time_payment", db::asBool(row[5])}});
    // The discount id and the line and service ids stay raw, so NULL references come through as
    // null.
    for (auto& row : conn.query("SELECT id, type, discount_id, discount_amount, scheduled, scheduled_amount, start_at, "
                                "end_at, order_item_id, order_service_id, destination FROM order_discounts "
                                "WHERE order_id = ? AND tenant_id = ? ORDER BY id",
                                {orderId, tenantId})
                         .rows)
        in["discounts"].push_back({{"id", row[0]},
                                   {"type", db::asInt(row[1])},
                                   {"discount", row[2]},
                                   {"discount_amount", db::asText(row[3])},
                                   {"scheduled", db::asBool(row[4])},
                                   {"scheduled_amount", db::asText(row[5])},
                                   {"start_at", text(row[6])},
                                   {"end_at", text(row[7])},
                                   {"request_inventory", row[8]},
                                   {"request_service", row[9]},
                                   {"destination", db::asInt(row[10])}});
    // The rules the order's rows name, deleted ones included: an old order keeps its price.
    std::vector<long long> rules;
    // Only integer discount ids are collected; rows with no rule are skipped.
    for (const auto& row : in["discounts"])
        if (row["discount"].is_number_integer()) rules.push_back(row["discount"].get<long long>());
    in["discountRules"] = DiscountRules::forPricing(conn, tenantId, rules);
    // Runs last because the rest duration is computed from the whole input built above.
    loadDaysOff(conn, tenantId, orderId, in);
    return in;
}

void loadDaysOff(db::Connection& conn, long long tenantId, long long orderId, Json& input) {
    // Without a transaction schedule the empty defaults stay.
    if (!input.value("transaction_schedule", false)) return;
    Json dates = Json::array();
    for (auto& date : PaymentSchedule::daysOff(conn, tenantId, orderId)) dates.push_back(date);
    // `rest_dates` is set before `orderInputFromJson` reads the input, so the rest duration counts
    // these days.
    input["rest_dates"] = dates;
    // Service lines are charged for time, so the days off come off it too; as in the editor,
    // only for an order with a work pattern of its own.
    input["rest_duration"] = OrderWeekday::load(conn, tenantId, orderId)
                                 ? pricing::restDurationSeconds(pricing::orderInputFromJson(input))
                                 : 0;
}

}  // namespace tovu::orders
