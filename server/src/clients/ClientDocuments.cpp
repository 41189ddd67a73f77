/*
 * Reads, checks and stores the single passport or company-details row a client may have, and
 * serves it under the client's path. A write runs clientOf, parse, checkDuplicates, save and read
 * inside one transaction, so nothing is stored unless the client is the caller tenant's and every
 * sent field passes. fieldsOf is the one column list per kind: parse accepts only its keys, read
 * selects exactly its columns, and save takes column names from the keys parse produced.
 */
#include "clients/ClientDocuments.h"


#include "common/InputChecks.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "resources/ResourceEngine.h"
#include "tenants/TenantSetup.h"

namespace tovu::clients {

using http::ApiError;
using http::FieldErrors;
using http::Request;
using http::Response;
using http::Text;

namespace {

// How parse judges a field: Text by length in characters, Digits by exact length and only 0-9,
// Date through dayOf.
enum class Check { Text, Digits, Date };

struct DocField {
    const char* name;
    Check check;
    size_t maxLength;
};

// Order here is the order read returns fields. For Digits fields other than iin, maxLength is the
// exact length required; for Text it is the limit in characters.
const std::vector<DocField>& fieldsOf(DocumentKind kind) {
    static const std::vector<DocField> individual = {{"iin", Check::Digits, 12},
                                                     {"birth_date", Check::Date, 10},
                                                     {"document_number", Check::Text, 50},
                                                     {"issuer_manual", Check::Text, 255},
                                                     {"issue_date", Check::Date, 10},
                                                     {"issue_date_end", Check::Date, 10}};
    static const std::vector<DocField> legal = {{"bin", Check::Digits, 12},    {"address", Check::Text, 500},
                                                {"director", Check::Text, 255}, {"iban", Check::Text, 50},
                                                {"bank", Check::Text, 255},     {"bik", Check::Text, 8}};
    return kind == DocumentKind::Individual ? individual : legal;
}

const char* tableOf(DocumentKind kind) {
    return kind == DocumentKind::Individual ? "client_individual_passports" : "client_legal_details";
}

// Counts UTF-8 characters by skipping continuation bytes (top bits 10), so a two-byte letter such
// as 'é' (0xC3 0xA9) counts once.
size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Digits an IIN must have: the tenant's setting, 12 unless set.
size_t iinLength(db::Connection& conn, long long tenantId) {
    auto r = conn.query("SELECT data FROM settings WHERE tenant_id = ?", {tenantId});
    Json data = r.empty() ? Json::object() : Json::parse(db::asText(r.scalar()), nullptr, false);
    Json v = data.is_object() && data.contains("client_passport_iin_length") ? data["client_passport_iin_length"]
             : tenants::TenantSetup::defaultSettings().value("client_passport_iin_length", Json(12));
    long long n = 12;
    if (v.is_number_integer()) n = v.get<long long>();
    else if (v.is_string()) parseInt(v.get<std::string>(), n);
    // Values outside 1..20 fall back to 12: a setting of 0 or 25 gives 12, a text "14" gives 14.
    return n > 0 && n <= 20 ? static_cast<size_t>(n) : 12;
}

// "DD.MM.YYYY" (as written on documents and in spreadsheets) or "YYYY-MM-DD".
std::optional<std::string> dayOf(const std::string& text) {
    // Only a 10-character text can be a dotted day; otherwise the text is kept as it is and left
    // to isValidDay.
    std::string day = text.size() == 10 ? isoFromDottedDay(text).value_or(text) : text;
    if (day.size() > 10 && day[10] == 'T') day = day.substr(0, 10);  // a moment sent for a day
    if (!isValidDay(day)) return std::nullopt;
    return day;
}

// The client id from the path, but only when that client belongs to the caller's tenant; another
// tenant's client gets the same 404 as a missing id.
long long clientOf(const Request& req) {
    long long id = req.idParam();
    auto r = req.conn().query("SELECT id FROM clients WHERE id = ? AND tenant_id = ?", {id, req.caller.tenantId});
    if (r.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    return id;
}

}  // namespace

Json ClientDocuments::parse(db::Connection& conn, long long tenantId, DocumentKind kind, const Json& body,
                            FieldErrors& errors) {
    Json values = Json::object();
    // A non-object body yields no values and no errors.
    if (!body.is_object()) return values;
    for (const auto& f : fieldsOf(kind)) {
        if (!body.contains(f.name)) continue;
        const Json& v = body[f.name];
        if (v.is_null()) {
            values[f.name] = nullptr;
            continue;
        }
        // An integer is taken as its decimal text, so 123 becomes "123"; floats, booleans, arrays
        // and objects are rejected.
        if (!v.is_string() && !v.is_number_integer()) {
            errors.add(f.name, Text{"invalid_string", {}});
            continue;
        }
        std::string s = trim(v.is_string() ? v.get<std::string>() : v.dump());
        if (s.empty()) {
            values[f.name] = nullptr;
            continue;
        }
        switch (f.check) {
            case Check::Date:
                if (auto day = dayOf(s)) values[f.name] = *day;
                else errors.add(f.name, Text{"invalid_date", {}});
                continue;
            case Check::Digits: {
                // bin needs exactly 12 digits; iin needs the tenant's length, so "12345678901"
                // against 12 fails with digits_exactly 12.
                size_t want = std::string(f.name) == "iin" ? iinLength(conn, tenantId) : f.maxLength;
                if (s.size() != want || s.find_first_not_of("0123456789") != std::string::npos)
                    errors.add(f.name, Text{"digits_exactly", {std::to_string(want)}});
                else values[f.name] = s;
                continue;
            }
            case Check::Text:
                // The limit counts characters, not bytes: 255 Cyrillic letters pass a 255 limit
                // though they take 510 bytes.
                if (characters(s) > f.maxLength) errors.add(f.name, Text{"too_long", {std::to_string(f.maxLength)}});
                else values[f.name] = s;
                continue;
        }
    }
    return values;
}

// Runs only for passports with a non-null number; the client's own passport and those of deleted
// clients do not count as taken.
void ClientDocuments::checkDuplicates(db::Connection& conn, long long tenantId, DocumentKind kind, const Json& values,
                                      long long clientId, FieldErrors& errors) {
    if (kind != DocumentKind::Individual || !values.contains("document_number") || values["document_number"].is_null())
        return;
    auto r = conn.query("SELECT 1 FROM client_individual_passports p JOIN clients c ON c.id = p.client_id "
                        "WHERE p.tenant_id = ? AND p.document_number = ? AND p.client_id <> ? AND c.deleted = ?",
                        {tenantId, values["document_number"], clientId, false});
    if (!r.empty()) errors.add("document_number", Text{"document_taken", {}});
}

void ClientDocuments::save(db::Connection& conn, long long tenantId, long long clientId, DocumentKind kind,
                           const Json& values) {
    const std::string table = tableOf(kind);
    auto existing = conn.query("SELECT id FROM " + table + " WHERE client_id = ? AND tenant_id = ?", {clientId, tenantId});
    std::vector<Json> params;
    // With no row yet, an INSERT of tenant, client and the sent fields, which creates the row even
    // when values is empty. An existing row is updated only in the sent columns, and nothing runs
    // when none were sent.
    if (existing.empty()) {
        std::string cols = "tenant_id, client_id", marks = "?, ?";
        params = {tenantId, clientId};
        for (auto& [k, v] : values.items()) {
            cols += ", " + k;
            marks += ", ?";
            params.push_back(v);
        }
        conn.query("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", params);
        return;
    }
    if (values.empty()) return;
    std::string sets;
    for (auto& [k, v] : values.items()) {
        sets += (sets.empty() ? "" : ", ") + k + " = ?";
        params.push_back(v);
    }
    params.push_back(existing.scalar());
    conn.query("UPDATE " + table + " SET " + sets + " WHERE id = ?", params);
}

// The first row found, as its id, the client id under "client" and each field by column name;
// nullopt when the client has no document.
std::optional<Json> ClientDocuments::read(db::Connection& conn, long long tenantId, long long clientId,
                                          DocumentKind kind) {
    std::string cols = "id";
    for (const auto& f : fieldsOf(kind)) cols += std::string(", ") + f.name;
    auto r = conn.query("SELECT " + cols + " FROM " + tableOf(kind) + " WHERE client_id = ? AND tenant_id = ?",
                        {clientId, tenantId});
    if (r.empty()) return std::nullopt;
    Json rec = {{"id", r.rows[0][0]}, {"client", clientId}};
    for (size_t c = 1; c < r.columns.size(); ++c) rec[r.columns[c]] = r.rows[0][c];
    return rec;
}

// Deleting a document that does not exist is not an error, and the route answers 204 either way.
void ClientDocuments::remove(db::Connection& conn, long long tenantId, long long clientId, DocumentKind kind) {
    conn.query(std::string("DELETE FROM ") + tableOf(kind) + " WHERE client_id = ? AND tenant_id = ?",
               {clientId, tenantId});
}

void ClientDocuments::registerRoutes(http::Router& router) {
    for (auto kind : {DocumentKind::Individual, DocumentKind::Legal}) {
        const std::string path = std::string("/v1/crm/clients/{id}/passport/") +
                                 (kind == DocumentKind::Individual ? "individual/" : "legal/");
        router.add("GET", path, http::Access::Tenant, [kind](Request& req) {
            resources::requirePermission(req, "view_client");
            long long id = clientOf(req);
            auto doc = read(req.conn(), req.caller.tenantId, id, kind);
            // A text instead of a record means "none yet"; the client shows an empty form.
            return Response::json(doc ? *doc : Json(""));
        });
        // POST, PATCH and PUT share this handler: it creates the document when missing and
        // otherwise updates only the sent fields, so the method only chooses 201 or 200.
        auto write = [kind](Request& req) {
            resources::requirePermission(req, "change_client");
            auto& conn = req.conn();
            db::Transaction tx(conn);
            long long id = clientOf(req);
            FieldErrors errors;
            Json values = parse(conn, req.caller.tenantId, kind, req.jsonBody(), errors);
            checkDuplicates(conn, req.caller.tenantId, kind, values, id, errors);
            // Errors from parsing and from the duplicate check are thrown together, before
            // anything is written.
            errors.throwIfAny();
            save(conn, req.caller.tenantId, id, kind, values);
            // save has just inserted or updated the row in this transaction, so read finds it.
            Json doc = *read(conn, req.caller.tenantId, id, kind);
            tx.commit();
            return Response::json(doc, req.method == "POST" ? 201 : 200);
        };
        router.add("POST", path, http::Access::Tenant, write);
        router.add("PATCH", path, http::Access::Tenant, write);
        router.add("PUT", path, http::Access::Tenant, write);
        router.add("DELETE", path, http::Access::Tenant, [kind](Request& req) {
            resources::requirePermission(req, "change_client");
            auto& conn = req.conn();
            db::Transaction tx(conn);
            remove(conn, req.caller.tenantId, clientOf(req), kind);
            tx.commit();
            return Response::empty(204);
        });
    }
}

}  // namespace tovu::clients
