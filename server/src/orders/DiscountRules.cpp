/*
 * Defines the tenant's discount rules as a resource of the generic resource engine, mounts it
 * under `v1/crm/discounts`, and reads chosen rules for the price engine. The engine calls
 * `validate` on create and on update with the submitted values. On an update that sends only one
 * of `discount_type` and `discount`, the other is read from the stored row, so the percentage
 * limit still holds after a partial edit. `forPricing` fetches any number of rules in a single
 * query.
 */
#include "orders/DiscountRules.h"

#include <cmath>

#include "db/Connection.h"
#include "http/ApiError.h"
#include "resources/ResourceEngine.h"

namespace tovu::orders {

using http::FieldErrors;
using http::Request;
using http::Text;
using resources::FieldType;
using resources::ResourceDecl;
using Json = nlohmann::json;

namespace {

enum class ValueType : int { Percentage = 0, Price = 1 };

// A percentage cannot exceed 100; no value is negative.
void validate(Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
    // An empty name, or one made only of spaces and tabs, is refused as blank; other whitespace
    // such as a newline counts as content.
    if (values.contains("name") && values["name"].is_string() &&
        values["name"].get<std::string>().find_first_not_of(" \t") == std::string::npos)
        errors.add("name", Text{"blank", {}});
    // Both `discount_type` and `type` accept only 0 or 1; a sent 2 is refused as invalid_choice
    // with "2" as its argument.
    for (const char* key : {"discount_type", "type"})
        if (values.contains(key) && values[key] != 0 && values[key] != 1)
            errors.add(key, Text{"invalid_choice", {values[key].dump()}});
    // Either one is null when the body does not send it.
    Json kind = values.value("discount_type", Json(nullptr)), value = values.value("discount", Json(nullptr));
    // On update, a missing half is taken from the stored row: changing only `discount_type` to 0
    // on a rule whose discount is 150 is still refused.
    if (!creating && (kind.is_null() || value.is_null())) {
        auto cur = req.conn().query("SELECT discount_type, discount FROM discounts WHERE id = ? AND tenant_id = ?",
                                    {id, req.caller.tenantId});
        // No stored row for this id in the caller's tenant leaves nothing to compare, so no error
        // is added here.
        if (cur.empty()) return;
        if (kind.is_null()) kind = db::asInt(cur.rows[0][0]);
        if (value.is_null()) value = db::asText(cur.rows[0][1]);
    }
    if (value.is_null()) return;
    // `strtod` reads only the leading number of the text, and unreadable text gives 0, which
    // passes both checks.
    double v = std::strtod(db::asText(value).c_str(), nullptr);
    // A negative value is refused for either kind, while the 100 limit applies only to kind 0: 150
    // is allowed as a price but refused as a percentage.
    if (v < 0) errors.add("discount", Text{"min_value", {"0"}});
    else if (kind == static_cast<int>(ValueType::Percentage) && v > 100) errors.add("discount", Text{"max_value", {"100"}});
}

ResourceDecl makeDecl() {
    auto s = ResourceDecl::on("discounts");
    s.fields = {
        resources::idField(),
        {.name = "name", .writeColumn = "name", .required = true, .nullable = false, .maxLength = 255},
        {.name = "discount", .type = FieldType::Decimal, .writeColumn = "discount", .required = true, .nullable = false},
        {.name = "discount_type", .type = FieldType::Integer, .writeColumn = "discount_type", .nullable = false,
         .defaultValue = 0},
        {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false, .defaultValue = 0},
        {.name = "deleted", .type = FieldType::Bool, .writeColumn = "deleted", .nullable = false},
        resources::createdAtField(),
    };
    s.search = {"name"};
    s.defaultOrdering = "id";
    s.addPerm = "add_discount";
    s.changePerm = "change_discount";
    s.deletePerm = "delete_discount";
    s.softDeleteColumn = "deleted";
    s.validate = validate;
    return s;
}

}  // namespace

void DiscountRules::mount(http::Router& router, const app::Services& services) {
    services.engine.mount(router, "v1/crm/discounts", makeDecl());
}

// Returns only rules of this tenant whose ids are in `ids`, keyed by the id as a string because
// JSON object keys are strings; unknown ids are absent and duplicate ids give one entry.
Json DiscountRules::forPricing(db::Connection& conn, long long tenantId, const std::vector<long long>& ids) {
    Json out = Json::object();
    // Returning early avoids sending an empty `IN ()` list to the database.
    if (ids.empty()) return out;
    std::string marks;
    // The tenant id goes first to match the first placeholder, then one `?` per id in the same
    // order.
    std::vector<Json> params{tenantId};
    for (long long id : ids) {
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(id);
    }
    for (auto& r : conn.query("SELECT id, discount, discount_type FROM discounts WHERE tenant_id = ? AND id IN (" +
                                  marks + ")",
                              params).rows)
        out[std::to_string(db::asInt(r[0]))] = {{"id", db::asInt(r[0])}, {"discount", db::asText(r[1])},
                                                {"discount_type", db::asInt(r[2])}};
    return out;
}

}  // namespace tovu::orders
