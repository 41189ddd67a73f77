#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "db/Connection.h"
#include "http/Request.h"
#include "pricing/Decimal.h"
#include "resources/ResourceDecl.h"

namespace tovu::catalog {

// Pieces of SQL and request handling the catalogue resources share.
class CatalogQuery {
public:
    // The resource declaration with the request's custom-field filters (`extra__<name>=value`)
    // added to its conditions and taken out of the query; a stored
    // `filter_key` is expanded first.
    static resources::ResourceDecl forList(http::Request& req, const resources::ResourceDecl& decl);
    // A copy of the request carrying `body` as its JSON body (one row of a bulk call).
    static http::Request withBody(const http::Request& req, const nlohmann::json& body);
    // "?, ?, ?" for n values.
    static std::string marks(size_t n);
    // True for "true"/"1", false for "false"/"0", nullopt when absent or empty; 400 otherwise.
    static std::optional<bool> flag(const http::Request& req, const std::string& name);
    // The integer ids of a JSON list (or "1,2,3"); 400 naming `field` when it is not one.
    static std::vector<long long> idList(const nlohmann::json& value, const std::string& field);
    // The records a list of `decl` would show over all its pages (the request's paging and
    // ordering aside): a subquery of their ids ("SELECT t.id FROM ... WHERE ...") with its
    // parameters, for figures over the filtered list in one statement, and how many there are.
    // Needs the list's view right.
    struct Listed {
        std::string sql;
        std::vector<nlohmann::json> params;
        long long count = 0;
    };
    static Listed listedIds(http::Request& req, const resources::ResourceDecl& decl);
    // SQL summing a money column exactly (SQLite keeps amounts as text: summed in cents), and the
    // sum it returns read back as an amount.
    static std::string moneySum(const http::Request& req, const std::string& column);
    static pricing::Decimal moneySumValue(const http::Request& req, const nlohmann::json& value);
    // Which of `ids` are rows of `table` in the caller's tenant.
    static std::vector<long long> ownIds(const http::Request& req, const std::string& table,
                                         const std::vector<long long>& ids, const std::string& extraWhere = {});
};

}  // namespace tovu::catalog
