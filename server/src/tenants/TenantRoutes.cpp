/*
 * Registers the tenant-level routes: the companies a user belongs to, creating a company, reading
 * and editing the current one and its logo, company types, module connections, onboarding steps,
 * demo requests and stored media. The resource declarations are built once, into function statics,
 * on the first registration. They are served through the resource engine, which applies their
 * conditions and validate hooks. Creating a company runs TenantSetup inside a transaction and then
 * moves the caller into the new tenant. Editing the account or the logo requires a superuser
 * caller.
 */
#include "tenants/TenantRoutes.h"

#include "auth/Authenticator.h"
#include "auth/Outbox.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "http/Multipart.h"
#include "media/MediaStore.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"
#include "tenants/TenantSetup.h"

namespace tovu::tenants {

using namespace routing;

namespace {

// Tenants have no tenant column, so no tenant filter is added for them. Visibility comes from the
// conditions hook below.
ResourceDecl tenantDecl() {
    ResourceDecl s;
    s.table = "tenants";
    s.from = "tenants t LEFT JOIN company_types ct ON ct.id = t.type";
    s.tenantColumn.clear();
    // logo has no writeColumn and changes only through the logo route. type_code is derived and
    // read-only: it is 'taxi' only when the joined type's code is taxi. Otherwise it is 'default',
    // including tenants with no type, where the LEFT JOIN gives NULL.
    s.fields = {
        resources::idField(),
        {.name = "name", .type = FieldType::Text, .writeColumn = "name", .nullable = false, .maxLength = 200},
        {.name = "logo", .type = FieldType::File},
        {.name = "type", .type = FieldType::Integer, .writeColumn = "type"},
        {.name = "type_code", .type = FieldType::Text,
         .column = "CASE WHEN ct.code = 'taxi' THEN 'taxi' ELSE 'default' END", .filterable = false,
         .orderable = false},
        {.name = "country", .type = FieldType::Text, .writeColumn = "country", .nullable = false,
         .choices = {"KZ", "KG", "UZ", "TR", "SA", "AE"}},
        {.name = "currency", .type = FieldType::Text, .writeColumn = "currency", .nullable = false, .maxLength = 3},
        {.name = "business", .type = FieldType::Text, .writeColumn = "business", .nullable = false,
         .choices = {"inventory", "transport"}},
        {.name = "modules", .type = FieldType::Json, .writeColumn = "modules", .nullable = false},
        {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false},
        resources::createdAtField(),
    };
    s.search = {"name"};
    s.defaultOrdering = "id";
    s.plainListWithoutPage = true;
    // Other callers see only tenants where they hold an active membership.
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        if (req.caller.isSupport) return;  // service staff may enter any tenant
        c.where.push_back("t.id IN (SELECT tenant_id FROM memberships WHERE user_id = ? AND is_active)");
        c.params.push_back(req.caller.userId);
    };
    // Checks type against company_types, which is not tenant-scoped, and upper-cases a string
    // currency, so 'kzt' becomes 'KZT'. A currency that is not a string is left as it is.
    s.validate = [](Request& req, Json& values, bool, long long, FieldErrors& errors) {
        if (values.contains("type") && !values["type"].is_null() &&
            req.conn().query("SELECT 1 FROM company_types WHERE id = ?", {values["type"]}).empty())
            errors.add("type", Text{"invalid_pk", {values["type"].dump()}});
        if (values.contains("currency") && values["currency"].is_string()) {
            std::string c = values["currency"].get<std::string>();
            for (auto& ch : c) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
            values["currency"] = c;
        }
    };
    return s;
}

// Company types are shared by all tenants, hence the cleared tenant column. Their fields have no
// writeColumn and are only listed here.
ResourceDecl companyTypeDecl() {
    auto s = ResourceDecl::on("company_types");
    s.tenantColumn.clear();
    s.fields = {resources::idField(),
                {.name = "code", .type = FieldType::Text, .nullable = false},
                {.name = "name", .type = FieldType::Text, .nullable = false}};
    s.search = {"name", "code"};
    s.defaultOrdering = "id";
    s.plainListWithoutPage = true;
    return s;
}

// Each integration row of the tenant, joined to its integration for the slug. Unlike the tenants
// declaration, the tenant column is not cleared here.
ResourceDecl connectionDecl() {
    ResourceDecl s;
    s.table = "tenant_integrations";
    s.from = "tenant_integrations t JOIN integrations i ON i.id = t.integration_id";
    s.fields = {resources::idField(),
                {.name = "integration", .type = FieldType::Integer, .column = "t.integration_id", .nullable = false},
                {.name = "slug", .type = FieldType::Text, .column = "i.slug", .nullable = false},
                {.name = "connected", .type = FieldType::Bool, .nullable = false},
                {.name = "updated_at", .type = FieldType::DateTime, .nullable = false}};
    s.defaultOrdering = "id";
    s.plainListWithoutPage = true;
    return s;
}

ResourceDecl onboardingDecl() {
    auto s = ResourceDecl::on("onboarding_steps");
    s.fields = {resources::idField(),
                {.name = "step", .type = FieldType::Text, .writeColumn = "step", .required = true, .nullable = false,
                 .maxLength = 100},
                {.name = "personal", .type = FieldType::Bool, .writeColumn = "personal", .nullable = false,
                 .defaultValue = false},
                {.name = "user", .type = FieldType::Integer, .column = "t.user_id"},
                resources::createdAtField()};
    s.defaultOrdering = "id";
    s.plainListWithoutPage = true;
    // Personal steps belong to the user who made them; the others to the whole company.
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        c.where.push_back("(NOT t.personal OR t.user_id = ?)");
        c.params.push_back(req.caller.userId);
    };
    // user_id is set from the caller on every write, whatever the body holds.
    s.validate = [](Request& req, Json& values, bool, long long, FieldErrors&) { values["user_id"] = req.caller.userId; };
    return s;
}

// The caller must be a superuser; anyone else gets 403 permission_denied.
void requireOwner(const Request& req) {
    if (!req.caller.isSuperuser) throw ApiError(403, Text{"superuser_only", {}}, "permission_denied");
}

}  // namespace

void registerTenantRoutes(http::Router& router, const app::Services& s) {
    // Statics are built at the first call and shared by every handler; the lambdas reference them
    // without capturing.
    static const ResourceDecl tenants = tenantDecl();
    static const ResourceDecl companyTypes = companyTypeDecl();
    static const ResourceDecl connections = connectionDecl();
    static const ResourceDecl onboarding = onboardingDecl();
    const auto& engine = s.engine;

    router.add("GET", "/v1/tenant/", Access::User, [&engine](Request& req) {
        // Service staff see every company: a page of them, never all at once.
        if (req.caller.isSupport && !req.hasQuery("page")) req.query.emplace_back("page", "1");
        return Response::json(engine.list(req, tenants));
    });

    router.add("POST", "/v1/tenant/", Access::User, [&engine, &s](Request& req) {
        FieldErrors errors;
        // TenantSetup creates the row from an empty field object, that is with its defaults, and
        // the collected values are then written over it.
        Json values = engine.collectValues(req, tenants, true, 0, errors);
        auto& conn = req.conn();
        db::Transaction tx(conn);
        long long id = TenantSetup::create(conn, s.permissions, Json::object(), req.caller.userId);
        engine.write(req, tenants, id, values);
        // Replaces the settings data that setup wrote with one holding only the chosen currency,
        // the same shape that setup itself writes.
        if (values.contains("currency"))
            conn.query("UPDATE settings SET data = ? WHERE tenant_id = ?",
                       {Json{{"currency", values["currency"]}}.dump(), id});
        tx.commit();
        // Runs after commit, so the new tenant and its membership are stored before the caller
        // enters it. The read that follows uses the new tenant.
        s.authenticator.enterTenant(req, id);
        return Response::json(engine.read(req, tenants, id), 201);
    });

    router.add("GET", "/v1/tenant/account/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.read(req, tenants, req.caller.tenantId)); });

    router.add("PATCH", "/v1/tenant/account/", Access::Tenant, [&engine](Request& req) {
        requireOwner(req);
        FieldErrors errors;
        Json values = engine.collectValues(req, tenants, false, req.caller.tenantId, errors);
        engine.write(req, tenants, req.caller.tenantId, values);
        return Response::json(engine.read(req, tenants, req.caller.tenantId));
    });

    // Uses the part named logo, or else the first file in the form. The stored path replaces the
    // tenant's logo column.
    router.add("POST", "/v1/tenant/logo/", Access::Tenant, [&engine, &s](Request& req) {
        requireOwner(req);
        if (!http::isMultipart(req)) throw ApiError::field("logo", Text{"required", {}});
        auto form = http::parseMultipart(req);
        const auto* file = form.file("logo");
        if (!file && !form.files.empty()) file = &form.files.front();
        if (!file) throw ApiError::field("logo", Text{"required", {}});
        std::string path = s.media.save(req.caller.tenantId, file->filename, file->data);
        req.conn().query("UPDATE tenants SET logo = ? WHERE id = ?", {path, req.caller.tenantId});
        return Response::json(engine.read(req, tenants, req.caller.tenantId));
    });

    router.add("GET", "/v1/tenant/company_types/", Access::User,
               [&engine](Request& req) { return Response::json(engine.list(req, companyTypes)); });

    router.add("GET", "/v1/tenant/integrations/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.list(req, connections)); });

    router.add("GET", "/v1/tenant/onboarding/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.list(req, onboarding)); });
    router.add("POST", "/v1/tenant/onboarding/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.create(req, onboarding), 201); });

    router.add("POST", "/v1/tenant/demo/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        FieldErrors errors;
        // A missing or non-string field reads as "", and strings are trimmed.
        auto text = [&](const char* k) { return body.contains(k) && body[k].is_string() ? trim(body[k].get<std::string>()) : ""; };
        // name and phone are required and may be at most 200 bytes after trimming.
        for (const char* k : {"name", "phone"}) {
            if (text(k).empty()) errors.add(k, Text{"required", {}});
            else if (text(k).size() > 200) errors.add(k, Text{"too_long", {"200"}});
        }
        errors.throwIfAny();
        auto& conn = req.conn();
        // type defaults to demo, and company_type is cut to its first 200 bytes.
        conn.query("INSERT INTO demo_requests (type, name, phone, company_type) VALUES (?, ?, ?, ?)",
                   {text("type").empty() ? "demo" : text("type"), text("name"), text("phone"),
                    text("company_type").substr(0, 200)});
        // The notice goes out through the outbox on the same connection, right after the insert.
        s.outbox.send(conn, 0, "sales@tovu.cloud", "demo_request", "Заявка на демо",
                      text("name") + ", " + text("phone") + ", " + text("company_type"));
        return Response::json({{"detail", i18n::translate(req.language, {"demo_sent", {}})}}, 201);
    }, "auth");

    // Whether the company addressed by the page exists; the desktop program and
    // the service's own sites address no particular company, so the answer is yes.
    router.add("GET", "/exists/", Access::Public, [](Request&) { return Response::json({{"exists", true}}); });

    // The stored item is looked up by a path built from both segments. A missing item gives 404.
    router.add("GET", "/media/{tenant}/{name}", Access::Public, [&s](Request& req) {
        std::string type;
        auto data = s.media.load("/media/" + req.param("tenant") + "/" + req.param("name"), type);
        if (!data) throw ApiError(404, Text{"not_found", {}}, "not_found");
        Response r;
        r.body = std::move(*data);
        r.contentType = type;
        // nosniff keeps browsers from using a type other than the stored one. The cache header
        // allows private caching for 86400 seconds, that is one day.
        r.headers.emplace_back("X-Content-Type-Options", "nosniff");
        r.headers.emplace_back("Cache-Control", "private, max-age=86400");
        return r;
    });
}

}  // namespace tovu::tenants
