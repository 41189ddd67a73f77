/*
 * Declares the four order resources (orders, their inventory lines, service lines and discount
 * rows) as field lists that map API names to table columns, for the resource engine to list, read
 * and write. Fields with a writeColumn take values from the body under that column name, while
 * those with only a column, or neither, are read-only. The three kinds of order row share one set
 * of rules for ordering, paging and rights. Service lines also get a validation hook that ties the
 * chosen tariff to the line's service.
 */
#include "orders/OrderResources.h"

#include "db/Connection.h"

namespace tovu::orders {

using resources::Field;
using resources::FieldType;
using resources::ResourceDecl;
using Json = nlohmann::json;

namespace {

// A decimal money value that is never null and has no write column. The order and its lines use it
// for totals filled in elsewhere.
Field readOnlyMoney(const std::string& name) { return {.name = name, .type = FieldType::Decimal, .nullable = false}; }

// Every order row names its order as `request` in the API, stored as order_id. It is required and
// never null, so a line can't be created outside an order.
Field orderField() {
    return {.name = "request", .type = FieldType::Integer, .column = "t.order_id", .writeColumn = "order_id",
            .required = true, .nullable = false, .references = "orders"};
}

// Lines, service lines and discount rows are part of their order: listed in
// full (no pages unless asked), read with the order, written with its change right.
void asPartOfOrder(ResourceDecl& s) {
    s.defaultOrdering = "id";
    s.plainListWithoutPage = true;
    s.viewPerm = "view_orderrequest";
    s.writePermissions("orderrequest");
    // Adding and deleting a line need the same right as changing an order, so a user who may edit
    // an order may also add or remove its lines, services and discounts.
    s.addPerm = s.deletePerm = s.changePerm;
}

// A service line's tariff is one of its service's own; a one-time tariff makes a one-time line.
void serviceTariffOfLine(http::Request& req, Json& values, bool, long long id, http::FieldErrors& errors) {
    // Values arrive keyed by write column (`service_id`, `tarif_id`), while the error is reported
    // under the API name `tarif`.
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    Json service = values.value("service_id", Json()), tariff = values.value("tarif_id", Json());
    if (id && (!values.contains("service_id") || !values.contains("tarif_id"))) {
        auto cur = conn.query("SELECT service_id, tarif_id FROM order_services WHERE id = ? AND tenant_id = ?", {id, tenantId});
        if (!cur.empty()) {
            if (!values.contains("service_id")) service = cur.rows[0][0];
            if (!values.contains("tarif_id")) tariff = cur.rows[0][1];
        }
    }
    // With no tariff there is nothing to check, and any one_time_payment sent in the body stays as
    // sent.
    if (tariff.is_null()) return;
    auto r = conn.query("SELECT one_time_payment FROM service_tariffs WHERE id = ? AND tenant_id = ? AND service_id = ?",
                        {tariff, tenantId, service.is_null() ? Json(0) : service});
    // No row means the tariff is missing, belongs to another tenant, or belongs to another
    // service. All three give the same error.
    if (r.empty()) return errors.add("tarif", http::Text{"tariff_of_other_service", {}});
    // Whenever a tariff is set, the flag is copied from it and replaces any value the body sent.
    values["one_time_payment"] = db::asBool(r.scalar());
}

}  // namespace

// The order head. Its status, type, client, dates, points, discount, penalty and tax settings are
// writable. The price, debt, deposit and bonus totals and the payment status are only read.
ResourceDecl orderDecl() {
    auto s = ResourceDecl::on("orders");
    s.fields = {
        resources::idField(),
        {.name = "unique_id", .type = FieldType::Text, .writeColumn = "unique_id", .maxLength = 100},
        {.name = "status", .type = FieldType::Integer, .writeColumn = "status", .nullable = false, .defaultValue = 0},
        {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false, .defaultValue = 0},
        {.name = "client", .type = FieldType::Integer, .column = "t.client_id", .writeColumn = "client_id",
         .references = "clients"},
        {.name = "rent_start", .type = FieldType::DateTime, .writeColumn = "rent_start"},
        {.name = "rent_end", .type = FieldType::DateTime, .writeColumn = "rent_end"},
        {.name = "rent_fact_start", .type = FieldType::DateTime},
        {.name = "rent_fact_end", .type = FieldType::DateTime},
        {.name = "autorenewal", .type = FieldType::Bool, .writeColumn = "autorenewal", .nullable = false,
         .defaultValue = false},
        {.name = "rental_point", .type = FieldType::Integer, .column = "t.rental_point_id",
         .writeColumn = "rental_point_id", .references = "rental_points"},
        {.name = "rental_point_return", .type = FieldType::Integer, .column = "t.rental_point_return_id",
         .writeColumn = "rental_point_return_id", .references = "rental_points"},
        {.name = "default_tarif_period", .type = FieldType::Integer, .column = "t.default_tarif_period_id",
         .writeColumn = "default_tarif_period_id", .references = "time_periods"},
        {.name = "discount", .type = FieldType::Integer, .column = "t.discount_id", .writeColumn = "discount_id",
         .references = "discounts"},
        {.name = "discount_type", .type = FieldType::Integer, .writeColumn = "discount_type"},
        {.name = "discount_amount", .type = FieldType::Decimal, .writeColumn = "discount_amount"},
        {.name = "discount_combine", .type = FieldType::Bool, .writeColumn = "discount_combine", .nullable = false},
        {.name = "penalty_disabled", .type = FieldType::Bool, .writeColumn = "penalty_disabled", .nullable = false},
        {.name = "penalty_step_duriation", .type = FieldType::Text, .writeColumn = "penalty_step_duriation",
         .nullable = false, .maxLength = 50},
        readOnlyMoney("penalty_amount"),
        {.name = "tax_percent", .type = FieldType::Decimal, .writeColumn = "tax_percent", .nullable = false},
        {.name = "tax_included", .type = FieldType::Bool, .writeColumn = "tax_included", .nullable = false},
        readOnlyMoney("price"),
        readOnlyMoney("price_inventory"),
        readOnlyMoney("price_service"),
        readOnlyMoney("price_delivery"),
        readOnlyMoney("price_tax"),
        readOnlyMoney("price_discount"),
        readOnlyMoney("price_accrued"),
        readOnlyMoney("paid_amount"),
        readOnlyMoney("debt"),
        {.name = "payment_status", .type = FieldType::Integer, .nullable = false},
        readOnlyMoney("deposit_total"),
        readOnlyMoney("deposit_due"),
        readOnlyMoney("deposit_held"),
        readOnlyMoney("bonus_used"),
        readOnlyMoney("bonus_max"),
        {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false},
        {.name = "deleted", .type = FieldType::Bool, .nullable = false},
        resources::createdAtField(),
        {.name = "plus_id", .type = FieldType::Integer},
    };
    // Lists show the highest ids first unless the caller asks for another ordering.
    s.defaultOrdering = "-id";
    // The list's export asks for every filtered order in one page.
    s.maxPageSize = 10000;
    s.viewPerm = "view_orderrequest";
    s.writePermissions("orderrequest");
    return s;
}

// An inventory line of an order. It names a unit, a product group or a set, with its tariff and
// period. The API's `key` is stored as client_key, and the price fields are read-only.
ResourceDecl orderItemDecl() {
    auto s = ResourceDecl::on("order_items");
    s.fields = {
        resources::idField(),
        orderField(),
        {.name = "inventory", .type = FieldType::Integer, .column = "t.inventory_id", .writeColumn = "inventory_id",
         .references = "inventories"},
        {.name = "inventory_group", .type = FieldType::Integer, .column = "t.inventory_group_id",
         .writeColumn = "inventory_group_id", .references = "inventory_groups"},
        {.name = "set", .type = FieldType::Integer, .column = "t.set_id", .writeColumn = "set_id",
         .references = "inventory_sets"},
        {.name = "set_group", .type = FieldType::Text, .writeColumn = "set_group", .maxLength = 100},
        {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false, .defaultValue = 0},
        {.name = "tarif", .type = FieldType::Integer, .column = "t.tarif_id", .writeColumn = "tarif_id",
         .references = "tariffs"},
        {.name = "tarif_price", .type = FieldType::Decimal, .writeColumn = "tarif_price", .nullable = false,
         .defaultValue = "0"},
        {.name = "tarif_duration", .type = FieldType::Text, .writeColumn = "tarif_duration", .nullable = false,
         .maxLength = 50, .defaultValue = ""},
        {.name = "discount", .type = FieldType::Integer, .column = "t.discount_id", .writeColumn = "discount_id",
         .references = "discounts"},
        {.name = "start_at", .type = FieldType::DateTime, .writeColumn = "start_at"},
        {.name = "end_at", .type = FieldType::DateTime, .writeColumn = "end_at"},
        {.name = "fact_start_at", .type = FieldType::DateTime},
        {.name = "fact_end_at", .type = FieldType::DateTime},
        {.name = "exchange", .type = FieldType::Integer, .column = "t.exchange_id"},
        readOnlyMoney("penalty_amount"),
        {.name = "warehouse", .type = FieldType::Integer, .column = "t.warehouse_id", .writeColumn = "warehouse_id"},
        {.name = "counterparty", .type = FieldType::Integer, .column = "t.counterparty_id",
         .writeColumn = "counterparty_id"},
        {.name = "available_amount", .type = FieldType::Decimal, .writeColumn = "available_amount"},
        readOnlyMoney("price"),
        readOnlyMoney("price_discount"),
        {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false},
        {.name = "key", .type = FieldType::Text, .column = "t.client_key", .writeColumn = "client_key",
         .maxLength = 100},
        resources::createdAtField(),
    };
    // Applied after the fields are set; it changes only ordering, paging and rights.
    asPartOfOrder(s);
    return s;
}

// A service line of an order, optionally tied to one inventory line through `request_inventory`.
// `object_id` repeats the row id, and `service_name` is read from the service by a subquery for
// each row.
ResourceDecl orderServiceDecl() {
    auto s = ResourceDecl::on("order_services");
    s.fields = {
        resources::idField(),
        {.name = "object_id", .type = FieldType::Integer, .column = "t.id"},
        orderField(),
        {.name = "service", .type = FieldType::Integer, .column = "t.service_id", .writeColumn = "service_id",
         .references = "services"},
        {.name = "service_name", .type = FieldType::Text,
         .column = "(SELECT sv.name FROM services sv WHERE sv.id = t.service_id)"},
        {.name = "request_inventory", .type = FieldType::Integer, .column = "t.order_item_id",
         .writeColumn = "order_item_id", .references = "order_items"},
        {.name = "tarif", .type = FieldType::Integer, .column = "t.tarif_id", .writeColumn = "tarif_id",
         .references = "service_tariffs"},
        {.name = "tarif_price", .type = FieldType::Decimal, .writeColumn = "tarif_price", .nullable = false,
         .defaultValue = "0"},
        {.name = "tarif_duration", .type = FieldType::Text, .writeColumn = "tarif_duration", .nullable = false,
         .maxLength = 50, .defaultValue = ""},
        {.name = "one_time_payment", .type = FieldType::Bool, .writeColumn = "one_time_payment", .nullable = false,
         .defaultValue = false},
        {.name = "start_at", .type = FieldType::DateTime, .writeColumn = "start_at"},
        {.name = "end_at", .type = FieldType::DateTime, .writeColumn = "end_at"},
        {.name = "worker", .type = FieldType::Integer, .column = "t.worker_id", .writeColumn = "worker_id"},
        {.name = "info", .type = FieldType::Text, .writeColumn = "info", .nullable = false, .maxLength = 2000,
         .defaultValue = ""},
        {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false},
        readOnlyMoney("price"),
        readOnlyMoney("price_discount"),
        {.name = "key", .type = FieldType::Text, .column = "t.client_key", .writeColumn = "client_key",
         .maxLength = 100},
        resources::createdAtField(),
    };
    asPartOfOrder(s);
    // Runs on create and update, so a tariff change or a service change is checked against the
    // other.
    s.validate = serviceTariffOfLine;
    return s;
}

// A discount row of an order. It can point at an inventory line or a service line. Unlike the
// lines, its period is a plain date rather than a date-time.
ResourceDecl orderDiscountDecl() {
    auto s = ResourceDecl::on("order_discounts");
    s.fields = {
        resources::idField(),
        orderField(),
        {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false, .defaultValue = 0},
        {.name = "discount", .type = FieldType::Integer, .column = "t.discount_id", .writeColumn = "discount_id",
         .references = "discounts"},
        {.name = "discount_amount", .type = FieldType::Decimal, .writeColumn = "discount_amount", .nullable = false,
         .defaultValue = "0"},
        {.name = "scheduled", .type = FieldType::Bool, .writeColumn = "scheduled", .nullable = false,
         .defaultValue = false},
        {.name = "scheduled_amount", .type = FieldType::Decimal, .writeColumn = "scheduled_amount",
         .nullable = false, .defaultValue = "0"},
        {.name = "start_at", .type = FieldType::Date, .writeColumn = "start_at"},
        {.name = "end_at", .type = FieldType::Date, .writeColumn = "end_at"},
        {.name = "request_inventory", .type = FieldType::Integer, .column = "t.order_item_id",
         .writeColumn = "order_item_id", .references = "order_items"},
        {.name = "request_service", .type = FieldType::Integer, .column = "t.order_service_id",
         .writeColumn = "order_service_id", .references = "order_services"},
        {.name = "destination", .type = FieldType::Integer, .writeColumn = "destination", .nullable = false,
         .defaultValue = 0},
        {.name = "created_by", .type = FieldType::Integer, .writeColumn = "created_by"},
        resources::createdAtField(),
    };
    asPartOfOrder(s);
    return s;
}

}  // namespace tovu::orders
