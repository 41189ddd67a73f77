/*
 * Registers the two tenant-scoped saved-filter routes. Saving goes through FilterStore inside a
 * transaction; reading uses no transaction.
 */
#include "filters/FilterRoutes.h"

#include "db/Transaction.h"
#include "filters/FilterStore.h"
#include "http/ApiError.h"
#include "http/Router.h"

namespace tovu::filters {

using http::Access;
using http::Request;
using http::Response;

void registerFilterRoutes(http::Router& router) {
    router.add("POST", "/v1/crm/filters/", Access::Tenant, [](Request& req) {
        // The upsert in FilterStore::save is kept only once commit runs. A validation ApiError
        // thrown by save skips the commit, so nothing is kept.
        db::Transaction tx(req.conn());
        auto saved = FilterStore::save(req, req.jsonBody());
        tx.commit();
        return Response::json(saved, 201);
    });
    router.add("GET", "/v1/crm/filters/{key}/", Access::Tenant, [](Request& req) {
        auto filter = FilterStore::load(req, req.param("key"));
        // An unknown key is a 404 here, while expandQuery reports it as a 400 on filter_key.
        if (!filter) throw http::ApiError(404, http::Text{"not_found", {}}, "not_found");
        return Response::json({{"key", req.param("key")}, {"filter", *filter}});
    });
}

}  // namespace tovu::filters
