/*
 * Manages sublease periods as a CRUD declaration over inventory_subleases, plus helpers the
 * catalogue lists use. "Today" is the current time shifted by the service zone offset, cut to its
 * date. It is compared as text against start_at and end_at, inclusive at both ends, and a null
 * bound leaves that side open. currentCondition produces SQL with two date placeholders that the
 * caller must fill with today twice, as addListFilters and subleasedGroups do. ofUnits batch-reads
 * the periods of many units and marks each one current or not.
 */
#include "catalog/SubleasePeriods.h"

#include <cstdio>

#include "catalog/CatalogQuery.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"

namespace tovu::catalog {

using http::FieldErrors;
using http::Request;
using http::Text;
using resources::FieldType;
using resources::ResourceEngine;
using resources::ResourceDecl;
using Json = nlohmann::json;

namespace {

void markCurrent(Json& rec) {
    // Dates compared as ISO day strings order the same way as the days themselves. A period that
    // starts or ends today counts as current.
    const std::string day = SubleasePeriods::today();
    rec["is_current"] = (rec["start_at"].is_null() || rec["start_at"].get<std::string>() <= day) &&
                        (rec["end_at"].is_null() || rec["end_at"].get<std::string>() >= day);
}

void validate(Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
    auto& conn = req.conn();
    // The partner must be an active member of the tenant. The check runs only when user_id is
    // among the submitted values.
    if (values.contains("user_id") && !values["user_id"].is_null() &&
        conn.query("SELECT 1 FROM memberships WHERE tenant_id = ? AND user_id = ? AND is_active = ?",
                   {req.caller.tenantId, values["user_id"], true}).empty())
        errors.add("user", Text{"invalid_pk", {values["user_id"].dump()}});
    if (values.contains("percent")) {
        double p = std::strtod(db::asText(values["percent"]).c_str(), nullptr);
        // The range is inclusive, so 0 and 100 are both accepted.
        if (p < 0 || p > 100) errors.add("percent", Text{"out_of_range", {"0", "100"}});
    }
    Json start = values.value("start_at", Json(nullptr)), end = values.value("end_at", Json(nullptr));
    // On update, a bound that is not submitted is filled from the stored row. Patching only end_at
    // is therefore still checked against the stored start_at.
    if (!creating) {
        auto cur = conn.query("SELECT start_at, end_at FROM inventory_subleases WHERE id = ? AND tenant_id = ?",
                              {id, req.caller.tenantId});
        if (!cur.empty()) {
            if (!values.contains("start_at")) start = cur.rows[0][0];
            if (!values.contains("end_at")) end = cur.rows[0][1];
        }
    }
    // The check applies only when both bounds are dates. A one-day period, with start equal to
    // end, passes.
    if (start.is_string() && end.is_string() && end.get<std::string>() < start.get<std::string>())
        errors.add("end_at", Text{"end_before_start", {}});
}

ResourceDecl makeDecl() {
    auto s = ResourceDecl::on("inventory_subleases");
    s.fields = {
        resources::idField(),
        {.name = "inventory", .type = FieldType::Integer, .column = "t.inventory_id", .writeColumn = "inventory_id",
         .required = true, .nullable = false, .references = "inventories"},
        {.name = "user", .type = FieldType::Integer, .column = "t.user_id", .writeColumn = "user_id", .required = true,
         .nullable = false},
        {.name = "percent", .type = FieldType::Decimal, .writeColumn = "percent", .required = true, .nullable = false},
        {.name = "start_at", .type = FieldType::Date, .writeColumn = "start_at"},
        {.name = "end_at", .type = FieldType::Date, .writeColumn = "end_at"},
        resources::createdAtField(),
    };
    s.defaultOrdering = "id";
    s.viewPerm = "view_inventory";
    s.addPerm = s.changePerm = s.deletePerm = "change_inventory";
    s.validate = validate;
    // Each record read through the declaration gets is_current.
    s.present = [](const Request&, Json& rec) { markCurrent(rec); };
    return s;
}

const ResourceDecl& decl() {
    static const ResourceDecl s = makeDecl();
    return s;
}

}  // namespace

std::string SubleasePeriods::today() {
    // The offset is in minutes, so it is multiplied by 60. The first ten characters of the ISO
    // text are the date.
    return isoFromSeconds(nowSeconds() + serviceZoneOffset() * 60LL).substr(0, 10);
}

std::string SubleasePeriods::currentCondition(const std::string& unit) {
    // The correlation uses the unit's tenant and id. The placeholders stand for start_at <= today,
    // then end_at >= today.
    return "EXISTS (SELECT 1 FROM inventory_subleases sl WHERE sl.tenant_id = " + unit + ".tenant_id AND sl.inventory_id = " +
           unit + ".id AND (sl.start_at IS NULL OR sl.start_at <= ?) AND (sl.end_at IS NULL OR sl.end_at >= ?))";
}

void SubleasePeriods::addListFilters(const Request& req, resources::ExtraConditions& c, const std::string& unit,
                                     const std::function<std::string(const std::string&)>& onUnits) {
    // `has_sublease` true keeps units subleased today, false negates the condition, and an absent
    // flag adds nothing.
    if (auto subleased = CatalogQuery::flag(req, "has_sublease")) {
        c.where.push_back(std::string(*subleased ? "" : "NOT ") + onUnits(currentCondition(unit)));
        c.params.insert(c.params.end(), {today(), today()});
    }
    if (const auto* partner = req.queryValue("sublease_user"); partner && !trim(*partner).empty()) {
        long long user;
        // A non-blank partner value that is not an integer is rejected with 400; a blank value is
        // ignored.
        if (!parseInt(trim(*partner), user))
            throw http::ApiError(400, {{"sublease_user", {Text{"invalid_filter_value", {"sublease_user"}}}}});
        c.where.push_back(onUnits("EXISTS (SELECT 1 FROM inventory_subleases su WHERE su.tenant_id = " + unit +
                                  ".tenant_id AND su.inventory_id = " + unit + ".id AND su.user_id = ? AND (su.start_at "
                                  "IS NULL OR su.start_at <= ?) AND (su.end_at IS NULL OR su.end_at >= ?))"));
        // The parameter order is partner, today, today, which matches the placeholders in the
        // condition.
        c.params.insert(c.params.end(), {user, today(), today()});
    }
}

std::set<long long> SubleasePeriods::subleasedGroups(const Request& req, const std::vector<long long>& groupIds) {
    std::set<long long> out;
    if (groupIds.empty()) return out;
    // currentCondition's two placeholders come first in the SQL, then the tenant, then the group
    // ids, so the parameters follow the same order.
    std::vector<Json> params{today(), today(), req.caller.tenantId};
    params.insert(params.end(), groupIds.begin(), groupIds.end());
    // Only units that are neither deleted nor removed count, and DISTINCT returns each group once.
    for (auto& r : req.conn().query("SELECT DISTINCT u.group_id FROM inventories u WHERE " + currentCondition("u") +
                                        " AND u.tenant_id = ? AND NOT u.deleted AND NOT u.removed AND u.group_id IN (" +
                                        CatalogQuery::marks(groupIds.size()) + ")",
                                    params).rows)
        out.insert(db::asInt(r[0]));
    return out;
}

std::map<long long, Json> SubleasePeriods::ofUnits(const Request& req, const std::vector<long long>& unitIds) {
    std::map<long long, Json> out;
    for (long long id : unitIds) out[id] = Json::array();
    if (unitIds.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    params.insert(params.end(), unitIds.begin(), unitIds.end());
    for (auto& r : req.conn().query("SELECT id, user_id, percent, start_at, end_at, created_at, inventory_id "
                                    "FROM inventory_subleases WHERE tenant_id = ? AND inventory_id IN (" +
                                        CatalogQuery::marks(unitIds.size()) + ") ORDER BY id",
                                    params).rows) {
        char percent[48];
        // The percent is re-rendered as text with two decimals. For example, a stored 12.5 becomes
        // "12.50".
        std::snprintf(percent, sizeof percent, "%.2f", std::strtod(db::asText(r[2]).c_str(), nullptr));
        const long long unit = db::asInt(r[6]);
        Json rec = {{"id", db::asInt(r[0])}, {"inventory", unit},   {"user", db::asInt(r[1])}, {"percent", percent},
                    {"start_at", r[3]},     {"end_at", r[4]},      {"created_at", r[5]}};
        markCurrent(rec);
        // Rows arrive ordered by id, so each unit's list runs oldest first. Units without periods
        // keep their pre-seeded empty array.
        out[unit].push_back(rec);
    }
    return out;
}

void SubleasePeriods::mount(http::Router& router, const ResourceEngine& engine) {
    // The generic engine mounts the whole CRUD under `v1/crm/subleases`.
    engine.mount(router, "v1/crm/subleases", decl());
}

}  // namespace tovu::catalog
