/*
 * Mounts two tenant-scoped GET routes that differ only in the wallet name they pass to one shared
 * handler. After the permission and card checks, that handler answers every request by throwing an
 * error.
 */
#include "clients/WalletPasses.h"

#include "db/Connection.h"
#include "http/ApiError.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::ApiError;
using http::Request;
using http::Text;

namespace {

http::Response pass(Request& req, const char* wallet) {
    resources::requirePermission(req, "view_client");
    // A card counts as known when its client has at least one bonus transaction in the caller's
    // tenant, so a client id from another tenant gets the same 404 as an unknown one.
    const bool known = !req.conn().query("SELECT 1 FROM client_bonus_transactions WHERE client_id = ? AND tenant_id = ? "
                                         "LIMIT 1",
                                         {req.idParam("card"), req.caller.tenantId})
                            .empty();
    if (!known) throw ApiError(404, Text{"not_found", {}}, "not_found");
    // Reached only for known cards; the 409 carries which wallet was asked for.
    throw ApiError(409, Text{"wallet_not_configured", {}}, "integration_disconnected").with("wallet", wallet);
}

}  // namespace

void WalletPasses::mount(http::Router& router) {
    router.add("GET", "/wallet/bonuses/{card}/apple/", http::Access::Tenant,
               [](Request& req) { return pass(req, "apple"); });
    router.add("GET", "/wallet/bonuses/{card}/google/", http::Access::Tenant,
               [](Request& req) { return pass(req, "google"); });
}

}  // namespace tovu::clients
