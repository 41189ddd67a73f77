/*
 * Turns a list request's query string into WHERE fragments, their positional parameters and an
 * ORDER BY. build resolves each parameter to a declared field and a lookup, appending each SQL
 * fragment and its values in placeholder order, then adds search conditions and the ordering. The
 * helpers carry the dialect differences: decimal_cmp() for decimals on SQLite, case-folded LIKE
 * with escaped patterns, and containsWord's trigram-table or per-source substring search.
 */
#include "resources/ListQuery.h"

#include <algorithm>

#include "common/InputChecks.h"
#include "common/Text.h"
#include "common/Time.h"

namespace tovu::resources {
namespace {

using http::ApiError;
using http::Text;

// Client options that travel in the query string and mean nothing here.
const std::set<std::string> kIgnored = {"page",        "pageSize",  "page_size",           "search", "ordering",
                                        "skip_loader", "skip_size_check", "skip_error_handling", "_", "format"};

// A field without its own column expression reads from the main table's alias, so "status" becomes
// "t.status".
std::string columnOf(const Field& f) { return f.column.empty() ? "t." + f.name : f.column; }

// Longer filter values are no number a user means; the databases are spared them.
constexpr size_t kMaxDecimalFilter = 40;

// `col <op> ?` for one filter value. Decimals are kept as text on SQLite, where text order
// is not number order ("20000" < "6500", "100" != "100.00"): they are compared exactly by
// the connection's decimal_cmp() instead.
std::string comparison(const Field& f, const std::string& col, const std::string& op, db::Dialect dialect) {
    if (f.type == FieldType::Decimal && dialect == db::Dialect::Sqlite) return "decimal_cmp(" + col + ", ?) " + op + " 0";
    return col + " " + op + " ?";
}

// Only these types accept gt, gte, lt and lte; Bool, Json, IdList and File fall through to the
// unknown_lookup refusal.
bool comparable(FieldType t) {
    return t == FieldType::Integer || t == FieldType::Decimal || t == FieldType::Text || t == FieldType::DateTime ||
           t == FieldType::Date;
}

}  // namespace

// Integers are parsed, decimals stay text so no precision is lost, booleans accept true/false/1/0
// in any case, moments are canonicalised in the service's zone, days are only validated, and other
// types pass through as given.
std::optional<Json> parseQueryValue(const Field& field, const std::string& text) {
    switch (field.type) {
        case FieldType::Integer: {
            long long v;
            if (!parseInt(text, v)) return std::nullopt;
            return Json(v);
        }
        case FieldType::Decimal:
            if (text.size() > kMaxDecimalFilter || !isPlainDecimal(text, text.size())) return std::nullopt;
            return Json(text);
        case FieldType::Bool: {
            std::string t = toLowerUtf8(text);
            if (t == "true" || t == "1") return Json(true);
            if (t == "false" || t == "0") return Json(false);
            return std::nullopt;
        }
        case FieldType::DateTime: {
            auto m = canonicalMoment(text, serviceZoneOffset());
            if (!m) return std::nullopt;
            return Json(*m);
        }
        case FieldType::Date:
            if (!isValidDay(text)) return std::nullopt;
            return Json(text);
        default:
            return Json(text);
    }
}

// The text is lower-cased before escaping, and the backslash pairs with the ESCAPE '\' of
// containsClause: "50%_off" becomes "%50\%\_off%".
std::string containsPattern(const std::string& text) {
    std::string out = "%";
    for (char c : toLowerUtf8(text)) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out + "%";
}

// A search of only spaces is no filter, while any other name outside kIgnored counts as one, even
// with an empty value that build would skip.
bool filtersNothing(const http::Request& req) {
    for (const auto& [name, value] : req.query) {
        if (name == "search" ? !trim(value).empty() : !kIgnored.count(name)) return false;
    }
    return true;
}

// "a  b" yields "a" and "b": the empty piece between two spaces is dropped, and words past the
// tenth are ignored.
std::vector<std::string> searchWords(const std::string& text) {
    std::vector<std::string> words;
    for (const auto& piece : split(trim(text), ' ')) {
        std::string word = trim(piece);
        if (word.empty()) continue;
        if (words.size() == kMaxSearchWords) break;
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-letter Cyrillic
// word of four bytes counts 2.
size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool named(const std::vector<std::string>& only, const std::string& name) {
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

}  // namespace

std::string containsWord(const SearchIndex& index, const std::string& word, const std::vector<std::string>& only,
                         const std::string& idColumn, long long tenantId, db::Dialect dialect,
                         std::vector<Json>& params) {
    // Trigrams need three characters, so shorter words, and every word on PostgreSQL, take the
    // LIKE path below.
    if (dialect == db::Dialect::Sqlite && characters(word) >= 3) {
        // One phrase of the trigram query language: quotes doubled, nothing else is special in it.
        std::string phrase = "\"";
        for (char c : word) phrase += c == '"' ? std::string("\"\"") : std::string(1, c);
        phrase += '"';
        // Named columns restrict the phrase with the "{col1 col2} : phrase" column filter; without
        // names it matches any column of the trigram table.
        if (!only.empty()) {
            std::string cols;
            for (const auto& name : only) cols += (cols.empty() ? "" : " ") + name;
            phrase = "{" + cols + "} : " + phrase;
        }
        params.push_back(phrase);
        return idColumn + " IN (SELECT rowid FROM " + index.ftsTable + " WHERE " + index.ftsTable + " MATCH ?)";
    }
    std::string any;
    for (const auto& source : index.sources) {
        std::string cols;
        std::vector<Json> colParams;
        for (const auto& col : source.columns) {
            if (!named(only, col.name)) continue;
            // Columns of digits and marks are compared on SQLite with a plain LIKE on the raw
            // value, without ulower().
            cols += (cols.empty() ? "" : " OR ") + (col.digits && dialect == db::Dialect::Sqlite
                                                        ? col.sql + " LIKE ? ESCAPE '\\'"
                                                        : containsClause(col.sql, dialect));
            colParams.push_back(containsPattern(word));
        }
        if (cols.empty()) continue;
        any += (any.empty() ? "" : " UNION ") + std::string("SELECT ") + source.idColumn + " FROM " + source.table +
               " WHERE tenant_id = ? AND (" + cols + ")";
        // The tenant id goes in before the column patterns because its placeholder comes first in
        // this source's SELECT.
        params.push_back(tenantId);
        params.insert(params.end(), colParams.begin(), colParams.end());
    }
    // No source has a named column: a condition that matches no row, rather than none that would
    // match every row.
    if (any.empty()) return "1 = 0";
    // PostgreSQL: the matching ids are collected once and then looked up by id.
    // As a plain IN, the plan made for every tenant joins the matches against
    // all of the tenant's rows (50-80 ms for a serial number among 100,000
    // units, against 8-16 ms this way).
    if (dialect == db::Dialect::Postgres) return idColumn + " = ANY(ARRAY(" + any + "))";
    return idColumn + " IN (" + any + ")";
}

// Both sides are folded, the column here and the pattern by containsPattern; PostgreSQL uses
// lower(), other dialects ulower().
std::string containsClause(const std::string& column, db::Dialect dialect) {
    if (dialect == db::Dialect::Postgres) return "lower(" + column + ") LIKE ? ESCAPE '\\'";
    return "ulower(" + column + ") LIKE ? ESCAPE '\\'";
}

ListQuery ListQuery::build(const http::Request& req, const ResourceDecl& decl, db::Dialect dialect) {
    ListQuery q;
    const std::set<std::string> extra(decl.extraParams.begin(), decl.extraParams.end());
    // Names in kIgnored, and the resource's own extraParams that decl.conditions handles, are not
    // filters here.
    for (const auto& [name, value] : req.query) {
        if (kIgnored.count(name) || extra.count(name)) continue;
        // Split on the double underscore: "created_at__date__gte" -> field, lookups.
        std::vector<std::string> pieces;
        {
            size_t start = 0;
            for (;;) {
                size_t pos = name.find("__", start);
                pieces.push_back(name.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
                if (pos == std::string::npos) break;
                start = pos + 2;
            }
        }
        // The field is checked before the empty-value skip, so an undeclared or write-only field
        // is refused even with no value.
        const Field* field = decl.field(pieces[0]);
        if (!field || field->writeOnly || !field->filterable)
            throw ApiError(400, Text{"unknown_filter", {name}}, "invalid_filter").with("field", name);
        if (value.empty()) continue;  // an empty filter means "any"
        std::string lookup;
        // The pieces after the field are joined back: "created_at__date__gte" gives lookup
        // "date__gte", and a bare field name gives "", which means exact.
        for (size_t i = 1; i < pieces.size(); ++i) lookup += (i > 1 ? "__" : "") + pieces[i];
        const std::string col = columnOf(*field);
        auto bad = [&]() -> ApiError {
            return ApiError(400, {{name, {Text{"invalid_filter_value", {name}}}}});
        };
        auto one = [&](const std::string& text) {
            auto v = parseQueryValue(*field, text);
            if (!v) throw bad();
            return *v;
        };
        if (lookup.empty() || lookup == "exact") {
            if (field->type == FieldType::Json || field->type == FieldType::IdList)
                throw ApiError(400, Text{"unknown_lookup", {name}}, "invalid_filter");
            q.where.push_back(comparison(*field, col, "=", dialect));
            q.params.push_back(one(value));
        } else if (lookup == "in") {
            std::string marks;
            // On SQLite an IN over decimals would compare text, so each item becomes its own
            // decimal_cmp() equality, ORed in parentheses.
            const bool byNumber = field->type == FieldType::Decimal && dialect == db::Dialect::Sqlite;
            for (const auto& item : split(value, ',')) {
                // Blank items are skipped: "a,,b" gives "col IN (?, ?)", and a value of only
                // commas gives "1 = 0".
                if (trim(item).empty()) continue;
                q.params.push_back(one(trim(item)));
                if (byNumber) marks += (marks.empty() ? "" : " OR ") + comparison(*field, col, "=", dialect);
                else marks += marks.empty() ? "?" : ", ?";
            }
            q.where.push_back(marks.empty() ? "1 = 0" : byNumber ? "(" + marks + ")" : col + " IN (" + marks + ")");
        } else if ((lookup == "gt" || lookup == "gte" || lookup == "lt" || lookup == "lte") && comparable(field->type)) {
            const char* op = lookup == "gt" ? ">" : lookup == "gte" ? ">=" : lookup == "lt" ? "<" : "<=";
            q.where.push_back(comparison(*field, col, op, dialect));
            q.params.push_back(one(value));
        } else if ((lookup == "icontains" || lookup == "iexact") && field->type == FieldType::Text) {
            if (lookup == "icontains") {
                q.where.push_back(containsClause(col, dialect));
                q.params.push_back(containsPattern(value));
            } else {
                q.where.push_back((dialect == db::Dialect::Postgres ? "lower(" : "ulower(") + col + ") = ?");
                q.params.push_back(toLowerUtf8(value));
            }
        } else if (lookup == "isnull") {
            std::string t = toLowerUtf8(value);
            if (t != "true" && t != "false" && t != "1" && t != "0") throw bad();
            q.where.push_back(col + ((t == "true" || t == "1") ? " IS NULL" : " IS NOT NULL"));
        } else if (startsWith(lookup, "date") && (field->type == FieldType::DateTime || field->type == FieldType::Date)) {
            // Days are counted in the service's zone; compared as a range so indexes apply.
            std::string op = lookup == "date" ? "exact" : lookup.substr(0, 6) == "date__" ? lookup.substr(6) : "";
            // "date" means exact and "date__gte" means gte, anything else leaves op empty and ends
            // in unknown_lookup; the day is validated first, so a bad day reports
            // invalid_filter_value even then.
            if (!isValidDay(value)) throw bad();
            if (field->type == FieldType::Date) {
                const char* sqlOp = op == "exact" ? " = ?" : op == "gt" ? " > ?" : op == "gte" ? " >= ?"
                                  : op == "lt" ? " < ?" : op == "lte" ? " <= ?" : nullptr;
                if (!sqlOp) throw ApiError(400, Text{"unknown_lookup", {name}}, "invalid_filter");
                q.where.push_back(col + sqlOp);
                q.params.push_back(value);
                continue;
            }
            // With S(d) the start of day d in the service's zone, exact d is S(d) <= col < S(d+1),
            // gte d is >= S(d), lt d is < S(d), gt d is >= S(d+1) and lte d is < S(d+1); the day
            // passed isValidDay before dayStart is dereferenced.
            int zone = serviceZoneOffset();
            if (op == "exact") {
                q.where.push_back(col + " >= ?");
                q.params.push_back(*dayStart(value, zone));
                q.where.push_back(col + " < ?");
                q.params.push_back(*dayStart(value, zone, 1));
            } else if (op == "gte" || op == "lt") {
                q.where.push_back(col + (op == "gte" ? " >= ?" : " < ?"));
                q.params.push_back(*dayStart(value, zone));
            } else if (op == "gt" || op == "lte") {
                q.where.push_back(col + (op == "gt" ? " >= ?" : " < ?"));
                q.params.push_back(*dayStart(value, zone, 1));
            } else {
                throw ApiError(400, Text{"unknown_lookup", {name}}, "invalid_filter");
            }
        } else {
            throw ApiError(400, Text{"unknown_lookup", {name}}, "invalid_filter");
        }
    }

    // Each word adds its own WHERE entry; within one word the searched fields are ORed.
    if (const auto* search = req.queryValue("search")) {
        for (const auto& term : searchWords(*search)) {
            // A search index replaces the field-by-field comparison, looking the word up in all of
            // its columns.
            if (decl.searchIndex) {
                q.where.push_back(containsWord(*decl.searchIndex, term, {}, decl.idColumn, req.caller.tenantId,
                                               dialect, q.params));
                continue;
            }
            if (decl.search.empty()) continue;
            std::string any;
            for (const auto& fname : decl.search) {
                const Field* f = decl.field(fname);
                // A search name that is not a declared field is skipped; when none is left the
                // word adds no condition.
                if (!f) continue;
                any += (any.empty() ? "" : " OR ") + containsClause(columnOf(*f), dialect);
                q.params.push_back(containsPattern(term));
            }
            if (!any.empty()) q.where.push_back("(" + any + ")");
        }
    }

    const auto* ordering = req.queryValue("ordering");
    // An absent or blank ordering falls back to defaultOrdering, which goes through the same
    // checks.
    std::string order = ordering && !trim(*ordering).empty() ? *ordering : decl.defaultOrdering;
    bool hasId = false;
    for (const auto& raw : split(order, ',')) {
        std::string term = trim(raw);
        if (term.empty()) continue;
        // A leading '-' sorts descending: "-created_at,name" gives "t.created_at DESC, t.name
        // ASC", plus NULLS clauses for nullable fields.
        bool desc = term[0] == '-';
        std::string fname = desc ? term.substr(1) : term;
        const Field* f = decl.field(fname);
        if (!f || !f->orderable || f->writeOnly || f->type == FieldType::Json || f->type == FieldType::IdList)
            throw ApiError(400, Text{"unknown_ordering", {fname}}, "invalid_ordering").with("field", fname);
        if (fname == "id") hasId = true;
        std::string col = columnOf(*f);
        // Decimal text sorts by character on SQLite, so it is cast to REAL to sort by value.
        if (f->type == FieldType::Decimal && dialect == db::Dialect::Sqlite) col = "CAST(" + col + " AS REAL)";
        q.orderBy += (q.orderBy.empty() ? "" : ", ") + col + (desc ? " DESC" : " ASC");
        // Same place for empty values on both databases.
        if (f->nullable && fname != "id") q.orderBy += desc ? " NULLS LAST" : " NULLS FIRST";
    }
    // Unless id is named, the id column descending breaks ties, so rows with equal sort values
    // keep one order across pages.
    if (!hasId) q.orderBy += (q.orderBy.empty() ? "" : ", ") + decl.idColumn + " DESC";
    return q;
}

}  // namespace tovu::resources
