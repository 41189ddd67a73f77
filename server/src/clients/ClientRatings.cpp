/*
 * Serves two tenant lists kept as constant_items rows, client ratings and attraction sources,
 * through the generic resource engine, and gives clients the ratings whose thresholds they meet.
 * listDecl turns each list's own attributes into write-only fields that validate packs into the
 * row's JSON data column and present unpacks on the way out. mountList wires list, read, write and
 * delete routes; a write to the ratings list reruns assign for all the tenant's clients in the
 * same transaction.
 */
#include "clients/ClientRatings.h"

#include "app/Services.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::FieldErrors;
using http::Request;
using http::Response;
using resources::Field;
using resources::FieldType;
using resources::ResourceDecl;
using Json = nlohmann::json;

namespace {

constexpr const char* kTicks = "CLIENT_TICKS";
constexpr const char* kAttraction = "CLIENT_ATTRACTION_METHOD";

struct Attribute {
    const char* name;
    FieldType type;
};

// A constant_items list whose own attributes travel packed in its `data`.
ResourceDecl listDecl(const char* kind, std::vector<Attribute> attributes) {
    auto s = ResourceDecl::on("constant_items");
    s.fields = {resources::idField(),
                {.name = "name", .writeColumn = "name", .required = true, .nullable = false, .maxLength = 100},
                {.name = "data", .type = FieldType::Json, .filterable = false, .orderable = false}};
    // Each attribute writes to a "__name" pseudo-column that validate removes before storing, so
    // none of them reaches a real column; they are write-only because present supplies them from
    // data.
    for (const auto& a : attributes)
        s.fields.push_back({.name = a.name, .type = a.type, .writeColumn = std::string("__") + a.name,
                            .filterable = false, .orderable = false, .writeOnly = true, .maxLength = 500});
    s.search = {"name"};
    s.defaultOrdering = "id";
    s.writePermissions("client");
    s.conditions = [kind](const Request&, resources::ExtraConditions& out) {
        out.where.push_back("t.kind = ? AND t.deleted = ?");
        out.params.insert(out.params.end(), {kind, false});
    };
    // When updating, attributes not sent keep their stored values from data; unreadable stored
    // data starts again as an empty object.
    s.validate = [kind, attributes](Request& req, Json& values, bool creating, long long id, FieldErrors&) {
        Json data = Json::object();
        if (!creating) {
            auto r = req.conn().query("SELECT data FROM constant_items WHERE id = ? AND tenant_id = ?",
                                      {id, req.caller.tenantId});
            if (!r.empty()) data = Json::parse(db::asText(r.scalar()), nullptr, false);
            if (!data.is_object()) data = Json::object();
        }
        for (const auto& a : attributes) {
            std::string key = std::string("__") + a.name;
            if (!values.contains(key)) continue;
            Json v = values[key];
            if (v.is_string() && v.get<std::string>().empty()) v = nullptr;  // "comment": null when empty
            data[a.name] = v;
            values.erase(key);
        }
        // The constants list shows these keys as they are stored.
        if (std::string(kind) == kTicks && data.contains("code")) data["color"] = data["code"];
        // An attraction source's label follows its name only when the name is sent in this write.
        if (std::string(kind) == kAttraction && values.contains("name")) data["label"] = values["name"];
        values["data"] = data.dump();
        if (creating) values["kind"] = kind;
    };
    // Attributes missing from data read as false for Bool and null otherwise, so every record has
    // each attribute key.
    s.present = [attributes](const Request&, Json& rec) {
        Json data = rec["data"].is_object() ? rec["data"] : Json::object();
        rec.erase("data");
        for (const auto& a : attributes)
            rec[a.name] = data.contains(a.name) ? data[a.name] : a.type == FieldType::Bool ? Json(false) : Json(nullptr);
        if (rec.contains("code") && rec["code"].is_null() && data.contains("color")) rec["code"] = data["color"];
    };
    return s;
}

// Routes of one list; a change of thresholds gives ratings to clients at once.
void mountList(http::Router& router, const app::Services& services, const std::string& uri, const ResourceDecl& decl,
               bool assignsRatings) {
    const auto& engine = services.engine;
    const std::string base = "/" + uri + "/", item = base + "{id}/";
    // The routes share one copy of the declaration, kept alive by the handlers that capture it.
    auto s = std::make_shared<ResourceDecl>(decl);
    router.add("GET", base, http::Access::Tenant, [&engine, s](Request& req) { return Response::json(engine.list(req, *s)); });
    router.add("GET", item, http::Access::Tenant,
               [&engine, s](Request& req) { return Response::json(engine.read(req, *s, req.idParam())); });
    auto write = [&engine, s, assignsRatings](Request& req) {
        db::Transaction tx(req.conn());
        const bool creating = req.method == "POST";
        Json rec = creating ? engine.create(req, *s) : engine.update(req, *s, req.idParam());
        // clientId 0 makes assign cover all the tenant's clients, so a changed threshold applies
        // immediately within this transaction.
        if (assignsRatings) ClientRatings::assign(req.conn(), req.caller.tenantId, 0);
        tx.commit();
        return Response::json(rec, creating ? 201 : 200);
    };
    router.add("POST", base, http::Access::Tenant, write);
    router.add("PATCH", item, http::Access::Tenant, write);
    router.add("PUT", item, http::Access::Tenant, write);
    router.add("DELETE", item, http::Access::Tenant, [&engine, s](Request& req) {
        db::Transaction tx(req.conn());
        engine.remove(req, *s, req.idParam());
        tx.commit();
        return Response::empty(204);
    });
}

// The rating's thresholds (a count and a sum of completed rentals); unset ones are 0.
void thresholds(const Json& data, long long& count, double& amount) {
    auto number = [&](const char* key) -> double {
        if (!data.contains(key) || data[key].is_null()) return 0;
        if (data[key].is_number()) return data[key].get<double>();
        if (data[key].is_string()) return std::strtod(data[key].get<std::string>().c_str(), nullptr);
        return 0;
    };
    // Counts are truncated: a request_count of "3.7" gives 3. Non-numeric text gives 0, which
    // leaves that threshold unset.
    count = static_cast<long long>(number("request_count"));
    amount = number("request_amount");
}

}  // namespace

void ClientRatings::assign(db::Connection& conn, long long tenantId, long long clientId) {
    auto ratings = conn.query("SELECT id, data FROM constant_items WHERE tenant_id = ? AND kind = ? AND deleted = ?",
                              {tenantId, kTicks, false});
    for (auto& r : ratings.rows) {
        long long count;
        double amount;
        thresholds(Json::parse(db::asText(r[1]), nullptr, false), count, amount);
        if (count <= 0 && amount <= 0) continue;  // given by hand only
        // A client reaches a rating when it meets every threshold the rating sets.
        std::string sql = "INSERT INTO client_ticks (tenant_id, client_id, tick_id, automatic) "
                          "SELECT tenant_id, id, CAST(? AS BIGINT), CAST(? AS BOOLEAN) FROM clients "
                          "WHERE tenant_id = ? AND deleted = ?";
        std::vector<Json> params{r[0], true, tenantId, false};
        // clientId 0 means every non-deleted client of the tenant.
        if (clientId) {
            sql += " AND id = ?";
            params.push_back(clientId);
        }
        // Only the thresholds above 0 are added: with a count of 5 and no amount, clients need
        // just completed_count >= 5.
        if (count > 0) {
            sql += " AND completed_count >= ?";
            params.push_back(count);
        }
        if (amount > 0) {
            sql += " AND CAST(completed_amount AS NUMERIC) >= ?";
            params.push_back(amount);
        }
        // ON CONFLICT keeps rows that already exist, so a client gaining a rating twice gets one
        // row, and a client below a threshold keeps a rating it already has.
        conn.query(sql + " ON CONFLICT (client_id, tick_id) DO NOTHING", params);
    }
}

void ClientRatings::registerRoutes(http::Router& router, const app::Services& services) {
    // Built once on first registration; ratings carry six attributes in data, attraction sources
    // only a comment.
    static const ResourceDecl ratings = listDecl(kTicks, {{"code", FieldType::Text},
                                                          {"comment", FieldType::Text},
                                                          {"blacklist", FieldType::Bool},
                                                          {"request_count", FieldType::Integer},
                                                          {"request_amount", FieldType::Decimal},
                                                          {"debt_limit", FieldType::Decimal}});
    static const ResourceDecl sources = listDecl(kAttraction, {{"comment", FieldType::Text}});
    mountList(router, services, "v1/crm/clients/ticks", ratings, true);
    mountList(router, services, "v1/crm/attraction_methods", sources, false);
}

}  // namespace tovu::clients
