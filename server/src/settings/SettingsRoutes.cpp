/*
 * Registers the tenant-scoped HTTP routes for a tenant's settings object, constants, labels and
 * table layouts, mounts rental points and time periods on the resource engine, and then registers
 * the integration routes. Settings live as one JSON object per tenant in the settings table. Reads
 * lay that object over the defaults and take the currency from the tenants table. Each write
 * handler collects problems in FieldErrors and throws before touching the database. Rows are
 * upserted by trying an UPDATE and inserting only when no row was affected.
 */
#include "settings/SettingsRoutes.h"

#include "catalog/CatalogSetup.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"
#include "settings/DefaultLabels.h"
#include "settings/IntegrationRoutes.h"
#include "tenants/TenantSetup.h"

namespace tovu::settings {

using namespace routing;

namespace {

// Cap on the dumped settings text, 512 × 1024 = 524288 bytes; storeSettings refuses anything
// larger with 413 before writing.
constexpr size_t kMaxSettingsBytes = 512 * 1024;

// The twelve forms a label carries. labelRecord outputs every one of them, and POST stores only
// these keys, so any other body keys are ignored.
const char* const kLabelForms[] = {"nominative_singular",    "nominative_plural",   "genitive_singular",
                                   "genitive_plural",        "dative_singular",     "dative_plural",
                                   "accusative_singular",    "accusative_plural",   "instrumental_singular",
                                   "instrumental_plural",    "prepositional_singular", "prepositional_plural"};

// The only top-level keys allowed in the custom_fields map; checkCustomFields rejects any other
// key with invalid_choice naming it.
const std::set<std::string> kCustomFieldKinds = {
    "inventory_group", "inventory_set", "inventory",       "service", "category",          "client",
    "client_document", "rental_point",  "order",           "order_inventory", "order_service", "funnel_lead"};
// Allowed values of a definition's optional "type"; when "type" is absent the definition passes.
const std::set<std::string> kCustomFieldTypes = {"string", "html",      "integer", "decimal", "boolean", "date",
                                                 "datetime", "color",   "client",  "inventory", "product", "set"};

// Yields an empty object when the tenant has no row, when the text does not parse (the
// non-throwing parse gives a discarded value), or when it parses to a non-object, so callers can
// always merge keys into the result.
Json storedSettings(db::Connection& conn, long long tenantId) {
    auto r = conn.query("SELECT data FROM settings WHERE tenant_id = ?", {tenantId});
    auto data = r.empty() ? Json::object() : Json::parse(db::asText(r.scalar()), nullptr, false);
    return data.is_object() ? data : Json::object();
}

// The size check runs on the exact text that will be written, and it runs before either query.
void storeSettings(db::Connection& conn, long long tenantId, const Json& data) {
    std::string text = data.dump();
    if (text.size() > kMaxSettingsBytes) throw ApiError(413, Text{"payload_too_large", {}}, "payload_too_large");
    auto r = conn.query("UPDATE settings SET data = ? WHERE tenant_id = ?", {text, tenantId});
    // No row was updated, so this tenant has none yet and one is inserted.
    if (r.affected == 0) conn.query("INSERT INTO settings (tenant_id, data) VALUES (?, ?)", {tenantId, text});
}

// The defaults laid under what the tenant stored; the currency is the tenant's own.
Json effectiveSettings(db::Connection& conn, long long tenantId) {
    // Merges shallowly: a stored top-level key replaces the default wholesale. For example,
    // default {"a":{"x":1}} and stored {"a":{"y":2}} give {"a":{"y":2}}.
    Json out = tenants::TenantSetup::defaultSettings();
    Json stored = storedSettings(conn, tenantId);
    for (auto& [k, v] : stored.items()) out[k] = v;
    auto currency = conn.query("SELECT currency FROM tenants WHERE id = ?", {tenantId});
    // The tenants column overrides any "currency" key; PATCH strips that key, so the settings JSON
    // does not carry it.
    if (!currency.empty()) out["currency"] = currency.scalar();
    return out;
}

Json constants(db::Connection& conn, long long tenantId) {
    // The zone of the tenant's days and moments: the client converts with exactly this offset.
    Json out = {{"APPLICATION_READY", true}, {"UTC_OFFSET_MINUTES", serviceZoneOffset()}};
    for (const char* kind : {"CLIENT_TICKS", "CLIENT_ATTRACTION_METHOD", "SERVICE_TYPE", "INVENTORY_GROUP_TYPE",
                             "INVENTORY_CATEGORIES", "INVENTORY_STATE_STATUS", "TARIF_TIME_PERIODS",
                             "ORDER_REQUEST_STATUS", "PAYMENT_TYPES", "RENTAL_POINTS", "EXPENSE_COUNTERPARTY"})
        out[kind] = Json::array();
    // Soft-deleted items are skipped. Within a kind, items follow sort_order and then id.
    auto items = conn.query("SELECT id, kind, name, data FROM constant_items WHERE tenant_id = ? AND NOT deleted "
                            "ORDER BY kind, sort_order, id",
                            {tenantId});
    for (auto& r : items.rows) {
        Json rec = {{"id", r[0]}, {"name", r[2]}};
        auto data = Json::parse(db::asText(r[3]), nullptr, false);
        if (data.is_object())
            for (auto& [k, v] : data.items()) rec[k] = v;  // a fixed id (such as a status number) wins
        std::string kind = db::asText(r[1]);
        // Rows whose kind is not one of the prelisted keys are dropped.
        if (out.contains(kind)) out[kind].push_back(rec);
    }
    // Time periods are appended after any constant_items of kind TARIF_TIME_PERIODS and ordered by
    // length in seconds; "time" carries the seconds column.
    for (auto& r : conn.query("SELECT id, name, seconds, weekdays FROM time_periods WHERE tenant_id = ? AND NOT deleted "
                              "ORDER BY seconds, id",
                              {tenantId})
                       .rows)
        out["TARIF_TIME_PERIODS"].push_back(
            {{"id", r[0]}, {"name", r[1]}, {"time", r[2]}, {"weekdays", Json::parse(db::asText(r[3]), nullptr, false)}});
    // Rental points are appended after any constant_items of kind RENTAL_POINTS, in id order.
    for (auto& r : conn.query("SELECT id, name, address, extra FROM rental_points WHERE tenant_id = ? AND NOT deleted "
                              "ORDER BY id",
                              {tenantId})
                       .rows)
        out["RENTAL_POINTS"].push_back(
            {{"id", r[0]}, {"name", r[1]}, {"address", r[2]}, {"extra", Json::parse(db::asText(r[3]), nullptr, false)}});
    // The catalogue adds its own keys last, so it sees everything built above.
    catalog::CatalogSetup::addConstants(conn, tenantId, out);
    return out;
}

// Row i of a labels query with columns id, label_key, language, forms. Each of the twelve forms is
// output, and a form is null when the stored text is not an object or lacks it.
Json labelRecord(const db::DbResult& rows, size_t i) {
    Json rec = {{"id", rows.rows[i][0]}, {"key", rows.rows[i][1]}, {"language", rows.rows[i][2]}};
    auto forms = Json::parse(db::asText(rows.rows[i][3]), nullptr, false);
    for (const char* f : kLabelForms) rec[f] = forms.is_object() && forms.contains(f) ? forms[f] : Json(nullptr);
    return rec;
}

// A plain array unless the caller pages (the list conventions of reference lists).
Json listOrPage(const Request& req, Json items) {
    // Without a "page" parameter the whole array is returned unwrapped.
    if (!req.hasQuery("page")) return items;
    int page, pageSize;
    resources::ResourceEngine::pageOf(req, page, pageSize);
    long long count = static_cast<long long>(items.size());
    // Zero-based offset of the page. For example, page 3 with pageSize 20 gives start 40; with 45
    // items the slice holds items 40 to 44.
    long long start = static_cast<long long>(page - 1) * pageSize;
    // Only pages after the first can be out of range, so page 1 of an empty list returns an empty
    // page rather than 404.
    if (page > 1 && start >= count) throw ApiError(404, Text{"invalid_page", {}}, "invalid_page");
    Json slice = Json::array();
    for (long long i = start; i < std::min(count, start + pageSize); ++i) slice.push_back(items[static_cast<size_t>(i)]);
    return resources::ResourceEngine::paged(req, count, page, pageSize, slice);
}

// Adds errors and never throws, so the caller can gather other field errors first. A non-object
// map adds one error and stops.
void checkCustomFields(const Json& map, FieldErrors& errors) {
    if (!map.is_object()) {
        errors.add("custom_fields", Text{"invalid_object", {}});
        return;
    }
    for (auto& [kind, list] : map.items()) {
        // Errors are keyed by kind, so several bad definitions in one list add several errors
        // under the same key.
        if (!kCustomFieldKinds.count(kind)) errors.add(kind, Text{"invalid_choice", {kind}});
        else if (!list.is_array()) errors.add(kind, Text{"invalid_list", {}});
        else
            for (const auto& def : list) {
                // Each definition needs a string name that is not blank after trimming. The type
                // check runs only when the name passes.
                if (!def.is_object() || !def.contains("name") || !def["name"].is_string() ||
                    trim(def["name"].get<std::string>()).empty())
                    errors.add(kind, Text{"required", {}});
                else if (def.contains("type") && (!def["type"].is_string() || !kCustomFieldTypes.count(def["type"].get<std::string>())))
                    errors.add(kind, Text{"invalid_choice", {def["type"].is_string() ? def["type"].get<std::string>() : def["type"].dump()}});
            }
    }
}

// Rental points are soft-deleted through the deleted column, and writes are gated by
// writePermissions with "rentalpoint". Address and extra default to an empty string and an empty
// object.
ResourceDecl rentalPointDecl() {
    auto s = ResourceDecl::on("rental_points");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 200},
                {.name = "address", .type = FieldType::Text, .writeColumn = "address", .nullable = false,
                 .maxLength = 500, .defaultValue = ""},
                {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false,
                 .defaultValue = Json::object()},
                {.name = "deleted", .type = FieldType::Bool, .writeColumn = "deleted", .nullable = false},
                resources::createdAtField()};
    s.search = {"name", "address"};
    s.defaultOrdering = "id";
    s.writePermissions("rentalpoint");
    s.softDeleteColumn = "deleted";
    return s;
}

// The API field "time" reads t.seconds and writes the seconds column; it defaults to 86400, one
// day.
ResourceDecl timePeriodDecl() {
    auto s = ResourceDecl::on("time_periods");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 100},
                {.name = "time", .type = FieldType::Integer, .column = "t.seconds", .writeColumn = "seconds",
                 .nullable = false, .defaultValue = 86400},
                {.name = "weekdays", .type = FieldType::IdList, .writeColumn = "weekdays", .nullable = false,
                 .defaultValue = Json::array()},
                {.name = "deleted", .type = FieldType::Bool, .writeColumn = "deleted", .nullable = false},
                resources::createdAtField()};
    s.search = {"name"};
    s.defaultOrdering = "time";
    s.writePermissions("timeperiod");
    s.softDeleteColumn = "deleted";
    // Values here are keyed by write column ("seconds", "weekdays"), not by API field name.
    s.validate = [](Request&, Json& values, bool, long long, FieldErrors& errors) {
        // Accepts 0 to 2000 × 86400 = 172800000 seconds; the error is reported under the API name
        // "time".
        if (values.contains("seconds") && (values["seconds"].is_null() || values["seconds"].get<long long>() < 0 ||
                                           values["seconds"].get<long long>() > 2000LL * 86400))
            errors.add("time", Text{"invalid_integer", {}});
        // The weekdays value arrives as JSON text, and each entry must be a weekday index from 0
        // to 6.
        if (values.contains("weekdays"))
            for (auto& d : Json::parse(values["weekdays"].get<std::string>()))
                if (d.get<long long>() < 0 || d.get<long long>() > 6) errors.add("weekdays", Text{"invalid_choice", {d.dump()}});
    };
    return s;
}

}  // namespace

void registerSettingsRoutes(http::Router& router, const app::Services& s) {
    // Built once on the first call and reused; mount keeps using these declarations.
    static const ResourceDecl rentalPoints = rentalPointDecl();
    static const ResourceDecl timePeriods = timePeriodDecl();
    s.engine.mount(router, "v1/crm/rental_points", rentalPoints);
    s.engine.mount(router, "v1/crm/time_periods", timePeriods);

    router.add("GET", "/v1/crm/settings/", Access::Tenant,
               [](Request& req) { return Response::json(effectiveSettings(req.conn(), req.caller.tenantId)); });

    // All validation runs before the transaction opens, so a rejected request writes nothing.
    router.add("PATCH", "/v1/crm/settings/", Access::Tenant, [](Request& req) {
        requirePermission(req, "change_settings");
        Json body = req.jsonBody();
        auto& conn = req.conn();
        FieldErrors errors;
        if (body.contains("custom_fields")) checkCustomFields(body["custom_fields"], errors);
        std::optional<std::string> currency;
        if (body.contains("currency")) {
            // A non-string value becomes "" and fails the length check. The check counts bytes
            // after lowercasing, and a valid code is then uppercased, so "usd" is stored as "USD".
            std::string c = body["currency"].is_string() ? toLowerUtf8(body["currency"].get<std::string>()) : "";
            if (c.size() != 3) errors.add("currency", Text{"invalid_choice", {body["currency"].dump()}});
            else {
                for (auto& ch : c) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
                currency = c;
            }
            // The currency goes only to the tenants table. Removing it here keeps it out of the
            // merged settings JSON.
            body.erase("currency");
        }
        // Only the language and the currency are checked; every other key is merged as sent.
        if (body.contains("language") && body["language"] != "ru" && body["language"] != "en" && body["language"] != "kk")
            errors.add("language", Text{"invalid_choice", {body["language"].dump()}});
        errors.throwIfAny();
        // Every check passed: the currency and the stored settings change together or not at all.
        db::Transaction tx(conn);
        Json data = storedSettings(conn, req.caller.tenantId);
        // Top-level keys replace stored ones wholesale, and a key sent as null is stored as null.
        for (auto& [k, v] : body.items()) data[k] = v;
        storeSettings(conn, req.caller.tenantId, data);
        if (currency) conn.query("UPDATE tenants SET currency = ? WHERE id = ?", {*currency, req.caller.tenantId});
        tx.commit();
        // Reads back after the commit, so the response shows the new currency and the defaults.
        return Response::json(effectiveSettings(conn, req.caller.tenantId));
    });

    // Replaces the whole custom_fields map. It runs no transaction because it makes a single
    // settings write.
    router.add("PATCH", "/v1/crm/settings/custom_fields/", Access::Tenant, [](Request& req) {
        requirePermission(req, "change_settings");
        Json body = req.jsonBody();
        FieldErrors errors;
        checkCustomFields(body, errors);
        errors.throwIfAny();
        auto& conn = req.conn();
        Json data = storedSettings(conn, req.caller.tenantId);
        data["custom_fields"] = body;
        storeSettings(conn, req.caller.tenantId, data);
        return Response::json(effectiveSettings(conn, req.caller.tenantId));
    });

    router.add("GET", "/v1/crm/constants/", Access::Tenant,
               [](Request& req) { return Response::json(constants(req.conn(), req.caller.tenantId)); });

    router.add("GET", "/v1/crm/settings/labels/", Access::Tenant, [](Request& req) {
        auto rows = req.conn().query(
            "SELECT id, label_key, language, forms FROM labels WHERE tenant_id = ? ORDER BY label_key, language",
            {req.caller.tenantId});
        Json out = Json::array();
        for (size_t i = 0; i < rows.size(); ++i) out.push_back(labelRecord(rows, i));
        return Response::json(listOrPage(req, out));
    });

    router.add("GET", "/v1/crm/settings/labels/options/", Access::Tenant,
               [](Request& req) { return Response::json(listOrPage(req, defaultLabels())); });

    // Upserts one label per tenant, key and language, and answers 201 whether the row was inserted
    // or updated.
    router.add("POST", "/v1/crm/settings/labels/", Access::Tenant, [](Request& req) {
        requirePermission(req, "change_settings");
        Json body = req.jsonBody();
        FieldErrors errors;
        auto text = [&](const char* k) { return body.contains(k) && body[k].is_string() ? trim(body[k].get<std::string>()) : ""; };
        std::string key = text("key"), language = text("language");
        // The key is trimmed, and it must be 1 to 50 bytes.
        if (key.empty() || key.size() > 50) errors.add("key", Text{"required", {}});
        if (language != "ru" && language != "en" && language != "kk") errors.add("language", Text{"invalid_choice", {language}});
        Json forms = Json::object();
        for (const char* f : kLabelForms) {
            // Absent or null forms are skipped. Because the UPDATE replaces the whole forms
            // object, a form omitted here is dropped from the stored label.
            if (!body.contains(f) || body[f].is_null()) continue;
            if (!body[f].is_string()) errors.add(f, Text{"invalid_string", {}});
            else if (body[f].get<std::string>().size() > 400) errors.add(f, Text{"too_long", {"200"}});
            else forms[f] = body[f];
        }
        errors.throwIfAny();
        auto& conn = req.conn();
        auto r = conn.query("UPDATE labels SET forms = ? WHERE tenant_id = ? AND label_key = ? AND language = ?",
                            {forms.dump(), req.caller.tenantId, key, language});
        if (r.affected == 0)
            conn.query("INSERT INTO labels (tenant_id, label_key, language, forms) VALUES (?, ?, ?, ?)",
                       {req.caller.tenantId, key, language, forms.dump()});
        // Reads the row back so the response carries its id in both the update and the insert
        // case.
        auto rows = conn.query("SELECT id, label_key, language, forms FROM labels WHERE tenant_id = ? AND label_key = ? "
                               "AND language = ?",
                               {req.caller.tenantId, key, language});
        return Response::json(labelRecord(rows, 0), 201);
    });

    router.add("GET", "/v1/crm/settings/tables/", Access::Tenant, [](Request& req) {
        auto rows = req.conn().query("SELECT name, fields FROM table_configs WHERE tenant_id = ? ORDER BY name",
                                     {req.caller.tenantId});
        Json out = Json::array();
        for (auto& r : rows.rows) out.push_back({{"name", r[0]}, {"fields", Json::parse(db::asText(r[1]), nullptr, false)}});
        return Response::json(listOrPage(req, out));
    });

    // Column layouts of the company's tables; any staff member may arrange them.
    auto saveTable = [](Request& req, const std::string& name, const Json& fields) {
        // Needs staff or superuser status only, with no named permission.
        if (!req.caller.isStaff && !req.caller.isSuperuser)
            throw ApiError(403, Text{"permission_denied", {}}, "permission_denied");
        FieldErrors errors;
        // Name length is 1 to 100 bytes. Each field entry must be an object with a string "key";
        // other members are stored as sent.
        if (name.empty() || name.size() > 100) errors.add("name", Text{"required", {}});
        if (!fields.is_array()) errors.add("fields", Text{"invalid_list", {}});
        else
            for (const auto& f : fields)
                if (!f.is_object() || !f.contains("key") || !f["key"].is_string()) errors.add("fields", Text{"invalid_object", {}});
        errors.throwIfAny();
        auto& conn = req.conn();
        auto r = conn.query("UPDATE table_configs SET fields = ? WHERE tenant_id = ? AND name = ?",
                            {fields.dump(), req.caller.tenantId, name});
        if (r.affected == 0)
            conn.query("INSERT INTO table_configs (tenant_id, name, fields) VALUES (?, ?, ?)",
                       {req.caller.tenantId, name, fields.dump()});
        // Returns the values that were saved, without reading them back.
        return Json{{"name", name}, {"fields", fields}};
    };
    router.add("POST", "/v1/crm/settings/tables/", Access::Tenant, [saveTable](Request& req) {
        Json body = req.jsonBody();
        // POST takes a trimmed name from the body. A missing "fields" becomes null and fails with
        // invalid_list.
        std::string name = body.contains("name") && body["name"].is_string() ? trim(body["name"].get<std::string>()) : "";
        return Response::json(saveTable(req, name, body.contains("fields") ? body["fields"] : Json()), 201);
    });
    router.add("PATCH", "/v1/crm/settings/tables/{name}/", Access::Tenant, [saveTable](Request& req) {
        Json body = req.jsonBody();
        // PATCH takes the name from the path as is, and it upserts, so an unknown name creates the
        // layout.
        return Response::json(saveTable(req, req.param("name"), body.contains("fields") ? body["fields"] : Json()));
    });

    // The integration routes are registered last, after every settings route.
    registerIntegrationRoutes(router, s);
}

}  // namespace tovu::settings
