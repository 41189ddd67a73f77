/*
 * Declares the images and files resources over the shared attachments table, turns storage keys
 * into signed addresses that expire, limits every query to the record kinds the caller may view,
 * loads the attachments of many records at once, and deletes rows together with their stored
 * bytes. attachmentDecl combines the other helpers: its conditions call scopeToViewableKinds and
 * add a kind filter, and its present step calls signedUrl. itemsByRecord and removeAttachments
 * take the tenant from the caller and run on the request's own connection, so they act inside
 * whatever transaction that connection holds.
 */
#include "attachments/AttachedItems.h"

#include <map>

#include "attachments/RecordKinds.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "media/MediaStore.h"
#include "resources/RouteNames.h"

namespace tovu::attachments {

using namespace routing;

namespace {

// Signed addresses change every this many seconds and stay valid at least as long again.
constexpr long long kUrlPeriod = 12 * 3600;

// Builds the marks for an SQL IN list, for example n = 3 gives "?, ?, ?" and n = 0 gives an empty
// string.
std::string placeholders(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

}  // namespace

std::string signedUrl(const Request& req, const media::ObjectStore& store, const std::string& key) {
    // Integer division rounds now down to a period boundary, then two periods are added. For
    // example, with a period of 43200 and now = 100000, the result is (2 + 2) * 43200 = 172800.
    // Every call in the same period gets the same expiry, and so the same address, valid 12 to 24
    // hours.
    const long long expires = (nowSeconds() / kUrlPeriod + 2) * kUrlPeriod;
    return store.readUrl(req.publicBase, key, expires);
}

void scopeToViewableKinds(const Request& req, resources::ExtraConditions& extra) {
    // The content_type query value is checked only when it is given: an unknown kind gives 400 and
    // a kind without its view permission gives 403.
    if (const auto* kind = req.queryValue("content_type"); kind && !kind->empty()) {
        const RecordKind* k = findKind(*kind);
        if (!k) throw ApiError(400, {{"content_type", {Text{"invalid_choice", {*kind}}}}});
        if (!req.caller.can(k->viewPerm)) throw ApiError(403, Text{"permission_denied", {}}, "permission_denied");
    }
    // The IN filter is added whether or not content_type was given, so a list without it still
    // shows only the kinds the caller may view.
    const auto kinds = viewableKinds(req);
    extra.where.push_back("t.content_type IN (" + placeholders(kinds.size()) + ")");
    extra.params.insert(extra.params.end(), kinds.begin(), kinds.end());
}

ResourceDecl attachmentDecl(ItemKind kind, const media::MediaStore& media) {
    auto s = ResourceDecl::on("attachments");
    const std::string urlField = kind == ItemKind::Image ? "image" : "file";
    s.fields = {
        resources::idField(),
        {.name = urlField, .column = "t.storage_key", .filterable = false, .orderable = false},
        {.name = "name", .writeColumn = "name", .nullable = false, .maxLength = 255},
        {.name = "extension", .filterable = false},
        {.name = "content_type", .nullable = false},
        {.name = "object_id", .type = FieldType::Integer, .nullable = false},
        {.name = "type", .writeColumn = "type", .maxLength = 100},
        {.name = "size", .type = FieldType::Integer, .filterable = false},
        {.name = "created_by", .type = FieldType::Integer},
        resources::createdAtField(),
    };
    // Images and files share one table, so each resource also filters on its own kind column.
    s.conditions = [kind](const Request& req, resources::ExtraConditions& extra) {
        scopeToViewableKinds(req, extra);
        extra.where.push_back("t.kind = ?");
        extra.params.push_back(kindName(kind));
    };
    const media::MediaStore* store = &media;
    // Captures the store by pointer, so the MediaStore must outlive the declaration. The raw
    // storage key is replaced by its signed address before the record leaves the service.
    s.present = [store, urlField, kind](const Request& req, Json& rec) {
        const std::string url = signedUrl(req, store->objects(), rec[urlField].get<std::string>());
        rec[urlField] = url;
        // No picture library in the service: the thumbnail is the picture itself.
        if (kind == ItemKind::Image) rec["thumb"] = url;
    };
    return s;
}

std::map<long long, Json> itemsByRecord(const Request& req, const media::ObjectStore& store,
                                        const std::string& contentType, const std::vector<long long>& ids) {
    std::map<long long, Json> out;
    // Each requested id gets an entry, even one with no rows, so callers can index the map without
    // checking for missing keys. Duplicate ids collapse into one entry.
    for (long long id : ids) out[id] = Json::array();
    if (ids.empty()) return out;
    std::vector<Json> params{req.caller.tenantId, contentType};
    params.insert(params.end(), ids.begin(), ids.end());
    // Ordering by id keeps each record's list in the order the attachments were added.
    auto rows = req.conn().query("SELECT t.id, t.object_id, t.kind, t.name, t.storage_key, t.extension, t.created_at "
                                 "FROM attachments t WHERE t.tenant_id = ? AND t.content_type = ? AND t.object_id IN (" +
                                     placeholders(ids.size()) + ") ORDER BY t.id",
                                 params);
    for (const auto& r : rows.rows) {
        const std::string url = signedUrl(req, store, db::asText(r[4]));
        Json item = {{"id", db::asInt(r[0])},       {"kind", db::asText(r[2])}, {"name", db::asText(r[3])},
                     {"extension", db::asText(r[5])}, {"created_at", db::asText(r[6])}};
        // Every item gets image and thumb. Only rows whose kind is not "image" also get a file
        // address.
        if (db::asText(r[2]) == "image") item["image"] = item["thumb"] = url;
        else {
            item["file"] = url;
            // Photos attached as files (checks, hand-over) are shown as pictures too.
            item["image"] = item["thumb"] = url;
        }
        // r[1] is object_id, the record the attachment belongs to.
        out[db::asInt(r[1])].push_back(std::move(item));
    }
    return out;
}

// `where` is pasted into the SQL as is, and its params are bound after the tenant id, so its marks
// must line up with `params`.
void removeAttachments(Request& req, media::ObjectStore& store, const std::string& where, const std::vector<Json>& params) {
    std::vector<Json> all{req.caller.tenantId};
    all.insert(all.end(), params.begin(), params.end());
    auto gone = req.conn().query("DELETE FROM attachments WHERE tenant_id = ? AND " + where + " RETURNING storage_key", all);
    for (const auto& r : gone.rows) {
        const std::string key = db::asText(r[0]);
        // Bytes are removed only when no remaining row refers to the same key. This check has no
        // tenant filter, so rows of any tenant keep the bytes alive.
        if (req.conn().query("SELECT 1 FROM attachments WHERE storage_key = ?", {key}).empty()) store.remove(key);
    }
}

}  // namespace tovu::attachments
