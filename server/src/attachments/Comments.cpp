// Comments on any record: text with inline tokens, links to other records (answered with their
// labels and addresses), a free-form context, the comment's own attachments and its author.
#include <map>
#include <set>

#include "attachments/AttachedItems.h"
#include "attachments/RecordKinds.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "media/MediaStore.h"
#include "resources/RouteNames.h"

namespace tovu::attachments {

using namespace routing;

namespace {

// A comment may carry at most this many links.
constexpr size_t kMaxLinks = 100;

// `links` as stored: a list of distinct {content_type, object_id}; labels are never stored.
std::optional<Json> normalLinks(const Json& given) {
    // Input that is not an array, or has more than kMaxLinks entries, refuses the whole list.
    if (!given.is_array() || given.size() > kMaxLinks) return std::nullopt;
    Json out = Json::array();
    std::set<std::pair<std::string, long long>> seen;
    for (const auto& l : given) {
        if (!l.is_object() || !l.contains("content_type") || !l["content_type"].is_string() || !l.contains("object_id"))
            return std::nullopt;
        long long id;
        const Json& o = l["object_id"];
        // Accepts object_id as an integer or a digit string, so 12 and "12" are the same link.
        if (o.is_number_integer()) id = o.get<long long>();
        else if (!o.is_string() || !parseInt(o.get<std::string>(), id)) return std::nullopt;
        const std::string kind = l["content_type"].get<std::string>();
        if (kind.empty() || kind.size() > 50) return std::nullopt;
        // Duplicates are dropped and the first occurrence keeps its place. For example, [{a, 1},
        // {a, "1"}] becomes [{a, 1}].
        if (seen.insert({kind, id}).second) out.push_back({{"content_type", kind}, {"object_id", id}});
    }
    return out;
}

ResourceDecl commentDecl(const media::MediaStore& media) {
    auto s = ResourceDecl::on("comments");
    s.fields = {
        resources::idField(),
        {.name = "body", .writeColumn = "body", .filterable = false, .orderable = false, .nullable = false,
         .maxLength = 20000},
        {.name = "links", .type = FieldType::Json, .writeColumn = "links", .filterable = false, .nullable = false},
        {.name = "context", .type = FieldType::Json, .writeColumn = "context", .filterable = false, .nullable = false},
        {.name = "content_type", .writeColumn = "content_type", .required = true, .nullable = false, .maxLength = 50},
        {.name = "object_id", .type = FieldType::Integer, .writeColumn = "object_id", .required = true, .nullable = false},
        {.name = "created_by", .type = FieldType::Integer, .writeColumn = "created_by"},
        resources::createdAtField(),
        {.name = "updated_at", .type = FieldType::DateTime, .writeColumn = "updated_at"},
    };
    // Free-text search looks only at the body.
    s.search = {"body"};
    s.conditions = scopeToViewableKinds;
    s.validate = [](Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
        // Author and edit time are set by the server and never taken from the client.
        values.erase("created_by");
        values.erase("updated_at");
        if (creating) values["created_by"] = req.caller.userId;
        else values["updated_at"] = nowIso();
        if (values.contains("links")) {
            // links arrives here as JSON text; it is parsed, normalised and stored back as text.
            auto links = normalLinks(Json::parse(values["links"].get<std::string>()));
            if (!links) errors.add("links", Text{"invalid_links", {}});
            else values["links"] = links->dump();
        } else if (creating) {
            // A new comment without links gets an empty list, and one without context gets an
            // empty object.
            values["links"] = "[]";
        }
        if (values.contains("context") && !Json::parse(values["context"].get<std::string>()).is_object())
            errors.add("context", Text{"invalid_object", {}});
        if (creating && !values.contains("context")) values["context"] = "{}";
        if (!errors.empty()) return;
        // On create the target is always checked; on update, only when it changes.
        if (creating || values.contains("content_type") || values.contains("object_id")) {
            std::string kind = values.value("content_type", std::string());
            long long object = values.value("object_id", 0LL);
            // On update, the part of the target that was not sent comes from the stored row.
            if (!creating) {
                auto cur = req.conn().query("SELECT content_type, object_id FROM comments WHERE id = ? AND tenant_id = ?",
                                            {id, req.caller.tenantId});
                if (!values.contains("content_type")) kind = db::asText(cur.rows[0][0]);
                if (!values.contains("object_id")) object = db::asInt(cur.rows[0][1]);
            }
            requireRecord(req, kind, object);
        }
    };
    const media::MediaStore* store = &media;
    // Works on a whole page of records at once: one pass gathers ids, authors and link pointers,
    // then one labelling call, one attachments query and one user query serve every record.
    s.presentAll = [store](const Request& req, Json& records) {
        std::vector<Json*> links;
        std::vector<long long> ids;
        std::set<long long> authors;
        for (auto& r : records) {
            ids.push_back(r["id"].get<long long>());
            if (r["created_by"].is_number_integer()) authors.insert(r["created_by"].get<long long>());
            // Links that are not an array become an empty list, so the loop below and the answer
            // always see an array.
            if (!r["links"].is_array()) r["links"] = Json::array();
            // The pointers point into `records`, which is not resized until labelLinks returns.
            for (auto& l : r["links"]) links.push_back(&l);
        }
        labelLinks(req, links);
        // A comment's own attachments are stored under the kind "commentattachment", the same kind
        // the delete route removes.
        auto items = itemsByRecord(req, store->objects(), "commentattachment", ids);
        std::map<long long, Json> people;
        if (!authors.empty()) {
            std::string marks;
            std::vector<Json> params{req.caller.tenantId};
            for (long long a : authors) {
                marks += marks.empty() ? "?" : ", ?";
                params.push_back(a);
            }
            // The LEFT JOIN keeps users who have no membership in this tenant; their avatar is
            // null.
            auto rows = req.conn().query("SELECT u.id, u.first_name, u.last_name, m.avatar FROM users u LEFT JOIN memberships "
                                         "m ON m.user_id = u.id AND m.tenant_id = ? WHERE u.id IN (" + marks + ")",
                                         params);
            for (const auto& row : rows.rows)
                people[db::asInt(row[0])] = {{"id", db::asInt(row[0])},
                                             {"first_name", db::asText(row[1])},
                                             {"last_name", db::asText(row[2])},
                                             {"avatar", row[3].is_null() ? Json(nullptr) : Json(req.publicBase + db::asText(row[3]))}};
        }
        for (auto& r : records) {
            Json images = Json::array(), files = Json::array();
            // Each record's attachments are split into the images and files lists by their kind.
            for (auto& item : items[r["id"].get<long long>()])
                (item["kind"] == "image" ? images : files).push_back(item);
            r["images"] = std::move(images);
            r["files"] = std::move(files);
            auto who = r["created_by"].is_number_integer() ? people.find(r["created_by"].get<long long>()) : people.end();
            // author is null when created_by is missing or the user row was not found.
            r["author"] = who == people.end() ? Json(nullptr) : who->second;
        }
    };
    return s;
}

}  // namespace

void mountComments(http::Router& router, const app::Services& s) {
    // Built once, on the first call, from the media store of the first Services it receives.
    static const ResourceDecl comments = commentDecl(s.media);
    const std::string base = "/v1/attachments/comments/", item = base + "{id}/";
    const auto& engine = s.engine;
    router.add("GET", base, Access::Tenant, [&engine](Request& req) { return Response::json(engine.list(req, comments)); });
    router.add("POST", base, Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.create(req, comments), 201); });
    router.add("GET", item, Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.read(req, comments, req.idParam())); });
    auto patch = [&engine](Request& req) { return Response::json(engine.update(req, comments, req.idParam())); };
    router.add("PATCH", item, Access::Tenant, patch);
    router.add("PUT", item, Access::Tenant, patch);
    // A comment goes with its own attachments.
    router.add("DELETE", item, Access::Tenant, [&s](Request& req) {
        const long long id = req.idParam();
        // Reading first applies tenant and kind limits, so the comment must be visible before it
        // can be deleted.
        s.engine.read(req, comments, id);
        {
            // The comment row is deleted and committed first; its attachments are removed
            // afterwards, outside this transaction.
            db::Transaction tx(req.conn());
            req.conn().query("DELETE FROM comments WHERE id = ? AND tenant_id = ?", {id, req.caller.tenantId});
            tx.commit();
        }
        // The comment's attachments are matched by the literal kind and the comment's id.
        removeAttachments(req, s.media.objects(), "content_type = 'commentattachment' AND object_id = ?", {id});
        return Response::empty(204);
    });
}

}  // namespace tovu::attachments
