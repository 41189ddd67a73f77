/*
 * Imports a whole spreadsheet of individuals or companies in one transaction, creating each row
 * through ClientWriter as if it were a single create request. Spreadsheet column names are mapped
 * to document fields on the way in, and the writer's field errors are mapped back to spreadsheet
 * names on the way out. Attraction sources are matched by name or created, and a row's created_at
 * is written after the client exists.
 */
#include "clients/ClientImport.h"


#include "clients/ClientWriter.h"
#include "common/InputChecks.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::ApiError;
using http::Request;
using http::Response;
using http::Text;
using Json = nlohmann::json;

namespace {

constexpr size_t kMaxRows = 20000;

// Spreadsheet field -> document field, per kind of client.
const std::vector<std::pair<const char*, const char*>> kIndividualFields = {
    {"iin", "iin"},           {"document_number", "document_number"}, {"issue_date", "issue_date"},
    {"issue_date_end", "issue_date_end"}, {"birth_date", "birth_date"}, {"issuer", "issuer_manual"}};
const std::vector<std::pair<const char*, const char*>> kLegalFields = {
    {"bin", "bin"}, {"director", "director"}, {"bank", "bank"}, {"address", "address"}, {"iban", "iban"}, {"bik", "bik"}};

// Missing or null cells read as "", numbers as their JSON text, and all text is trimmed.
std::string text(const Json& row, const char* key) {
    if (!row.contains(key) || row[key].is_null()) return "";
    return trim(row[key].is_string() ? row[key].get<std::string>() : row[key].dump());
}

// The tenant's attraction source of that name (any case), made when missing.
Json attractionNamed(db::Connection& conn, long long tenantId, const std::string& name) {
    // An empty name gives a null source. Matching ignores case and skips deleted sources; a new
    // source is created with the name as its label and a null comment.
    if (name.empty()) return nullptr;
    const std::string lower = toLowerUtf8(name);
    for (auto& r : conn.query("SELECT id, name FROM constant_items WHERE tenant_id = ? AND kind = ? AND deleted = ?",
                              {tenantId, "CLIENT_ATTRACTION_METHOD", false})
                       .rows)
        if (toLowerUtf8(db::asText(r[1])) == lower) return r[0];
    return conn
        .query("INSERT INTO constant_items (tenant_id, kind, name, data) VALUES (?, ?, ?, ?) RETURNING id",
               {tenantId, "CLIENT_ATTRACTION_METHOD", name, Json{{"label", name}, {"comment", nullptr}}.dump()})
        .scalar();
}

// "DD.MM.YYYY", a day or a moment; nullopt when it is none of these.
std::optional<std::string> createdAt(const std::string& s) {
    std::string iso = isoFromDottedDay(s).value_or(s);
    return canonicalMoment(trim(iso), serviceZoneOffset());
}

}  // namespace

Response ClientImport::run(Request& req, const ClientWriter& writer) {
    resources::requirePermission(req, "add_client");
    const std::string kind = req.param("kind");
    if (kind != "individual" && kind != "legal") throw ApiError(404, Text{"not_found", {}}, "not_found");
    const bool legal = kind == "legal";
    Json body = req.jsonBody();
    if (!body.contains("data") || !body["data"].is_array())
        throw ApiError(400, {{"data", {Text{"invalid_list", {}}}}});
    if (body["data"].size() > kMaxRows) throw ApiError(400, {{"data", {Text{"too_many_rows", {std::to_string(kMaxRows)}}}}});

    auto& conn = req.conn();
    db::Transaction tx(conn);
    Json rowErrors = Json::array(), flat = Json::array();
    bool failed = false;
    for (size_t i = 0; i < body["data"].size(); ++i) {
        const Json& row = body["data"][i];
        Json errors = Json::object();
        if (!row.is_object()) {
            errors["non_field_errors"] = {i18n::translate(req.language, Text{"invalid_object", {}})};
        } else {
            Json client = {{"name", text(row, "name")}, {"phone", text(row, "phone")}, {"email", text(row, "email")},
                           {"type", legal ? 1 : 0},
                           {"attraction", attractionNamed(conn, req.caller.tenantId, text(row, "attraction_method"))}};
            Json document = Json::object();
            for (auto [from, to] : legal ? kLegalFields : kIndividualFields) document[to] = text(row, from);
            client[legal ? "legal" : "individual"] = document;
            std::optional<std::string> created;
            // An unreadable created_at is recorded as a row error, but the row is still sent to
            // the writer so its other problems are reported too.
            if (const std::string c = text(row, "created_at"); !c.empty() && !(created = createdAt(c)))
                errors["created_at"] = {i18n::translate(req.language, Text{"invalid_date", {}})};
            // Each row goes to the writer as a copy of this request with the built client as its
            // JSON body.
            Request one = req;
            one.body = client.dump();
            one.headers["content-type"] = "application/json";
            try {
                long long id = writer.create(one);
                // The writer does not take created_at, so it is set on the new row afterwards.
                if (created) conn.query("UPDATE clients SET created_at = ? WHERE id = ?", {*created, id});
            } catch (const ApiError& e) {
                // Only field errors (400) become row errors; any other failure aborts the whole
                // import.
                if (e.status() != 400) throw;
                const Json problems = e.body(req.language);
                for (auto& [field, messages] : problems.items()) {
                    std::string name = field;  // back to the spreadsheet's names
                    for (auto [from, to] : legal ? kLegalFields : kIndividualFields)
                        if (field == to) name = from;
                    if (field == "attraction") name = "attraction_method";
                    errors[name] = messages;
                }
            }
        }
        // Rows are numbered from 1 in the flat list; a row without problems still adds an empty
        // object to data, keeping one entry per row.
        for (auto& [field, messages] : errors.items())
            for (auto& m : messages) flat.push_back({{"row", i + 1}, {"column", field}, {"info", m}});
        failed = failed || !errors.empty();
        rowErrors.push_back(errors);
    }
    // Returns before tx.commit(), so clients and attraction sources made for earlier rows are not
    // committed.
    if (failed) return Response::json({{"data", rowErrors}, {"errors", flat}}, 400);
    tx.commit();
    return Response::json({{"errors", Json::array()}, {"created", body["data"].size()}}, 201);
}

}  // namespace tovu::clients
