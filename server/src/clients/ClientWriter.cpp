/*
 * Writes a client in two steps. First the values meant for other tables are taken out and the
 * engine writes the clients row; then those values are saved with the new or existing id. Ratings
 * are synced, documents saved and the client's aggregates refreshed last. All of this runs on the
 * request's connection, so the caller's transaction covers every step.
 */
#include "clients/ClientWriter.h"

#include "clients/ClientAggregates.h"
#include "clients/ClientDocuments.h"
#include "clients/ClientResource.h"
#include "db/Connection.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::ApiError;
using http::FieldErrors;
using http::Request;
using http::Text;
using Json = nlohmann::json;

namespace {

// Keeps the relations of ratings the client still has (notes point at their ids).
void setTicks(db::Connection& conn, long long tenantId, long long clientId, const Json& ids) {
    // Syncs by difference: with ratings {1, 2} stored and {2, 3} wanted, 1 is deleted, 3 is
    // inserted and 2 keeps its row. Duplicate ids collapse, and an empty list removes every
    // rating.
    std::set<long long> wanted;
    for (const auto& id : ids) wanted.insert(id.get<long long>());
    std::set<long long> present;
    for (auto& r : conn.query("SELECT tick_id FROM client_ticks WHERE client_id = ? AND tenant_id = ?",
                              {clientId, tenantId})
                       .rows)
        present.insert(db::asInt(r[0]));
    for (long long tick : present)
        if (!wanted.count(tick))
            conn.query("DELETE FROM client_ticks WHERE client_id = ? AND tick_id = ? AND tenant_id = ?",
                       {clientId, tick, tenantId});
    for (long long tick : wanted)
        if (!present.count(tick))
            conn.query("INSERT INTO client_ticks (tenant_id, client_id, tick_id) VALUES (?, ?, ?)",
                       {tenantId, clientId, tick});
}

// Moves what is written outside the clients table out of the values.
Json takeRelated(Json& values) {
    // Returns only the keys that were present, renamed to ticks, individual and legal.
    Json related = Json::object();
    for (auto [key, name] : {std::pair{ClientResource::kTicks, "ticks"}, std::pair{ClientResource::kIndividual, "individual"},
                             std::pair{ClientResource::kLegal, "legal"}}) {
        if (!values.contains(key)) continue;
        related[name] = values[key];
        values.erase(key);
    }
    return related;
}

// A clash with the live-phone index (two saves racing past the check).
[[noreturn]] void phoneTaken() { throw ApiError(400, {{"phone", {Text{"phone_taken", {}}}}}); }

}  // namespace

void ClientWriter::writeRelated(Request& req, long long id, Json& related) const {
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    if (related.contains("ticks")) setTicks(conn, tenantId, id, related["ticks"]);
    // An empty document object means "not given": the form always sends both.
    if (related.contains("individual") && !related["individual"].empty())
        ClientDocuments::save(conn, tenantId, id, DocumentKind::Individual, related["individual"]);
    if (related.contains("legal") && !related["legal"].empty())
        ClientDocuments::save(conn, tenantId, id, DocumentKind::Legal, related["legal"]);
    // Runs after every create or update, even when nothing related was sent.
    ClientAggregates::refresh(conn, tenantId, id);
}

long long ClientWriter::create(Request& req) const {
    const auto& decl = ClientResource::decl();
    FieldErrors errors;
    Json values = engine_.collectValues(req, decl, true, 0, errors);
    Json related = takeRelated(values);
    long long id;
    try {
        id = engine_.insert(req, decl, values);
    } catch (const db::DbError& e) {
        // Any unique violation from the insert is reported as a taken phone; other database errors
        // propagate.
        if (e.uniqueViolation()) phoneTaken();
        throw;
    }
    // Related rows are written only once the insert has given the id.
    writeRelated(req, id, related);
    return id;
}

void ClientWriter::update(Request& req, long long id) const {
    const auto& decl = ClientResource::decl();
    FieldErrors errors;
    Json values = engine_.collectValues(req, decl, false, id, errors);
    Json related = takeRelated(values);
    try {
        engine_.write(req, decl, id, values);
    } catch (const db::DbError& e) {
        // The same mapping as on create: any unique violation becomes phone_taken.
        if (e.uniqueViolation()) phoneTaken();
        throw;
    }
    writeRelated(req, id, related);
}

}  // namespace tovu::clients
