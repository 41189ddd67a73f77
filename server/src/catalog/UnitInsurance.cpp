/*
 * Serves one insurance policy per unit under the unit's path. The generic engine does reads, value
 * collection and inserts, while this file handles existence and the update itself. Every route
 * first checks through unitOf that the unit belongs to the caller's tenant and is not removed, so
 * a foreign or removed unit gives 404 before any policy lookup. PUT and PATCH share one writer:
 * PUT may create a policy and collects values as a full replacement, while PATCH needs an existing
 * policy. The declaration's id column is t.inventory_id, so the unit id serves as the policy id in
 * engine reads.
 */
#include "catalog/UnitInsurance.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

ResourceDecl makeDecl() {
    auto s = ResourceDecl::on("inventory_insurances");
    s.idColumn = "t.inventory_id";  // a policy is found by its unit
    s.fields = {
        {.name = "type", .writeColumn = "type", .required = true, .nullable = false, .choices = {"CASCO", "OGPO"}},
        {.name = "company", .writeColumn = "company", .required = true, .nullable = false, .maxLength = 255},
        {.name = "number", .writeColumn = "number", .required = true, .nullable = false, .maxLength = 100},
        {.name = "amount", .type = FieldType::Decimal, .writeColumn = "amount", .required = true, .nullable = false},
        {.name = "start_at", .type = FieldType::DateTime, .writeColumn = "start_at", .required = true, .nullable = false},
        {.name = "end_at", .type = FieldType::DateTime, .writeColumn = "end_at", .required = true, .nullable = false},
    };
    s.viewPerm = "view_inventory";
    // Every write, including delete, needs change_inventory.
    s.addPerm = s.changePerm = s.deletePerm = "change_inventory";
    s.validate = [](Request& req, Json& values, bool creating, long long unit, FieldErrors& errors) {
        // company and number made only of spaces and tabs are reported blank; an empty string also
        // is, since find_first_not_of then gives npos.
        for (const char* text : {"company", "number"})
            if (values.contains(text) && values[text].is_string() &&
                values[text].get<std::string>().find_first_not_of(" \t") == std::string::npos)
                errors.add(text, Text{"blank", {}});
        // amount text starting with '-' fails with min_value 0.
        if (values.contains("amount") && values["amount"].is_string() && values["amount"].get<std::string>()[0] == '-')
            errors.add("amount", Text{"min_value", {"0"}});
        // On update, a date the write leaves out is taken from the stored policy, so the order
        // check still sees both ends. For example, a PATCH with only an end_at earlier than the
        // stored start_at is rejected.
        Json start = values.value("start_at", Json(nullptr)), end = values.value("end_at", Json(nullptr));
        if (!creating && (start.is_null() || end.is_null())) {
            auto cur = req.conn().query("SELECT start_at, end_at FROM inventory_insurances WHERE inventory_id = ? AND "
                                        "tenant_id = ?",
                                        {unit, req.caller.tenantId});
            if (!cur.empty()) {
                if (start.is_null()) start = db::asText(cur.rows[0][0]);
                if (end.is_null()) end = db::asText(cur.rows[0][1]);
            }
        }
        // Compared as strings, which matches time order only while both values share the same
        // fixed-width format.
        if (start.is_string() && end.is_string() && end.get<std::string>() < start.get<std::string>())
            errors.add("end_at", Text{"end_before_start", {}});
    };
    return s;
}

// The unit of the path, when it is one of the caller's tenant.
long long unitOf(Request& req) {
    const long long id = req.idParam();
    // Removed units count as absent, so their policies are unreachable through these routes.
    if (req.conn().query("SELECT 1 FROM inventories WHERE id = ? AND tenant_id = ? AND NOT removed",
                         {id, req.caller.tenantId}).empty())
        throw ApiError(404, Text{"not_found", {}}, "not_found");
    return id;
}

}  // namespace

void UnitInsurance::mount(http::Router& router, const ResourceEngine& engine) {
    // Built once, on the first mount; the route lambdas refer to this static directly.
    static const ResourceDecl decl = makeDecl();
    const std::string path = "/v1/crm/inventories/{id}/insurance/";
    router.add("GET", path, Access::Tenant, [&engine](Request& req) {
        requirePermission(req, decl.viewPerm);
        return Response::json(engine.read(req, decl, unitOf(req)));
    });
    // PUT replaces the whole policy (every field required); PATCH changes some of it.
    auto write = [&engine](Request& req, bool replacing) {
        requirePermission(req, decl.changePerm);
        // The transaction opens before the existence check, so the check, the write and the commit
        // share it.
        db::Transaction tx(req.conn());
        const long long unit = unitOf(req);
        const bool exists = !req.conn().query("SELECT 1 FROM inventory_insurances WHERE inventory_id = ? AND tenant_id = ?",
                                              {unit, req.caller.tenantId}).empty();
        // PATCH without a policy is 404; PUT without one creates it and answers 201.
        if (!exists && !replacing) throw ApiError(404, Text{"not_found", {}}, "not_found");
        FieldErrors errors;
        // replacing is passed through so PUT collects values as a full record.
        Json values = engine.collectValues(req, decl, replacing, unit, errors);
        if (exists) {
            std::vector<Json> params;
            std::string sets;
            // Builds "col = ?" pairs from the collected columns, then appends the unit and tenant
            // for the WHERE. An empty write skips the UPDATE and still returns the record.
            for (auto& [col, v] : values.items()) {
                sets += (sets.empty() ? "" : ", ") + col + " = ?";
                params.push_back(v);
            }
            params.insert(params.end(), {unit, req.caller.tenantId});
            if (!sets.empty())
                req.conn().query("UPDATE inventory_insurances SET " + sets + " WHERE inventory_id = ? AND tenant_id = ?",
                                 params);
        } else {
            // A new policy takes the unit id as its key column.
            values["inventory_id"] = unit;
            engine.insert(req, decl, values);
        }
        tx.commit();
        // The fresh read answers 200 after an update and 201 after a create.
        return Response::json(engine.read(req, decl, unit), exists ? 200 : 201);
    };
    router.add("PUT", path, Access::Tenant, [write](Request& req) { return write(req, true); });
    router.add("PATCH", path, Access::Tenant, [write](Request& req) { return write(req, false); });
    router.add("DELETE", path, Access::Tenant, [&engine](Request& req) {
        requirePermission(req, decl.deletePerm);
        const long long unit = unitOf(req);
        // The engine read runs before deleting, so a unit without a policy fails the way GET does
        // instead of answering 204.
        engine.read(req, decl, unit);
        req.conn().query("DELETE FROM inventory_insurances WHERE inventory_id = ? AND tenant_id = ?",
                         {unit, req.caller.tenantId});
        return Response::empty(204);
    });
}

}  // namespace tovu::catalog
