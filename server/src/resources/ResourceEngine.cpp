/*
 * Turns a ResourceDecl into REST handlers over SQL. mount registers the list, create, read, update
 * and delete routes, and each builds parameterised SQL from the declaration's fields, tenant
 * column and extra conditions. Writes pass through collectValues, which coerces each body value
 * with parseBodyValue and checks references, and then through insert or write. create and update
 * end by calling read, so they answer in the same record shape as list. Rows become records in
 * toRecord, which reads columns by position and so depends on selectColumns skipping write-only
 * fields in the same order.
 */
#include "resources/ResourceEngine.h"

#include <cstdio>

#include "common/InputChecks.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/Multipart.h"
#include "media/MediaStore.h"
#include "resources/ListQuery.h"

namespace tovu::resources {

using http::ApiError;
using http::FieldErrors;
using http::Request;
using http::Response;
using http::Text;

namespace {

// Page size used when the request gives no usable pageSize.
constexpr int kDefaultPageSize = 20;
// Longest decimal text accepted, checked before any parsing or rounding.
constexpr size_t kMaxDecimalText = 40;
// Most digits allowed before the point once the value is rounded to two places.
constexpr size_t kMaxWholeDigits = 16;

// A field without its own column expression reads the main table alias, so field "title" becomes
// t.title.
std::string columnOf(const Field& f) { return f.column.empty() ? "t." + f.name : f.column; }

// The quoted alias keeps the field name, case included, as the key the row is read under.
std::string quoteName(const std::string& name) { return "\"" + name + "\""; }

// Reads one body value for a field; nullopt (with an error noted) when it does not fit.
std::optional<Json> parseBodyValue(const Field& f, const Json& v, FieldErrors& errors) {
    // Null is checked before the type: a nullable field takes null whatever its type, and any
    // other field reports not_null.
    if (v.is_null()) {
        if (!f.nullable) {
            errors.add(f.name, Text{"not_null", {}});
            return std::nullopt;
        }
        return Json(nullptr);
    }
    switch (f.type) {
        case FieldType::Integer: {
            long long n;
            // JSON integers pass as they are, and strings are parsed after trimming (" 42 " gives
            // 42). A blank string becomes null only for a nullable field.
            if (v.is_number_integer()) return v;
            if (v.is_string() && parseInt(trim(v.get<std::string>()), n)) return Json(n);
            if (v.is_string() && trim(v.get<std::string>()).empty() && f.nullable) return Json(nullptr);
            errors.add(f.name, Text{"invalid_integer", {}});
            return std::nullopt;
        }
        case FieldType::Decimal: {
            // Numbers are taken as their JSON text and strings are trimmed. Any other JSON type
            // yields an empty string.
            std::string s = v.is_number() ? v.dump() : v.is_string() ? trim(v.get<std::string>()) : "";
            if (s.empty() && v.is_string() && f.nullable) return Json(nullptr);
            // The cap is applied to the raw text, so very long input is rejected before it is
            // rounded.
            if (s.size() > kMaxDecimalText) {
                errors.add(f.name, Text{"too_long", {std::to_string(kMaxDecimalText)}});
                return std::nullopt;
            }
            // Stored with two places; the whole part must fit the columns (NUMERIC(18,2)).
            auto rounded = isPlainDecimal(s, s.size()) ? roundDecimalText(s, 2) : std::nullopt;
            // Both checks use isPlainDecimal. The first passes the text's own length as the digit
            // limit, so only the shape of the text counts there.
            if (!rounded) {
                errors.add(f.name, Text{"invalid_number", {}});
                return std::nullopt;
            }
            // The whole-digit limit is checked on the rounded text, because rounding can add a
            // digit: 9.999 becomes 10.00.
            if (!isPlainDecimal(*rounded, kMaxWholeDigits)) {
                errors.add(f.name, Text{"max_whole_digits", {std::to_string(kMaxWholeDigits)}});
                return std::nullopt;
            }
            return Json(*rounded);
        }
        case FieldType::Bool:
            if (v.is_boolean()) return v;
            // Integer 0 and 1 map to false and true, and any other integer, such as 2, is
            // rejected.
            if (v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1))
                return Json(v.get<long long>() == 1);
            if (v.is_string()) {
                // Strings compare after lowercasing, so "TRUE" is accepted. Surrounding spaces are
                // not trimmed, so " true" fails.
                std::string s = toLowerUtf8(v.get<std::string>());
                if (s == "true" || s == "1") return Json(true);
                if (s == "false" || s == "0") return Json(false);
            }
            errors.add(f.name, Text{"invalid_bool", {}});
            return std::nullopt;
        case FieldType::DateTime: {
            // Only strings are accepted. The canonical text that canonicalMoment produces with the
            // service zone offset is what gets stored.
            auto m = v.is_string() ? canonicalMoment(v.get<std::string>(), serviceZoneOffset()) : std::nullopt;
            if (!m) {
                errors.add(f.name, Text{"invalid_datetime", {}});
                return std::nullopt;
            }
            return Json(*m);
        }
        case FieldType::Date:
            // A day string is stored exactly as sent once isValidDay accepts it.
            if (!v.is_string() || !isValidDay(v.get<std::string>())) {
                errors.add(f.name, Text{"invalid_date", {}});
                return std::nullopt;
            }
            return v;
        case FieldType::Json:
            // Objects and arrays are stored as JSON text, which toRecord parses back. Scalars are
            // rejected.
            if (!v.is_object() && !v.is_array()) {
                errors.add(f.name, Text{"invalid_object", {}});
                return std::nullopt;
            }
            return Json(v.dump());
        case FieldType::IdList: {
            Json list = v;
            if (v.is_string()) {  // form data sends "1,2,3"
                list = Json::array();
                // Entries are trimmed and empty ones dropped, so "1, ,2" becomes ["1","2"].
                for (auto& item : split(v.get<std::string>(), ','))
                    if (!trim(item).empty()) list.push_back(trim(item));
            }
            if (!list.is_array()) {
                errors.add(f.name, Text{"invalid_list", {}});
                return std::nullopt;
            }
            // The first entry that is not an integer rejects the whole list. A valid list is
            // stored as JSON text such as "[1,2]".
            Json ids = Json::array();
            for (const auto& item : list) {
                long long n;
                if (item.is_number_integer()) ids.push_back(item);
                else if (item.is_string() && parseInt(item.get<std::string>(), n)) ids.push_back(n);
                else {
                    errors.add(f.name, Text{"invalid_integer", {}});
                    return std::nullopt;
                }
            }
            return Json(ids.dump());
        }
        case FieldType::File:
            // Through the body, a file field can only be cleared, with an empty string stored as
            // null. Uploads arrive through the multipart branch of collectValues.
            if (v.is_string() && v.get<std::string>().empty()) return Json(nullptr);
            errors.add(f.name, Text{"invalid_string", {}});
            return std::nullopt;
        case FieldType::Text:
        default: {
            // Numbers are accepted as their JSON text, so 12 becomes "12".
            if (!v.is_string() && !v.is_number()) {
                errors.add(f.name, Text{"invalid_string", {}});
                return std::nullopt;
            }
            std::string s = v.is_string() ? v.get<std::string>() : v.dump();
            // A blank value is refused for a required text field on updates too, not only when
            // creating.
            if (f.required && trim(s).empty()) {
                errors.add(f.name, Text{"blank", {}});
                return std::nullopt;
            }
            // Byte length is tested first because a character takes at least one byte, so only
            // longer byte strings need counting. The loop skips UTF-8 continuation bytes: "привет"
            // is 12 bytes but 6 characters, within a maxLength of 10.
            if (f.maxLength && s.size() > f.maxLength) {
                size_t chars = 0;  // measured in characters, not bytes
                for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
                if (chars > f.maxLength) {
                    errors.add(f.name, Text{"too_long", {std::to_string(f.maxLength)}});
                    return std::nullopt;
                }
            }
            // Choices are compared against the exact, untrimmed string.
            if (!f.choices.empty() && std::find(f.choices.begin(), f.choices.end(), s) == f.choices.end()) {
                errors.add(f.name, Text{"invalid_choice", {s}});
                return std::nullopt;
            }
            return Json(s);
        }
    }
}

// Confirms that each referenced id exists in the referenced table within the caller's tenant. It
// reports only the first missing id, so a field gets at most one invalid_pk error.
void checkReference(const Request& req, const Field& f, const Json& value, FieldErrors& errors) {
    // A null value clears the reference, so there is nothing to look up.
    if (f.references.empty() || value.is_null()) return;
    std::vector<long long> ids;
    if (f.type == FieldType::IdList) {
        // IdList values arrive here as the JSON text that parseBodyValue produced, so they are
        // parsed back into ids.
        for (auto& id : Json::parse(value.get<std::string>())) ids.push_back(id.get<long long>());
    } else {
        ids.push_back(value.get<long long>());
    }
    for (long long id : ids) {
        auto r = req.conn().query("SELECT 1 FROM " + f.references + " WHERE id = ? AND tenant_id = ?",
                                  {id, req.caller.tenantId});
        if (r.empty()) {
            errors.add(f.name, Text{"invalid_pk", {std::to_string(id)}});
            return;
        }
    }
}

}  // namespace

// Throws 403 unless the caller holds the codename. Routes that pass an empty codename still go
// through caller.can.
void requirePermission(const Request& req, const std::string& codename) {
    if (!req.caller.can(codename)) throw ApiError(403, Text{"permission_denied", {}}, "permission_denied");
}

void ResourceEngine::enforce(const Request& req, const std::string& perm) const { requirePermission(req, perm); }

// Builds "expr AS \"name\"" for every readable field in declaration order. toRecord relies on that
// order.
std::string ResourceEngine::selectColumns(const ResourceDecl& decl) const {
    std::string cols;
    for (const auto& f : decl.fields) {
        if (f.writeOnly) continue;
        cols += (cols.empty() ? "" : ", ") + columnOf(f) + " AS " + quoteName(f.name);
    }
    return cols;
}

Json ResourceEngine::toRecord(const Request& req, const ResourceDecl& decl, const db::DbResult& rows, size_t r) const {
    Json rec = Json::object();
    // c advances only on readable fields, which keeps it aligned with the select list from
    // selectColumns.
    size_t c = 0;
    for (const auto& f : decl.fields) {
        if (f.writeOnly) continue;
        const Json& v = rows.rows[r][c++];
        if (v.is_null()) {
            // A null IdList becomes an empty array, so clients always get a list.
            rec[f.name] = f.type == FieldType::IdList ? Json::array() : Json(nullptr);
            continue;
        }
        switch (f.type) {
            case FieldType::Bool: rec[f.name] = db::asBool(v); break;
            case FieldType::Integer: rec[f.name] = db::asInt(v); break;
            case FieldType::Json:
            case FieldType::IdList: {
                // Parsing does not throw. Stored text that does not parse shows as null instead of
                // failing the whole response.
                auto parsed = Json::parse(db::asText(v), nullptr, false);
                rec[f.name] = parsed.is_discarded() ? Json(nullptr) : parsed;
                break;
            }
            case FieldType::Decimal: {
                std::string s = db::asText(v);
                // Exact for stored text; a computed REAL ("1.5e+20") goes the binary way.
                auto exact = roundDecimalText(s, 2);
                if (!exact) {
                    char buf[64];
                    // The fallback reads the text as a double and prints it with two places.
                    std::snprintf(buf, sizeof buf, "%.2f", std::strtod(s.c_str(), nullptr));
                    exact = buf;
                }
                rec[f.name] = *exact;
                break;
            }
            // A stored file path becomes a full link by prefixing the request's public base.
            case FieldType::File: rec[f.name] = req.publicBase + db::asText(v); break;
            default: rec[f.name] = v.is_string() ? v : Json(db::asText(v));
        }
    }
    // The present hook may rewrite each record after the standard conversion.
    if (decl.present) decl.present(req, rec);
    return rec;
}

// page defaults to 1 and pageSize to kDefaultPageSize. A bad page throws 404, while a bad pageSize
// silently keeps the default. pageSize=5000 with a maximum of 1000 becomes 1000, and pageSize wins
// over page_size.
void ResourceEngine::pageOf(const Request& req, int& page, int& pageSize, int maxPageSize) {
    page = 1;
    pageSize = kDefaultPageSize;
    if (const auto* p = req.queryValue("page")) {
        long long n;
        if (!parseInt(trim(*p), n) || n < 1 || n > 100000000)
            throw ApiError(404, Text{"invalid_page", {}}, "invalid_page");
        page = static_cast<int>(n);
    }
    const auto* s = req.queryValue("pageSize");
    if (!s) s = req.queryValue("page_size");
    long long n;
    if (s && parseInt(trim(*s), n) && n > 0) pageSize = static_cast<int>(std::min<long long>(n, maxPageSize));
}

Json ResourceEngine::paged(const Request& req, long long count, int page, int pageSize, Json results) {
    Json next = nullptr;
    // A next link is given only when rows remain past this page. Page 2 of size 20 with a count of
    // 45 gives 40 < 45, so the link points to page 3.
    if (static_cast<long long>(page) * pageSize < count) {
        std::string query;
        bool replaced = false;
        // Rebuilds the query string, percent-encoding the other keys. The page value is replaced
        // in place, or appended when the request had none.
        for (const auto& [k, v] : req.query) {
            query += query.empty() ? "" : "&";
            if (k == "page") {
                query += "page=" + std::to_string(page + 1);
                replaced = true;
            } else {
                query += percentEncode(k) + "=" + percentEncode(v);
            }
        }
        if (!replaced) query += (query.empty() ? "" : "&") + std::string("page=") + std::to_string(page + 1);
        next = req.publicBase + req.path + "?" + query;
    }
    return {{"count", count}, {"next", next}, {"results", std::move(results)}};
}

Json ResourceEngine::list(Request& req, const ResourceDecl& decl) const {
    // Conditions come in this order: tenant, declaration conditions, then list filters. params
    // must follow the same order as the placeholders in where.
    enforce(req, decl.viewPerm);
    auto& conn = req.conn();
    ListQuery q = ListQuery::build(req, decl, conn.dialect());
    std::vector<std::string> where;
    std::vector<Json> params;
    if (!decl.tenantColumn.empty()) {
        where.push_back(decl.tenantColumn + " = ?");
        params.push_back(req.caller.tenantId);
    }
    if (decl.conditions) {
        ExtraConditions extra;
        decl.conditions(req, extra);
        where.insert(where.end(), extra.where.begin(), extra.where.end());
        params.insert(params.end(), extra.params.begin(), extra.params.end());
    }
    where.insert(where.end(), q.where.begin(), q.where.end());
    params.insert(params.end(), q.params.begin(), q.params.end());
    std::string whereSql;
    for (const auto& w : where) whereSql += (whereSql.empty() ? " WHERE " : " AND ") + w;

    // A declaration that allows it returns a bare array when no page is asked for. Such a list is
    // neither paged nor counted.
    const bool plain = decl.plainListWithoutPage && !req.hasQuery("page");
    int page = 1, pageSize = kDefaultPageSize;
    if (!plain) pageOf(req, page, pageSize, decl.maxPageSize);

    db::DbResult rows;
    if (plain) {
        rows = conn.query("SELECT " + selectColumns(decl) + " FROM " + decl.fullFrom() + whereSql + " ORDER BY " +
                              q.orderBy,
                          params);
    } else {
        // The page's ids first, from the filtered rows alone (an index serves the
        // usual orderings), then only those rows are read with all their columns:
        // skipped rows of deep pages are never joined nor computed.
        // An id that is not the main table's own may stand on several rows of
        // the join (a user in several companies): the conditions pick the row again.
        const bool ownId = decl.idColumn == "t.id";
        // With the main table's own id, only the subquery filters, so its params appear once.
        // Otherwise the outer query repeats the WHERE, so params appear twice, outer first, and
        // LIMIT and OFFSET follow.
        std::vector<Json> pageParams = ownId ? std::vector<Json>{} : params;
        pageParams.insert(pageParams.end(), params.begin(), params.end());
        pageParams.push_back(pageSize);
        // The product is taken in 64 bits: page 100000000 times pageSize 1000 would overflow int.
        // Page 3 of size 20 gives OFFSET 40.
        pageParams.push_back(static_cast<long long>(page - 1) * pageSize);
        const std::string outerWhere = ownId ? std::string() : whereSql;
        // fromFor receives the condition and ordering text, so the subquery needs only the joins
        // they use. The outer ORDER BY is repeated because IN keeps no order.
        rows = conn.query("SELECT " + selectColumns(decl) + " FROM " + decl.fullFrom() + outerWhere +
                              (outerWhere.empty() ? " WHERE " : " AND ") + decl.idColumn + " IN (SELECT " +
                              decl.idColumn + " FROM " + decl.fromFor(whereSql + q.orderBy) + whereSql +
                              " ORDER BY " + q.orderBy + " LIMIT ? OFFSET ?) ORDER BY " + q.orderBy,
                          pageParams);
    }
    Json results = Json::array();
    // presentAll runs once over the whole page, after every record is built.
    for (size_t r = 0; r < rows.size(); ++r) results.push_back(toRecord(req, decl, rows, r));
    if (decl.presentAll && !results.empty()) decl.presentAll(req, results);
    if (plain) return results;

    // Only the joins the conditions need: the others add nothing to the count.
    long long count;
    std::optional<long long> kept;
    // If the first page is not full, its row count is the total: 7 rows with a size of 20 means a
    // count of 7. Otherwise keptCount is used if it gives a value, and COUNT(*) runs as the last
    // resort.
    if (page == 1 && static_cast<int>(rows.size()) < pageSize) count = static_cast<long long>(rows.size());
    else if (decl.keptCount && (kept = decl.keptCount(req))) count = *kept;
    else count = db::asInt(conn.query("SELECT COUNT(*) FROM " + decl.fromFor(whereSql) + whereSql, params).scalar());
    // An empty page past the first is a 404. An empty first page returns a count of 0.
    if (rows.empty() && page > 1) throw ApiError(404, Text{"invalid_page", {}}, "invalid_page");
    return paged(req, count, page, pageSize, std::move(results));
}

// read checks no permission itself. The item route and the create and update methods check one
// before calling it.
Json ResourceEngine::read(Request& req, const ResourceDecl& decl, long long id) const {
    std::string sql = "SELECT " + selectColumns(decl) + " FROM " + decl.fullFrom() + " WHERE " + decl.idColumn + " = ?";
    std::vector<Json> params{id};
    if (!decl.tenantColumn.empty()) {
        sql += " AND " + decl.tenantColumn + " = ?";
        params.push_back(req.caller.tenantId);
    }
    if (decl.conditions) {
        // The fixed scope applies to single records too (extra parameters do not).
        ExtraConditions extra;
        // A copy with the query cleared lets conditions add only their fixed scope, not list
        // filters taken from the URL.
        Request scoped = req;
        scoped.query.clear();
        decl.conditions(scoped, extra);
        for (const auto& w : extra.where) sql += " AND " + w;
        params.insert(params.end(), extra.params.begin(), extra.params.end());
    }
    auto rows = req.conn().query(sql, params);
    if (rows.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    Json rec = toRecord(req, decl, rows, 0);
    // A lone record is wrapped in a one-element array so the same batch hook can run on it.
    if (!decl.presentAll) return rec;
    Json one = Json::array({std::move(rec)});
    decl.presentAll(req, one);
    return std::move(one[0]);
}

Json ResourceEngine::collectValues(Request& req, const ResourceDecl& decl, bool creating, long long id,
                                   FieldErrors& errors) const {
    Json body;
    std::optional<http::MultipartForm> form;
    // Multipart fields become a string-valued body, and uploaded files are taken separately below.
    if (http::isMultipart(req)) {
        form = http::parseMultipart(req);
        body = Json::object();
        for (auto& [k, v] : form->fields) body[k] = v;
    } else {
        body = req.jsonBody();
    }
    Json values = Json::object();
    for (const auto& f : decl.fields) {
        // Fields without a writeColumn are read-only and ignored even when sent.
        if (f.writeColumn.empty()) continue;
        // An uploaded file is saved through the media store, and whatever save returns is stored.
        // An upload wins over a body value of the same name.
        if (f.type == FieldType::File && form) {
            if (const auto* file = form->file(f.name)) {
                if (!media_) throw std::logic_error("no media store");
                values[f.writeColumn] = media_->save(req.caller.tenantId, file->filename, file->data);
                continue;
            }
        }
        // Values are keyed by writeColumn, which insert and write use directly as column names.
        // References are checked only for values that passed coercion.
        if (body.contains(f.name)) {
            auto v = parseBodyValue(f, body[f.name], errors);
            if (v) {
                checkReference(req, f, *v, errors);
                values[f.writeColumn] = *v;
            }
        } else if (creating) {
            // On create, a missing required field is an error and a missing optional field takes
            // its coerced default. On update, missing fields stay untouched, which gives partial
            // updates.
            if (f.required) errors.add(f.name, Text{"required", {}});
            else if (!f.defaultValue.is_null()) {
                auto v = parseBodyValue(f, f.defaultValue, errors);
                if (v) values[f.writeColumn] = *v;
            }
        }
    }
    // validate sees the coerced values and may add errors. Nothing is written while any error
    // stands, because throwIfAny reports them all at once.
    if (decl.validate) decl.validate(req, values, creating, id, errors);
    errors.throwIfAny();
    return values;
}

// When the declaration is tenant-scoped, the tenant id goes into tenant_id first. Columns and
// params keep the order of values, and RETURNING id gives the new key.
long long ResourceEngine::insert(Request& req, const ResourceDecl& decl, const Json& values) const {
    std::string cols, marks;
    std::vector<Json> params;
    if (!decl.tenantColumn.empty()) {
        cols = "tenant_id";
        marks = "?";
        params.push_back(req.caller.tenantId);
    }
    for (auto& [col, v] : values.items()) {
        cols += (cols.empty() ? "" : ", ") + col;
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(v);
    }
    auto r = req.conn().query("INSERT INTO " + decl.table + " (" + cols + ") VALUES (" + marks + ") RETURNING id", params);
    return db::asInt(r.scalar());
}

void ResourceEngine::write(Request& req, const ResourceDecl& decl, long long id, const Json& values) const {
    // With no writable field sent, no UPDATE runs, and update still answers with the current
    // record.
    if (values.empty()) return;
    std::string sets;
    std::vector<Json> params;
    for (auto& [col, v] : values.items()) {
        sets += (sets.empty() ? "" : ", ") + col + " = ?";
        params.push_back(v);
    }
    std::string sql = "UPDATE " + decl.table + " SET " + sets + " WHERE id = ?";
    params.push_back(id);
    // The tenant condition means an id from another tenant updates no row.
    if (!decl.tenantColumn.empty()) {
        sql += " AND tenant_id = ?";
        params.push_back(req.caller.tenantId);
    }
    req.conn().query(sql, params);
}

Json ResourceEngine::create(Request& req, const ResourceDecl& decl) const {
    enforce(req, decl.addPerm);
    FieldErrors errors;
    Json values = collectValues(req, decl, true, 0, errors);
    long long id = insert(req, decl, values);
    return read(req, decl, id);
}

Json ResourceEngine::update(Request& req, const ResourceDecl& decl, long long id) const {
    enforce(req, decl.changePerm);
    read(req, decl, id);  // 404 for records of other tenants
    FieldErrors errors;
    Json values = collectValues(req, decl, false, id, errors);
    write(req, decl, id, values);
    return read(req, decl, id);
}

void ResourceEngine::remove(Request& req, const ResourceDecl& decl, long long id) const {
    enforce(req, decl.deletePerm);
    read(req, decl, id);
    // A soft delete sets the flag column to true and keeps the row. Otherwise the row is deleted.
    std::string sql = decl.softDeleteColumn.empty()
                          ? "DELETE FROM " + decl.table + " WHERE id = ?"
                          : "UPDATE " + decl.table + " SET " + decl.softDeleteColumn + " = ? WHERE id = ?";
    std::vector<Json> params;
    if (!decl.softDeleteColumn.empty()) params.push_back(true);
    params.push_back(id);
    if (!decl.tenantColumn.empty()) {
        sql += " AND tenant_id = ?";
        params.push_back(req.caller.tenantId);
    }
    // A foreign-key violation becomes 409 protected, and every other database error is rethrown
    // unchanged.
    try {
        req.conn().query(sql, params);
    } catch (const db::DbError& e) {
        if (e.kind() == db::DbError::Kind::ForeignKey)
            throw ApiError(409, Text{"protected", {}}, "protected");
        throw;
    }
}

void ResourceEngine::mount(http::Router& router, const std::string& uri, const ResourceDecl& decl) const {
    // Resources without a tenant column are mounted with User access, and all others with Tenant
    // access.
    const auto access = decl.tenantColumn.empty() ? http::Access::User : http::Access::Tenant;
    const std::string base = "/" + uri + "/";
    const std::string item = base + "{id}/";
    // The resource declaration is copied into each handler so its declaration may go out of scope.
    auto s = std::make_shared<ResourceDecl>(decl);
    // The handlers capture this, so the engine must outlive the router.
    router.add("GET", base, access, [this, s](Request& req) { return Response::json(list(req, *s)); });
    router.add("POST", base, access, [this, s](Request& req) { return Response::json(create(req, *s), 201); });
    router.add("GET", item, access, [this, s](Request& req) {
        // read does not check permission, so the item GET checks the view permission here.
        enforce(req, s->viewPerm);
        return Response::json(read(req, *s, req.idParam()));
    });
    // PUT is served like PATCH: fields left out keep their values.
    auto patch = [this, s](Request& req) { return Response::json(update(req, *s, req.idParam())); };
    router.add("PATCH", item, access, patch);
    router.add("PUT", item, access, patch);
    router.add("DELETE", item, access, [this, s](Request& req) {
        remove(req, *s, req.idParam());
        return Response::empty(204);
    });
}

}  // namespace tovu::resources
