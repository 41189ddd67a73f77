/*
 * Registers the HTTP routes for image and file attachments, links and comments, including single
 * and bulk form uploads and a two-step direct upload. Every upload takes the same path: scopeOf
 * checks the target record, checkUpload checks size and type, newKey names the bytes, and storeAll
 * writes all bytes and then all rows, removing bytes it already wrote if anything fails. The
 * created rows are then read back through the engine with the attachments declaration, so the
 * answer carries signed addresses. A direct upload first hands out a signed write address under a
 * "u/<tenant>/" key; completing it copies those bytes to a new "a/" key and removes the temporary
 * one.
 */
#include "attachments/AttachmentRoutes.h"

#include <regex>

#include "attachments/AttachedItems.h"
#include "attachments/RecordKinds.h"
#include "common/InputChecks.h"
#include "common/Random.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Transaction.h"
#include "http/Multipart.h"
#include "media/MediaStore.h"
#include "media/UploadCheck.h"
#include "resources/BulkRows.h"
#include "resources/RouteNames.h"

namespace tovu::attachments {

using namespace routing;

namespace {

// A direct upload's address stays valid this long.
constexpr long long kUploadLifetime = 3600;

// A scope parameter of a form or JSON body as text ("" when absent).
std::string textOf(const Json& body, const char* key) {
    // An absent or null value gives "". A value that is not a string gives its JSON text, so a
    // numeric object_id of 42 becomes "42", and a JSON body and a form body are read the same way.
    if (!body.contains(key) || body[key].is_null()) return "";
    return body[key].is_string() ? body[key].get<std::string>() : body[key].dump();
}

// The record an upload is for, checked to exist in the caller's tenant.
struct Scope {
    std::string contentType;
    long long objectId = 0;
    // Stays null when the given type is blank after trimming.
    Json type;  // text or null
    std::string name;
};

// Field errors are gathered and thrown together, and the record lookup runs only once all fields
// are valid.
Scope scopeOf(const Request& req, const Json& body) {
    Scope s;
    FieldErrors errors;
    s.contentType = textOf(body, "content_type");
    if (s.contentType.empty()) errors.add("content_type", Text{"required", {}});
    const std::string object = trim(textOf(body, "object_id"));
    if (object.empty()) errors.add("object_id", Text{"required", {}});
    else if (!parseInt(object, s.objectId)) errors.add("object_id", Text{"invalid_integer", {}});
    const std::string type = trim(textOf(body, "type"));
    // The limit counts bytes, not characters.
    if (type.size() > 100) errors.add("type", Text{"too_long", {"100"}});
    else if (!isValidUtf8(type)) errors.add("type", Text{"invalid_string", {}});
    s.type = type.empty() ? Json(nullptr) : Json(type);
    s.name = media::displayName(textOf(body, "name"));
    errors.throwIfAny();
    // Throws when the record does not exist in the caller's tenant.
    requireRecord(req, s.contentType, s.objectId);
    return s;
}

// What is stored and served for one upload: refused with 400 (wrong kind) or 413 (too large).
media::StoredType checkUpload(ItemKind kind, const std::string& field, const std::string& fileName,
                              const std::string& data) {
    // Empty data is refused before the size and type checks.
    if (data.empty()) throw ApiError(400, {{field, {Text{"empty_file", {}}}}});
    const long long limit = kind == ItemKind::Image ? media::kMaxImageBytes : media::kMaxFileBytes;
    // The limit is compared in bytes but reported in whole MiB, for example 10485760 bytes is
    // reported as "10".
    if (static_cast<long long>(data.size()) > limit)
        throw ApiError(413, Text{"file_too_large", {std::to_string(limit / 1024 / 1024)}}, "file_too_large");
    // Images are judged by sniffing their bytes, and files by name and bytes. The extension and
    // MIME type that are stored come from the result, not from the client.
    auto type = kind == ItemKind::Image ? media::sniffImage(data) : media::allowedFile(fileName, data);
    if (!type)
        throw ApiError(400, {{field, {Text{kind == ItemKind::Image ? "invalid_image" : "file_type_not_allowed",
                                           {media::extensionOf(fileName)}}}}});
    return *type;
}

// A storage key of the attached files' area made only of generated parts.
std::string newKey(long long tenantId, const std::string& area, const std::string& extension) {
    // Produces keys such as "a/7/<token>.png". Attached bytes use area "a" and direct uploads use
    // "u". Only tenant, area and extension come from the caller's side.
    return area + "/" + std::to_string(tenantId) + "/" + randomToken(18) + (extension.empty() ? "" : "." + extension);
}

// One row still to be inserted. key names bytes not yet stored, and size is in bytes.
struct Pending {
    std::string key, name, extension, mime;
    long long size = 0;
};

// Stores the checked uploads and their rows at once: either all of them or none.
std::vector<long long> storeAll(Request& req, media::ObjectStore& store, ItemKind kind, const Scope& scope,
                                std::vector<Pending>& items, const std::vector<const std::string*>& bytes) {
    // Records the keys already put, so the catch block removes exactly those.
    std::vector<std::string> written;
    try {
        for (size_t i = 0; i < items.size(); ++i) {
            // `bytes` must run parallel to `items`, index by index.
            if (bytes[i]) store.put(items[i].key, *bytes[i]);
            written.push_back(items[i].key);
        }
        // The transaction opens only after every put has succeeded, so a failed put never leaves
        // inserted rows.
        db::Transaction tx(req.conn());
        std::vector<long long> ids;
        for (const auto& p : items)
            ids.push_back(db::asInt(req.conn()
                                        .query("INSERT INTO attachments (tenant_id, kind, content_type, object_id, type, "
                                               "name, storage_key, extension, mime, size, created_by) VALUES (?, ?, ?, "
                                               "?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                                               {req.caller.tenantId, kindName(kind), scope.contentType, scope.objectId,
                                                scope.type, p.name, p.key, p.extension, p.mime, p.size,
                                                req.caller.userId})
                                        .scalar()));
        // Committed only after every insert has succeeded, so a failure part-way commits none of
        // the rows.
        tx.commit();
        return ids;
    } catch (...) {
        // Any failure removes the bytes already written and rethrows the original error to the
        // route.
        for (const auto& key : written) store.remove(key);
        throw;
    }
}

// Copies the form's text fields into JSON so that scopeOf serves both form and JSON bodies. For a
// repeated field name, the last value wins.
Json formBody(const http::MultipartForm& form) {
    Json body = Json::object();
    for (const auto& [k, v] : form.fields) body[k] = v;
    return body;
}

http::MultipartForm requireForm(const Request& req, const std::string& field) {
    // A body that is not multipart is reported as a missing file field.
    if (!http::isMultipart(req)) throw ApiError(400, {{field, {Text{"required", {}}}}});
    return http::parseMultipart(req);
}

// POST of one file by form ("image" or "file").
Response uploadOne(Request& req, const app::Services& s, ItemKind kind, const ResourceDecl& decl) {
    // The single upload reads the form field "image" or "file".
    const std::string field = kindName(kind);
    auto form = requireForm(req, field);
    Scope scope = scopeOf(req, formBody(form));
    const auto* file = form.file(field);
    if (!file) throw ApiError(400, {{field, {Text{"required", {}}}}});
    auto type = checkUpload(kind, field, file->filename, file->data);
    // The name given in the form wins; otherwise the uploaded file's own name is used.
    std::vector<Pending> items{{newKey(req.caller.tenantId, "a", type.extension),
                                scope.name.empty() ? media::displayName(file->filename) : scope.name, type.extension,
                                type.mime, static_cast<long long>(file->data.size())}};
    // storeAll returns one id per item, so ids[0] is the only new row.
    auto ids = storeAll(req, s.media.objects(), kind, scope, items, {&file->data});
    return Response::json(s.engine.read(req, decl, ids[0]), 201);
}

// POST of several files by form, all fields named "images" or "files"; all are kept or none.
Response uploadMany(Request& req, const app::Services& s, ItemKind kind, const ResourceDecl& decl) {
    // The bulk upload reads the plural field, "images" or "files".
    const std::string field = kindName(kind) + "s";
    auto form = requireForm(req, field);
    Scope scope = scopeOf(req, formBody(form));
    std::vector<Pending> items;
    std::vector<const std::string*> bytes;
    for (const auto& f : form.files) {
        // Files under other field names are ignored.
        if (f.field != field) continue;
        // Every file is checked before any is stored, so one bad file refuses the whole request.
        auto type = checkUpload(kind, field, f.filename, f.data);
        items.push_back({newKey(req.caller.tenantId, "a", type.extension),
                         scope.name.empty() ? media::displayName(f.filename) : scope.name, type.extension, type.mime,
                         static_cast<long long>(f.data.size())});
        bytes.push_back(&f.data);
    }
    // When no file used the expected field, the request is refused with the field marked as
    // required.
    if (items.empty()) throw ApiError(400, {{field, {Text{"required", {}}}}});
    // Called with the count after all checks and before anything is stored.
    resources::checkBulkRows(items.size());
    auto ids = storeAll(req, s.media.objects(), kind, scope, items, bytes);
    Json out = Json::array();
    for (long long id : ids) out.push_back(s.engine.read(req, decl, id));
    return Response::json(out, 201);
}

// Removes an attachment row and, when no other row shares them, its bytes.
Response removeItem(Request& req, const app::Services& s, const ResourceDecl& decl) {
    const long long id = req.idParam();
    // Reading through the declaration also applies its kind conditions, so an item the caller
    // cannot view is refused before anything is deleted.
    s.engine.read(req, decl, id);  // 404 for other tenants' items
    removeAttachments(req, s.media.objects(), "id = ?", {id});
    return Response::empty(204);
}

void mountItems(http::Router& router, const app::Services& s, ItemKind kind, const std::string& uri) {
    // A shared_ptr keeps one declaration alive for all the handlers below, which capture copies of
    // it.
    auto decl = std::make_shared<ResourceDecl>(attachmentDecl(kind, s.media));
    const std::string base = "/" + uri + "/", item = base + "{id}/";
    const auto& engine = s.engine;
    // Handlers capture the engine and `s` by reference, so the Services must outlive the router.
    router.add("GET", base, Access::Tenant, [&engine, decl](Request& req) { return Response::json(engine.list(req, *decl)); });
    router.add("POST", base, Access::Tenant, [&s, decl, kind](Request& req) { return uploadOne(req, s, kind, *decl); });
    router.add("POST", base + "bulk_create/", Access::Tenant,
               [&s, decl, kind](Request& req) { return uploadMany(req, s, kind, *decl); });
    router.add("GET", item, Access::Tenant,
               [&engine, decl](Request& req) { return Response::json(engine.read(req, *decl, req.idParam())); });
    // PUT and PATCH share the same update handler.
    auto patch = [&engine, decl](Request& req) { return Response::json(engine.update(req, *decl, req.idParam())); };
    router.add("PATCH", item, Access::Tenant, patch);
    router.add("PUT", item, Access::Tenant, patch);
    router.add("DELETE", item, Access::Tenant, [&s, decl](Request& req) { return removeItem(req, s, *decl); });
}

// A web address as the attachments panel accepts it: http(s) or no scheme, a host of dotted
// names, an optional path of URL characters. Anything else (other schemes included) is refused.
bool validLink(const std::string& link) {
    static const std::regex pattern(R"(^([hH][tT][tT][pP][sS]?://)?([A-Za-z0-9_-]+\.)+[A-Za-z0-9_-]{2,}(/[A-Za-z0-9\-._~:/?#\[\]@!$&'()*+,;=%]*)?$)");
    // The length is tested first, so over-long input never reaches the regex.
    return link.size() <= 2000 && std::regex_match(link, pattern);
}

ResourceDecl linkDecl() {
    auto s = ResourceDecl::on("attachment_links");
    s.fields = {
        resources::idField(),
        {.name = "name", .writeColumn = "name", .nullable = false, .maxLength = 255},
        {.name = "link", .writeColumn = "link", .required = true, .nullable = false, .maxLength = 2000},
        {.name = "content_type", .writeColumn = "content_type", .required = true, .nullable = false, .maxLength = 50},
        {.name = "object_id", .type = FieldType::Integer, .writeColumn = "object_id", .required = true, .nullable = false},
        {.name = "type", .writeColumn = "type", .maxLength = 100},
        {.name = "created_by", .type = FieldType::Integer, .writeColumn = "created_by"},
        resources::createdAtField(),
    };
    // Links use the same view limits by record kind as the images and files.
    s.conditions = scopeToViewableKinds;
    s.validate = [](Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
        // A string link is trimmed before it is checked and is stored trimmed.
        if (values.contains("link") && values["link"].is_string() && !validLink(trim(values["link"].get<std::string>())))
            errors.add("link", Text{"invalid_url", {}});
        else if (values.contains("link"))
            values["link"] = trim(values["link"].get<std::string>());
        // A created_by sent by the client is dropped; only creation sets it, to the caller.
        values.erase("created_by");
        if (creating) values["created_by"] = req.caller.userId;
        // The record check is skipped when fields already failed.
        if (!errors.empty()) return;
        if (values.contains("content_type") || values.contains("object_id")) {
            std::string kind;
            long long object = 0;
            // On update, whichever of content_type and object_id is not sent comes from the stored
            // row, so requireRecord checks the combined target. For example, a PATCH with only
            // object_id = 9 checks the stored kind together with record 9.
            if (!creating) {
                auto cur = req.conn().query("SELECT content_type, object_id FROM attachment_links WHERE id = ? AND "
                                            "tenant_id = ?",
                                            {id, req.caller.tenantId});
                kind = db::asText(cur.rows[0][0]);
                object = db::asInt(cur.rows[0][1]);
            }
            if (values.contains("content_type")) kind = values["content_type"].get<std::string>();
            if (values.contains("object_id")) object = values["object_id"].get<long long>();
            requireRecord(req, kind, object);
        }
    };
    return s;
}

// Direct upload, step 1: a signed address the bytes are PUT to, and the key that names them.
Response directInit(Request& req, const app::Services& s) {
    // Direct upload uses a JSON body, not a form.
    Json body = req.jsonBody();
    FieldErrors errors;
    const std::string fileName = media::displayName(textOf(body, "file_name"));
    const std::string kind = textOf(body, "kind");
    if (fileName.empty()) errors.add("file_name", Text{"required", {}});
    // Only file uploads are checked by extension here; images are checked by sniffing when the
    // upload completes.
    if (kind != "image" && kind != "file") errors.add("kind", Text{"invalid_choice", {kind}});
    errors.throwIfAny();
    const std::string ext = media::extensionOf(fileName);
    // A file kind the store would refuse is refused before its bytes are sent.
    if (kind == "file" && !media::isAllowedExtension(ext))
        throw ApiError(400, {{"file_name", {Text{"file_type_not_allowed", {ext}}}}});
    // The temporary key lives in the "u" area of the caller's tenant and has no extension;
    // directComplete accepts only keys with this prefix.
    const std::string key = newKey(req.caller.tenantId, "u", "");
    // The write address expires one hour from now.
    const long long expires = nowSeconds() + kUploadLifetime;
    // The reported max_size is the file limit for either kind.
    return Response::json({{"url", s.media.objects().writeUrl(req.publicBase, key, expires)},
                           {"key", key},
                           {"expires_at", isoFromSeconds(expires)},
                           {"max_size", media::kMaxFileBytes}});
}

// Direct upload, step 2: the uploaded bytes are checked and attached to the record.
Response directComplete(Request& req, const app::Services& s, const ResourceDecl& images, const ResourceDecl& files) {
    Json body = req.jsonBody();
    const std::string kindText = textOf(body, "kind");
    if (kindText != "image" && kindText != "file") throw ApiError(400, {{"kind", {Text{"invalid_choice", {kindText}}}}});
    const ItemKind kind = kindText == "image" ? ItemKind::Image : ItemKind::File;
    const std::string key = textOf(body, "key");
    // Only the caller's own tenant's uploads can be claimed.
    const std::string mine = "u/" + std::to_string(req.caller.tenantId) + "/";
    auto& store = s.media.objects();
    // A key that is malformed or belongs to another tenant gets the same answer as a missing
    // upload, so the answers look alike.
    if (!startsWith(key, mine) || !media::validObjectKey(key))
        throw ApiError(400, {{"key", {Text{"upload_missing", {}}}}});
    // The target record is checked before the uploaded bytes are read.
    Scope scope = scopeOf(req, body);
    // Missing bytes, whether never uploaded or already claimed, give the same error.
    auto data = store.get(key);
    if (!data) throw ApiError(400, {{"key", {Text{"upload_missing", {}}}}});
    std::string fileName = media::displayName(textOf(body, "file_name"));
    // The error is reported under the field named "image" or "file".
    auto type = checkUpload(kind, kindText, fileName, *data);
    // The bytes are copied under a new "a" key, so until the remove below they are stored twice.
    std::vector<Pending> items{{newKey(req.caller.tenantId, "a", type.extension),
                                scope.name.empty() ? fileName : scope.name, type.extension, type.mime,
                                static_cast<long long>(data->size())}};
    auto ids = storeAll(req, store, kind, scope, items, {&*data});
    // The temporary upload is removed only after its rows are committed; when storeAll throws, the
    // upload stays and can be completed again.
    store.remove(key);
    // The new row is read back through the declaration that matches its kind.
    return Response::json(s.engine.read(req, kind == ItemKind::Image ? images : files, ids[0]), 201);
}

}  // namespace

void registerAttachmentRoutes(http::Router& router, const app::Services& s) {
    mountItems(router, s, ItemKind::Image, "v1/attachments/images");
    mountItems(router, s, ItemKind::File, "v1/attachments/files");
    // Built once, on the first call, and kept static because the mount refers to it.
    static const ResourceDecl links = linkDecl();
    s.engine.mount(router, "v1/attachments/links", links);
    mountComments(router, s);

    // Separate declarations serve the direct-complete answer, one per kind.
    auto images = std::make_shared<ResourceDecl>(attachmentDecl(ItemKind::Image, s.media));
    auto files = std::make_shared<ResourceDecl>(attachmentDecl(ItemKind::File, s.media));
    router.add("POST", "/v1/attachments/direct/init/", Access::Tenant, [&s](Request& req) { return directInit(req, s); });
    router.add("POST", "/v1/attachments/direct/complete/", Access::Tenant,
               [&s, images, files](Request& req) { return directComplete(req, s, *images, *files); });
}

}  // namespace tovu::attachments
