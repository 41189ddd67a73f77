/*
 * Mounts a client's bonus transactions on the generic engine, with every list and write scoped to
 * the client named in the path. clientOf answers 404 for a client id that is not an integer or not
 * in the caller's tenant. Both the conditions hook and the validate hook call it, so reads are
 * filtered to that client and new rows are bound to it. validate derives type from the sign of
 * amount.
 */
#include "clients/BonusTransactions.h"

#include "app/Services.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::ApiError;
using http::FieldErrors;
using http::Request;
using http::Text;
using resources::Field;
using resources::FieldType;
using resources::ResourceDecl;
using Json = nlohmann::json;

namespace {

// The client named in the path, when it is one of the caller's tenant.
long long clientOf(const Request& req) {
    long long id;
    if (!parseInt(req.param("client"), id) ||
        req.conn().query("SELECT 1 FROM clients WHERE id = ? AND tenant_id = ?", {id, req.caller.tenantId}).empty())
        throw ApiError(404, Text{"not_found", {}}, "not_found");
    return id;
}

ResourceDecl makeDecl() {
    auto s = ResourceDecl::on("client_bonus_transactions");
    s.fields = {resources::idField(),
                {.name = "client", .type = FieldType::Integer, .column = "t.client_id", .nullable = false},
                {.name = "amount", .type = FieldType::Decimal, .writeColumn = "amount", .required = true,
                 .nullable = false},
                {.name = "type", .type = FieldType::Integer, .nullable = false},
                resources::createdAtField()};
    // Newest first by id.
    s.defaultOrdering = "-id";
    s.viewPerm = "view_client";
    s.addPerm = s.changePerm = s.deletePerm = "bonus";
    s.conditions = [](const Request& req, resources::ExtraConditions& out) {
        // Every list and item query is limited to the path's client.
        out.where.push_back("t.client_id = ?");
        out.params.push_back(clientOf(req));
    };
    s.validate = [](Request& req, Json& values, bool creating, long long, FieldErrors& errors) {
        // On create, client_id is set from the path.
        if (creating) values["client_id"] = clientOf(req);
        if (!values.contains("amount")) return;
        // amount is read from its text form. "250" gives type 1 and "-500.00" gives type 0; zero
        // is reported as amount_nonzero and would get type 0.
        double amount = std::strtod(values["amount"].get<std::string>().c_str(), nullptr);
        if (amount == 0) errors.add("amount", Text{"amount_nonzero", {}});
        values["type"] = amount > 0 ? 1 : 0;
    };
    return s;
}

}  // namespace

void BonusTransactions::registerRoutes(http::Router& router, const app::Services& services) {
    static const ResourceDecl decl = makeDecl();
    services.engine.mount(router, "v1/crm/clients/{client}/bonuses", decl);
}

}  // namespace tovu::clients
