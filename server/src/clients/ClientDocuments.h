#pragma once
#include <nlohmann/json.hpp>
#include <optional>

#include "http/ApiError.h"
#include "http/Router.h"

namespace tovu::db {
class Connection;
}

namespace tovu::clients {

using Json = nlohmann::json;

enum class DocumentKind { Individual, Legal };

// Identity documents of clients: the passport of an individual and the
// registration details of a company, one of each per client.
class ClientDocuments {
public:
    // The document fields present in `body` (field -> value, "" read as null),
    // checked; problems are added under the field names.
    static Json parse(db::Connection& conn, long long tenantId, DocumentKind kind, const Json& body,
                      http::FieldErrors& errors);
    // Reports a document number already held by another live client of the tenant.
    static void checkDuplicates(db::Connection& conn, long long tenantId, DocumentKind kind, const Json& values,
                                long long clientId, http::FieldErrors& errors);
    // Creates the client's document or changes the given fields of it.
    static void save(db::Connection& conn, long long tenantId, long long clientId, DocumentKind kind,
                     const Json& values);
    static std::optional<Json> read(db::Connection& conn, long long tenantId, long long clientId, DocumentKind kind);
    static void remove(db::Connection& conn, long long tenantId, long long clientId, DocumentKind kind);

    // GET, POST, PATCH, DELETE of "v1/crm/clients/<id>/passport/individual/" and ".../legal/".
    static void registerRoutes(http::Router& router);
};

}  // namespace tovu::clients
