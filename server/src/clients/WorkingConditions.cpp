/*
 * Declares the working-conditions resource for the shared resource engine and mounts it. Before a
 * write, the validator rebuilds the row as it would be afterwards by laying the submitted columns
 * over either defaults or the stored row. It then checks the fields the chosen condition needs and
 * rewrites the columns that condition does not use, so what gets written depends on validation
 * having run.
 */
#include "clients/WorkingConditions.h"

#include "app/Services.h"
#include "db/Connection.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::FieldErrors;
using http::Request;
using http::Text;
using resources::Field;
using resources::FieldType;
using resources::ResourceDecl;
using Json = nlohmann::json;

namespace {

enum Condition { kPercentage = 0, kFixedAmount = 1, kSplit = 2 };

// The condition as it will be once `values` (column -> value) are written.
Json merged(Request& req, const Json& values, bool creating, long long id) {
    // Defaults used when creating; they also stay in place on update when no row with this id
    // belongs to the caller's tenant.
    Json row = {{"condition", 0}, {"value", nullptr}, {"split_client", 0}, {"split_company", 0}};
    if (!creating) {
        auto r = req.conn().query("SELECT condition, value, split_client, split_company FROM working_conditions "
                                  "WHERE id = ? AND tenant_id = ?",
                                  {id, req.caller.tenantId});
        if (!r.empty())
            for (size_t c = 0; c < r.columns.size(); ++c) row[r.columns[c]] = r.rows[0][c];
    }
    // Submitted columns win over stored ones, so a request that sends only "value" is checked
    // against the stored condition.
    for (auto& [k, v] : values.items()) row[k] = v;
    return row;
}

void validate(Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
    Json row = merged(req, values, creating, id);
    const long long condition = db::asInt(row["condition"]);
    // A condition outside 0..2 stops validation here, before the shares or the value are looked
    // at.
    if (condition < kPercentage || condition > kSplit) {
        errors.add("condition", Text{"invalid_choice", {row["condition"].dump()}});
        return;
    }
    if (condition == kSplit) {
        long long client = db::asInt(row["split_client"]), company = db::asInt(row["split_company"]);
        // Both shares must be non-negative and add up to exactly 100, e.g. 70 and 30; the error is
        // filed under split_client even when split_company is the bad one.
        if (client < 0 || company < 0 || client + company != 100) errors.add("split_client", Text{"split_sum", {}});
        // A split condition stores value as "0.00" whatever was sent, so the written row carries
        // no leftover amount.
        values["value"] = "0.00";
        return;
    }
    if (row["value"].is_null()) errors.add("value", Text{"condition_value_required", {}});
    else if (std::strtod(db::asText(row["value"]).c_str(), nullptr) < 0)
        errors.add("value", Text{"invalid_number", {}});
    // Percentage and fixed-amount conditions zero both shares, so switching away from a split
    // clears the old shares.
    values["split_client"] = values["split_company"] = 0;
}

ResourceDecl makeDecl() {
    auto s = ResourceDecl::on("working_conditions");
    // Builds an integer reference field that reads from the table aliased "t" and writes the bare
    // column.
    auto id = [](const char* name, const char* column, const char* references) {
        return Field{.name = name, .type = FieldType::Integer, .column = std::string("t.") + column,
                     .writeColumn = column, .references = references};
    };
    s.fields = {resources::idField(),
                id("parent", "parent_id", "working_conditions"),
                id("client", "client_id", "clients"),
                id("request", "request_id", ""),
                {.name = "condition", .type = FieldType::Integer, .writeColumn = "condition", .nullable = false,
                 .defaultValue = kPercentage},
                {.name = "value", .type = FieldType::Decimal, .writeColumn = "value"},
                {.name = "split_client", .type = FieldType::Integer, .writeColumn = "split_client", .nullable = false},
                {.name = "split_company", .type = FieldType::Integer, .writeColumn = "split_company", .nullable = false},
                resources::createdAtField()};
    s.defaultOrdering = "-id";
    s.viewPerm = "view_client";
    s.writePermissions("client");
    s.validate = validate;
    return s;
}

}  // namespace

void WorkingConditions::registerRoutes(http::Router& router, const app::Services& services) {
    // Static, so the declaration is built on the first call and stays alive after registerRoutes
    // returns.
    static const ResourceDecl decl = makeDecl();
    services.engine.mount(router, "v1/crm/requests/conditions", decl);
}

}  // namespace tovu::clients
