#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"
#include "resources/ResourceDecl.h"

namespace tovu::resources {

// The WHERE and ORDER BY of a list request, built from its query parameters
// (filters with lookups, `search`, `ordering`) against the resource's
// declaration; anything undeclared is refused with 400.
struct ListQuery {
    std::vector<std::string> where;
    std::vector<Json> params;
    std::string orderBy;

    static ListQuery build(const http::Request& req, const ResourceDecl& decl, db::Dialect dialect);
};

// Parses one value of a query parameter for a field; nullopt when it does not fit.
std::optional<Json> parseQueryValue(const Field& field, const std::string& text);
// The words of a `search` value, at most ten (the rest are ignored): each word is one more
// condition, and a query built from a pasted paragraph would be too deep for the database.
std::vector<std::string> searchWords(std::string_view text);
// SQL that matches `column` containing the (already lower-cased, escaped) pattern.
std::string containsClause(const std::string& column, db::Dialect dialect);
// "%text%" with LIKE wildcards escaped, lower-cased for comparison.
std::string containsPattern(const std::string& text);

}  // namespace tovu::resources
