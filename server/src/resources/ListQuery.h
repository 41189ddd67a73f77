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
// SQL that matches `column` containing the (already lower-cased, escaped) pattern.
std::string containsClause(const std::string& column, db::Dialect dialect);
// "%text%" with LIKE wildcards escaped, lower-cased for comparison.
std::string containsPattern(const std::string& text);

// True when the request's query holds only paging, ordering and client
// options: no filter, no search.
bool filtersNothing(const http::Request& req);

// The words of a `search` text, at most kMaxSearchWords of them (the rest are
// ignored: every word is one more condition on every row).
constexpr size_t kMaxSearchWords = 10;
std::vector<std::string> searchWords(const std::string& text);

// Where a resource's searched values live, so that a substring search is
// served by an index: on SQLite a trigram table (`ftsTable`, rowid = the
// record's id, one column per value), on PostgreSQL trigram indexes on
// lower(expression). Words under three characters, which trigrams cannot
// serve, are compared row by row within the tenant.
struct SearchIndex {
    struct Column {
        std::string name;  // column of the trigram table
        std::string sql;   // the value in its source table
        bool digits = false;  // digits and marks only: SQLite compares it without folding case
    };
    struct Source {
        std::string table, idColumn;  // idColumn: the record's id in that table
        std::vector<Column> columns;
    };
    std::string ftsTable;
    std::vector<Source> sources;
};

// SQL (its parameters appended) true for records of the tenant whose id
// (`idColumn`) has `word` in one of the named values (all when `only` is
// empty), whatever the case. The word is matched as it is, not lower-cased.
std::string containsWord(const SearchIndex& index, const std::string& word, const std::vector<std::string>& only,
                         const std::string& idColumn, long long tenantId, db::Dialect dialect,
                         std::vector<Json>& params);

}  // namespace tovu::resources
