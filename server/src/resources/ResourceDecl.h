#pragma once
#include <nlohmann/json.hpp>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "http/ApiError.h"
#include "http/Request.h"

namespace tovu::resources {

struct SearchIndex;

using Json = nlohmann::json;

enum class FieldType { Integer, Decimal, Text, Bool, DateTime, Date, Json, IdList, File };

// One field of a resource as the API shows it.
struct Field {
    std::string name;
    FieldType type = FieldType::Text;
    std::string column;       // SQL expression it is read and filtered from (default "t.<name>")
    std::string writeColumn;  // column written on create/update; empty = read only
    bool filterable = true;
    bool orderable = true;
    bool required = false;  // on create
    bool nullable = true;
    bool writeOnly = false;  // accepted but never shown
    size_t maxLength = 0;
    std::vector<std::string> choices;
    Json defaultValue;       // used on create when the body leaves the field out
    std::string references;  // tenant table an id (or list of ids) must exist in
};

inline Field idField() { return {.name = "id", .type = FieldType::Integer, .nullable = false}; }
inline Field createdAtField() { return {.name = "created_at", .type = FieldType::DateTime, .nullable = false}; }

// Query parts a resource adds for its own extra parameters or fixed scope.
struct ExtraConditions {
    std::vector<std::string> where;
    std::vector<Json> params;
};

// A resource declared once: table, fields, filters, search, ordering,
// permissions and tenant scope. The engine gives it list, read, create,
// partial update and delete with the API's list conventions.
struct ResourceDecl {
    std::string table;                   // physical table written to
    std::string from;                    // FROM clause, the main table aliased "t"
    // LEFT JOINs that add at most one row each, named by their alias: a list's
    // count and the choice of a page's rows take only those their SQL names.
    struct Join {
        std::string alias, sql;
    };
    std::vector<Join> toOneJoins;
    std::string idColumn = "t.id";
    std::string tenantColumn = "t.tenant_id";  // empty: shared by all tenants
    std::vector<Field> fields;
    std::vector<std::string> search;  // field names searched by `search`
    // Where the searched values are indexed (see ListQuery.h); when set, each word of
    // `search` is looked up there instead of comparing every row's `search` fields.
    const SearchIndex* searchIndex = nullptr;
    std::string defaultOrdering = "-id";
    std::string viewPerm, addPerm, changePerm, deletePerm;
    std::vector<std::string> extraParams;  // query parameters handled by `conditions`
    std::function<void(const http::Request&, ExtraConditions&)> conditions;
    bool plainListWithoutPage = false;  // answer a plain array when `page` is absent
    int maxPageSize = 1000;             // larger `pageSize` values are cut down to this
    std::string softDeleteColumn;       // DELETE sets this flag instead of removing the row
    // The count of the list kept by the database, used instead of counting its
    // rows; nullopt when the request filters the list (or nothing is kept).
    std::function<std::optional<long long>(const http::Request&)> keptCount;
    // Checks and completes the values about to be written (column -> value).
    std::function<void(http::Request&, Json& values, bool creating, long long id, http::FieldErrors&)> validate;
    // Adjusts a record before it is sent.
    std::function<void(const http::Request&, Json& record)> present;
    // Completes all records of one answer at once (after `present`), so that
    // related rows come in one query per page rather than one per record.
    std::function<void(const http::Request&, Json& records)> presentAll;

    // A resource on one table, aliased "t".
    static ResourceDecl on(const std::string& table) {
        ResourceDecl s;
        s.table = table;
        s.from = table + " t";
        return s;
    }
    // add_/change_/delete_ permissions of a model (reading stays open to members).
    void writePermissions(const std::string& model) {
        addPerm = "add_" + model;
        changePerm = "change_" + model;
        deletePerm = "delete_" + model;
    }

    // FROM with every join, for the records' columns.
    std::string fullFrom() const {
        std::string out = from;
        for (const auto& j : toOneJoins) out += " " + j.sql;
        return out;
    }
    // FROM with the joins whose alias `sql` mentions ("ip." in "ip.iin = ?").
    std::string fromFor(const std::string& sql) const {
        std::string out = from;
        for (const auto& j : toOneJoins) {
            const std::string mark = j.alias + ".";
            for (size_t pos = sql.find(mark); pos != std::string::npos; pos = sql.find(mark, pos + 1)) {
                const char before = pos ? sql[pos - 1] : ' ';
                if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
                out += " " + j.sql;
                break;
            }
        }
        return out;
    }

    const Field* field(const std::string& name) const {
        for (const auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

}  // namespace tovu::resources
