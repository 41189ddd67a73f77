/*
 * Keeps one fixed list of record kinds and answers three questions from it: whether a record
 * exists and may be used, which kinds the caller may see, and how links to records should read.
 * Each kind gives its table, a condition on alias "r", the permission needed to view it, the label
 * columns and the page path. Table names and conditions come only from this list, while ids and
 * tenant are bound as parameters. findKind and requireRecord look up one kind by name.
 * viewableKinds and labelLinks walk the whole list in its declared order.
 */
#include "attachments/RecordKinds.h"

#include <map>
#include <set>

#include "db/Connection.h"
#include "http/ApiError.h"
#include "i18n/Messages.h"

namespace tovu::attachments {

using http::ApiError;
using http::Text;
using Json = nlohmann::json;

const std::vector<RecordKind>& recordKinds() {
    // Built once on the first call. The returned reference, and every pointer findKind hands out
    // into it, stay valid for the rest of the program.
    static const std::vector<RecordKind> kinds = {
        {"orderrequest", "orders", "1 = 1", "view_orderrequest", "'', ''", "/orders/", ""},
        {"client", "clients", "1 = 1", "view_client", "r.name, ''", "/clients/", ""},
        {"inventory", "inventories", "NOT r.removed", "view_inventory", "r.name, r.unique_id", "/inventories/", ""},
        {"inventorygroup", "inventory_groups", "NOT r.removed", "view_inventorygroup", "r.name, ''", "/groups/", ""},
        {"inventoryset", "inventory_sets", "NOT r.removed", "view_inventoryset", "r.name, ''", "/sets/", ""},
        {"service", "services", "NOT r.removed", "view_service", "r.name, ''", "/services/", "/edit"},
        {"inventorization", "inventorizations", "1 = 1", "view_inventorization", "", "", ""},
        // The steps of an order (comment and photos of an issue or a return) and its deposits.
        {"orderrequestaction", "order_actions", "1 = 1", "view_orderrequest", "", "", ""},
        {"orderrequestdeposit", "order_deposits", "1 = 1", "view_orderrequest", "", "", ""},
        {"commentattachment", "comments", "1 = 1", "", "", "", ""},
    };
    return kinds;
}

// Linear search by exact name. Returns a pointer into the static list, or nullptr for an unknown
// name such as "Client" or "".
const RecordKind* findKind(const std::string& name) {
    for (const auto& k : recordKinds())
        if (k.name == name) return &k;
    return nullptr;
}

void requireRecord(const http::Request& req, const std::string& kind, long long objectId) {
    const RecordKind* k = findKind(kind);
    // The checks run in this order, so an unknown kind is rejected before permissions, and
    // permissions before the database is touched.
    if (!k) throw ApiError(400, {{"content_type", {Text{"invalid_choice", {kind}}}}});
    if (!req.caller.can(k->viewPerm)) throw ApiError(403, Text{"permission_denied", {}}, "permission_denied");
    // Only the table and live condition are spliced in, and both come from the fixed list. A
    // record of another tenant, or one failing live (for example an inventory with removed set),
    // returns no row.
    auto r = req.conn().query("SELECT 1 FROM " + k->table + " r WHERE r.id = ? AND r.tenant_id = ? AND " + k->live,
                              {objectId, req.caller.tenantId});
    if (r.empty()) throw ApiError(400, {{"object_id", {Text{"invalid_pk", {std::to_string(objectId)}}}}});
}

// Kinds are kept in list order and filtered by the caller's view permission alone.
std::vector<std::string> viewableKinds(const http::Request& req) {
    std::vector<std::string> out;
    for (const auto& k : recordKinds())
        if (req.caller.can(k.viewPerm)) out.push_back(k.name);
    return out;
}

void labelLinks(const http::Request& req, std::vector<Json*>& links) {
    // Ids are grouped per kind in a set, so duplicates collapse into one placeholder. Links
    // lacking a string content_type or an integer object_id are never queried or labelled.
    std::map<std::string, std::set<long long>> wanted;
    for (Json* l : links)
        if (l->contains("content_type") && (*l)["content_type"].is_string() && l->contains("object_id") &&
            (*l)["object_id"].is_number_integer())
            wanted[(*l)["content_type"].get<std::string>()].insert((*l)["object_id"].get<long long>());
    for (const auto& kind : recordKinds()) {
        auto it = wanted.find(kind.name);
        // Kinds with no page are skipped, as are kinds no link names and kinds the caller may not
        // view. Such links keep no label or url.
        if (kind.page.empty() || it == wanted.end() || !req.caller.can(kind.viewPerm)) continue;
        std::string marks;
        std::vector<Json> params{req.caller.tenantId};
        // For ids {5, 9} this yields marks "?, ?" and params [tenantId, 5, 9], matching the tenant
        // placeholder that comes first in the query.
        for (long long id : it->second) {
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(id);
        }
        auto rows = req.conn().query("SELECT r.id, " + kind.labelColumns + " FROM " + kind.table +
                                         " r WHERE r.tenant_id = ? AND r.id IN (" + marks + ")",
                                     params);
        std::map<long long, std::string> labels;
        for (const auto& row : rows.rows) {
            const long long id = db::asInt(row[0]);
            std::string label = db::asText(row[1]);
            const std::string extra = row[2].is_null() ? "" : db::asText(row[2]);
            // Order labels come from the translated "order_label" text with the id, since their
            // label columns are empty. Other kinds append the second column in brackets when it is
            // non-empty, so an inventory "Drill" with unique_id "A-12" reads "Drill (A-12)".
            if (kind.name == "orderrequest")
                label = i18n::translate(req.language, Text{"order_label", {std::to_string(id)}});
            else if (!extra.empty())
                label += " (" + extra + ")";
            labels[id] = label;
        }
        for (Json* l : links) {
            if ((*l).value("content_type", Json()) != kind.name || !(*l)["object_id"].is_number_integer()) continue;
            auto found = labels.find((*l)["object_id"].get<long long>());
            // An id with no row, for instance one from another tenant, leaves its link untouched.
            if (found == labels.end()) continue;
            (*l)["label"] = found->second;
            (*l)["url"] = kind.page + std::to_string(found->first) + kind.pageSuffix;
        }
    }
}

}  // namespace tovu::attachments
