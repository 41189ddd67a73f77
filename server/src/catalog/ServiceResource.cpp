/*
 * Declares services and their tariffs for the generic resource engine and mounts their routes.
 * Services are soft-deleted through the `removed` column and hidden once removed; each page of
 * services gets its tariffs attached by one extra list query. Tariffs live under a service in the
 * path: every tariff route first checks that the service exists for the caller's tenant, and the
 * tariff declaration limits lists to that service and sets service_id and a last position on
 * create. A separate route returns a count and revenue figures over the filtered service list.
 */
#include "catalog/ServiceResource.h"

#include <map>

#include "catalog/CatalogQuery.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

std::string periodColumn(const std::string& column) {
    // A correlated subquery reads a column of the tariff's period, so listings carry the period's
    // name and seconds without a join.
    return "(SELECT p." + column + " FROM time_periods p WHERE p.id = t.time_period_id)";
}

long long serviceOf(const Request& req) {
    const long long id = req.idParam("service");
    // A removed service and another tenant's service both answer the same 404.
    if (req.conn().query("SELECT 1 FROM services WHERE id = ? AND tenant_id = ? AND NOT removed", {id, req.caller.tenantId}).empty())
        throw ApiError(404, Text{"not_found", {}}, "not_found");
    return id;
}

// A period tariff needs its period; a one-time price may go without.
void validateTariff(Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
    const long long serviceId = req.idParam("service");
    auto& conn = req.conn();
    bool oneTime = false;
    Json period = nullptr;
    // On update, the stored payment kind and period are the base and sent values override them, so
    // a partial change is checked against the row as it would end up.
    if (!creating) {
        auto cur = conn.query("SELECT one_time_payment, time_period_id FROM service_tariffs WHERE id = ? AND tenant_id = ?",
                              {id, req.caller.tenantId});
        if (!cur.empty()) {
            oneTime = db::asBool(cur.rows[0][0]);
            period = cur.rows[0][1];
        }
    }
    if (values.contains("one_time_payment")) oneTime = values["one_time_payment"].get<bool>();
    if (values.contains("time_period_id")) period = values["time_period_id"];
    // Reported under the API field name `duriation`, which writes time_period_id.
    if (!oneTime && period.is_null()) errors.add("duriation", Text{"required", {}});
    // The price is checked on its text: one with a leading minus is refused.
    if (values.contains("price") && values["price"].get<std::string>()[0] == '-')
        errors.add("price", Text{"invalid_number", {}});
    if (creating) {
        values["service_id"] = serviceId;
        // Without a position, the new tariff goes after the service's last one; the first tariff
        // gets 1.
        if (!values.contains("sort_order"))
            values["sort_order"] = db::asInt(conn.query("SELECT COALESCE(MAX(sort_order), 0) FROM service_tariffs "
                                                        "WHERE tenant_id = ? AND service_id = ?",
                                                        {req.caller.tenantId, serviceId})
                                                 .scalar()) + 1;
    }
}

ResourceDecl buildTariffDecl() {
    auto s = ResourceDecl::on("service_tariffs");
    s.fields = {resources::idField(),
                {.name = "service", .type = FieldType::Integer, .column = "t.service_id", .nullable = false},
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 200},
                {.name = "price", .type = FieldType::Decimal, .writeColumn = "price", .required = true, .nullable = false},
                {.name = "duriation", .type = FieldType::Integer, .column = "t.time_period_id",
                 .writeColumn = "time_period_id", .references = "time_periods"},
                {.name = "duriation_name", .type = FieldType::Text, .column = periodColumn("name")},
                {.name = "duriation_time", .type = FieldType::Integer, .column = periodColumn("seconds")},
                {.name = "one_time_payment", .type = FieldType::Bool, .writeColumn = "one_time_payment", .nullable = false,
                 .defaultValue = false},
                {.name = "order", .type = FieldType::Integer, .column = "t.sort_order", .writeColumn = "sort_order",
                 .nullable = false},
                resources::createdAtField()};
    // Lists and reads are limited to the service named in the path.
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        c.where.push_back("t.service_id = ?");
        c.params.push_back(req.idParam("service"));
    };
    s.viewPerm = "view_service";
    s.addPerm = s.changePerm = s.deletePerm = "change_service";
    s.plainListWithoutPage = true;
    s.defaultOrdering = "order";
    s.validate = validateTariff;
    return s;
}

ResourceDecl buildDecl() {
    auto s = ResourceDecl::on("services");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 255},
                {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false, .defaultValue = 1},
                {.name = "image", .type = FieldType::File, .writeColumn = "image", .filterable = false, .orderable = false},
                // Accepted for the form's sake and never kept.
                {.name = "slug", .type = FieldType::Text, .column = "NULL", .filterable = false, .orderable = false},
                {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false,
                 .defaultValue = Json::object()},
                resources::createdAtField()};
    s.search = {"name"};
    s.defaultOrdering = "-id";
    s.viewPerm = "view_service";
    s.writePermissions("service");
    // Deletion sets this column instead of deleting the row; the condition below hides such rows.
    s.softDeleteColumn = "removed";
    s.conditions = [](const Request&, resources::ExtraConditions& c) { c.where.push_back("NOT t.removed"); };
    // The tariffs of a page of services come in one query.
    s.presentAll = [](const Request& req, Json& records) {
        // Built once and shared by all calls; it is used only to list tariffs.
        static const ResourceEngine reader;
        std::map<long long, Json> tariffs;
        // Every service on the page starts with an empty array, so a service without tariffs still
        // gets an empty `tarifs`.
        for (const auto& rec : records) tariffs[rec["id"].get<long long>()] = Json::array();
        // A copy of the tariff declaration whose condition covers all services of the page instead
        // of the single service in the path. The lambda captures the local map by reference and
        // runs only within this call.
        ResourceDecl ofPage = ServiceResource::tariffDecl();
        ofPage.conditions = [&tariffs](const Request&, resources::ExtraConditions& c) {
            c.where.push_back("t.service_id IN (" + CatalogQuery::marks(tariffs.size()) + ")");
            for (const auto& entry : tariffs) c.params.push_back(entry.first);
        };
        Request sub = req;
        // The outer request's query is cleared so its filters, search and paging do not apply to
        // the tariff list.
        sub.query.clear();
        // Each tariff is moved into the array of its `service`.
        for (auto& tariff : reader.list(sub, ofPage)) tariffs[tariff["service"].get<long long>()].push_back(std::move(tariff));
        for (auto& rec : records) rec["tarifs"] = std::move(tariffs[rec["id"].get<long long>()]);
    };
    return s;
}

// Figures of the filtered list: services, and the revenue of their order lines with its average
// per line; aggregated by the database over the filtered services.
Json general(Request& req, const ResourceDecl& decl) {
    auto& conn = req.conn();
    // listedIds gives the filtered services as an SQL fragment, its parameters and their count.
    auto [listed, params, count] = CatalogQuery::listedIds(req, decl);
    pricing::Decimal amount;
    long long lines = 0;
    if (count > 0) {
        // The tenant placeholder comes before the listed ids in the statement, so its value goes
        // first.
        params.insert(params.begin(), req.caller.tenantId);
        // Only lines of orders that are not deleted and not in status 3 count.
        auto r = conn.query("SELECT " + CatalogQuery::moneySum(req, "l.price_discount") +
                                ", COUNT(*) FROM order_services l JOIN orders o ON o.id = l.order_id WHERE l.tenant_id = ? "
                                "AND NOT o.deleted AND o.status <> 3 AND l.service_id IN (" + listed + ")",
                            params);
        amount = CatalogQuery::moneySumValue(req, r.rows[0][0]);
        lines = db::asInt(r.rows[0][1]);
    }
    // The average per line is the total in units divided by the line count with rounding: 900.00
    // over 3 lines gives 300.00. With no lines it stays zero.
    auto average = lines ? pricing::Decimal::fromUnits(pricing::Decimal::divRound(amount.units(), lines)) : pricing::Decimal();
    return {{"count", count}, {"amount", amount.toString()}, {"amount_avg", average.toString()}};
}

}  // namespace

const ResourceDecl& ServiceResource::decl() {
    static const ResourceDecl s = buildDecl();
    return s;
}

const ResourceDecl& ServiceResource::tariffDecl() {
    static const ResourceDecl s = buildTariffDecl();
    return s;
}

// decl() and tariffDecl() return function-local statics, so the handlers capture them by reference
// and the references stay valid.
void ServiceResource::mount(http::Router& router, const ResourceEngine& engine) {
    const auto& s = decl();
    engine.mount(router, "v1/crm/services", s);
    // The figures use the same declaration, and so the same filters, as the service list.
    router.add("GET", "/v1/crm/services/general/", Access::Tenant,
               [&s](Request& req) { return Response::json(general(req, s)); });

    const auto& t = tariffDecl();
    const std::string base = "/v1/crm/services/{service}/tarifs/";
    router.add("GET", base, Access::Tenant, [&engine, &t](Request& req) {
        // Each tariff handler checks the service first, so a missing service gives 404 before the
        // engine touches any tariff.
        serviceOf(req);
        return Response::json(engine.list(req, t));
    });
    router.add("POST", base, Access::Tenant, [&engine, &t](Request& req) {
        serviceOf(req);
        return Response::json(engine.create(req, t), 201);
    });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine, &t](Request& req) {
        serviceOf(req);
        requirePermission(req, t.viewPerm);
        return Response::json(engine.read(req, t, req.idParam()));
    });
    auto patch = [&engine, &t](Request& req) {
        serviceOf(req);
        return Response::json(engine.update(req, t, req.idParam()));
    };
    // PATCH and PUT share one handler, so both go through engine.update.
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    router.add("DELETE", base + "{id}/", Access::Tenant, [&engine, &t](Request& req) {
        serviceOf(req);
        engine.remove(req, t, req.idParam());
        return Response::empty(204);
    });
}

}  // namespace tovu::catalog
