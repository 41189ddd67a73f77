/*
 * Builds SQL and request pieces the catalogue resources share: custom-field filters on the extra
 * JSON column, id lists, placeholder strings, tenant ownership checks and exact money sums, each
 * differing between PostgreSQL and SQLite where needed. forList returns a copy of a ResourceDecl
 * whose conditions also apply the custom filters. listedIds turns a declaration's conditions plus
 * the request's list filters into one id subquery with its count.
 */
#include "catalog/CatalogQuery.h"


#include "common/InputChecks.h"
#include "common/Text.h"
#include "filters/FilterStore.h"
#include "http/ApiError.h"
#include "resources/ListQuery.h"
#include "resources/ResourceEngine.h"

namespace tovu::catalog {

using http::ApiError;
using http::Text;
using Json = nlohmann::json;

namespace {

const std::string kCustomPrefix = "extra__";

}  // namespace

// Every parameter starting with extra__ is taken out of the query. A name that is not an
// identifier of at most 64 characters gets a 400, and an empty value is dropped with no condition.
// Each other value adds one clause and two parameters: the field (or its JSON path) and the value.
resources::ResourceDecl CatalogQuery::forList(http::Request& req, const resources::ResourceDecl& decl) {
    filters::FilterStore::expandQuery(req);
    std::vector<std::pair<std::string, std::string>> custom, rest;
    for (auto& p : req.query) (startsWith(p.first, kCustomPrefix) ? custom : rest).push_back(p);
    if (custom.empty()) return decl;
    resources::ExtraConditions extra;
    const bool pg = req.conn().dialect() == db::Dialect::Postgres;
    for (auto& [name, value] : custom) {
        std::string field = name.substr(kCustomPrefix.size());
        if (!isIdentifier(field, 64))
            throw ApiError(400, Text{"unknown_filter", {name}}, "invalid_filter").with("field", name);
        if (value.empty()) continue;
        std::string v = value;
        if (pg) {
            extra.where.push_back("(t.extra::jsonb ->> ?) = ?");
            extra.params.push_back(field);
        } else {
            // SQLite hands JSON booleans back as 1 and 0.
            if (v == "true") v = "1";
            if (v == "false") v = "0";
            extra.where.push_back("CAST(json_extract(t.extra, ?) AS TEXT) = ?");
            // The key is quoted inside the path: field insured becomes $."insured".
            extra.params.push_back("$.\"" + field + "\"");
        }
        extra.params.push_back(v);
    }
    req.query = std::move(rest);
    resources::ResourceDecl out = decl;
    auto previous = decl.conditions;
    // The earlier conditions run first, so the positional parameters stay in the same order as
    // their clauses, with the custom ones last.
    out.conditions = [previous, extra](const http::Request& r, resources::ExtraConditions& c) {
        if (previous) previous(r, c);
        c.where.insert(c.where.end(), extra.where.begin(), extra.where.end());
        c.params.insert(c.params.end(), extra.params.begin(), extra.params.end());
    };
    return out;
}

http::Request CatalogQuery::withBody(const http::Request& req, const Json& body) {
    http::Request sub = req;
    sub.body = body.dump();
    sub.headers["content-type"] = "application/json";
    return sub;
}

std::string CatalogQuery::marks(size_t n) {
    std::string out;
    // n = 3 gives "?, ?, ?"; n = 0 gives an empty string.
    for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

std::optional<bool> CatalogQuery::flag(const http::Request& req, const std::string& name) {
    const auto* v = req.queryValue(name);
    if (!v || trim(*v).empty()) return std::nullopt;
    // The value is trimmed and lowercased first: " TRUE " is true, and "yes" gets a 400.
    std::string t = toLowerUtf8(trim(*v));
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    throw ApiError(400, {{name, {Text{"invalid_filter_value", {name}}}}});
}

std::vector<long long> CatalogQuery::idList(const Json& value, const std::string& field) {
    Json list = value;
    // A string is split on commas, skipping blanks: "1, 2,,3" gives 1, 2 and 3. Items may be
    // integers or integer strings; 2.5 or "x" gets a 400 naming field.
    if (value.is_string()) {
        list = Json::array();
        for (auto& item : split(value.get<std::string>(), ','))
            if (!trim(item).empty()) list.push_back(trim(item));
    }
    if (!list.is_array()) throw ApiError::field(field, Text{"invalid_list", {}});
    std::vector<long long> ids;
    for (const auto& item : list) {
        long long n;
        if (item.is_number_integer()) ids.push_back(item.get<long long>());
        else if (item.is_string() && parseInt(trim(item.get<std::string>()), n)) ids.push_back(n);
        else throw ApiError::field(field, Text{"invalid_integer", {}});
    }
    return ids;
}

CatalogQuery::Listed CatalogQuery::listedIds(http::Request& req, const resources::ResourceDecl& decl) {
    resources::requirePermission(req, decl.viewPerm);
    // Paging and ordering are dropped so ListQuery::build yields only filters, and the subquery
    // covers every page.
    std::erase_if(req.query, [](const auto& p) {
        return p.first == "page" || p.first == "pageSize" || p.first == "page_size" || p.first == "ordering";
    });
    auto q = resources::ListQuery::build(req, decl, req.conn().dialect());
    std::string sql = "SELECT " + decl.idColumn + " FROM " + decl.from + " WHERE " + decl.tenantColumn + " = ?";
    std::vector<Json> params{req.caller.tenantId};
    resources::ExtraConditions extra;
    if (decl.conditions) decl.conditions(req, extra);
    // Placeholders are positional. The tenant comes first, then the declaration's conditions, then
    // the list filters, and params follows the same order.
    extra.where.insert(extra.where.end(), q.where.begin(), q.where.end());
    extra.params.insert(extra.params.end(), q.params.begin(), q.params.end());
    for (const auto& w : extra.where) sql += " AND " + w;
    params.insert(params.end(), extra.params.begin(), extra.params.end());
    const long long count = db::asInt(req.conn().query("SELECT COUNT(*) FROM (" + sql + ") AS listed", params).scalar());
    return {sql, params, count};
}

std::string CatalogQuery::moneySum(const http::Request& req, const std::string& column) {
    if (req.conn().dialect() == db::Dialect::Postgres) return "COALESCE(SUM(" + column + "), 0)";
    // SQLite sums cents as integers: "12.30" counts as 1230. moneySumValue scales that by kScale /
    // 100.
    return "COALESCE(SUM(CAST(ROUND(CAST(" + column + " AS REAL) * 100) AS INTEGER)), 0)";
}

pricing::Decimal CatalogQuery::moneySumValue(const http::Request& req, const Json& value) {
    // An unparsable PostgreSQL sum reads as a default Decimal.
    if (req.conn().dialect() == db::Dialect::Postgres) return pricing::Decimal::parse(db::asText(value)).value_or(pricing::Decimal());
    return pricing::Decimal::fromUnits(pricing::Decimal::Units(db::asInt(value)) * (pricing::Decimal::kScale / 100));
}

std::vector<long long> CatalogQuery::ownIds(const http::Request& req, const std::string& table,
                                           const std::vector<long long>& ids, const std::string& extraWhere) {
    std::vector<long long> out;
    // Each row comes back once, ordered by id, so duplicate ids collapse, and ids of other tenants
    // or missing rows drop out. extraWhere is appended as SQL text.
    if (ids.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    for (long long id : ids) params.push_back(id);
    auto rows = req.conn().query("SELECT id FROM " + table + " WHERE tenant_id = ? AND id IN (" + marks(ids.size()) +
                                     ")" + (extraWhere.empty() ? "" : " AND " + extraWhere) + " ORDER BY id",
                                 params);
    for (auto& r : rows.rows) out.push_back(db::asInt(r[0]));
    return out;
}

}  // namespace tovu::catalog
