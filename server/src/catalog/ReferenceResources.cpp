/*
 * Declares the tenant's category and unit-condition resources for the generic resource engine:
 * their fields, search, ordering, write permissions and a validate hook. The category hook fills a
 * default position, turns a blank comment and an empty slug into NULL, checks the slug and walks
 * the parent chain to refuse cycles. The condition hook only refuses a blank colour.
 */
#include "catalog/ReferenceResources.h"


#include "common/InputChecks.h"
#include "common/Text.h"
#include "db/Connection.h"

namespace tovu::catalog {

using http::FieldErrors;
using http::Request;
using http::Text;
using resources::Field;
using resources::FieldType;
using resources::ResourceDecl;
using Json = nlohmann::json;

ResourceDecl categoryDecl() {
    auto s = ResourceDecl::on("inventory_categories");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 200},
                {.name = "comment", .type = FieldType::Text, .writeColumn = "comment", .maxLength = 2000},
                {.name = "parent", .type = FieldType::Integer, .column = "t.parent_id", .writeColumn = "parent_id",
                 .references = "inventory_categories"},
                {.name = "order", .type = FieldType::Integer, .column = "t.sort_order", .writeColumn = "sort_order",
                 .nullable = false},
                {.name = "slug", .type = FieldType::Text, .writeColumn = "slug", .maxLength = 100},
                resources::createdAtField()};
    s.search = {"name"};
    s.defaultOrdering = "order";
    s.writePermissions("category");
    s.validate = [](Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
        // With no position given, MAX + 1 over the tenant's categories puts the new one last;
        // COALESCE gives the first category position 1.
        if (creating && !values.contains("sort_order"))  // a new category goes last
            values["sort_order"] = db::asInt(req.conn()
                                                 .query("SELECT COALESCE(MAX(sort_order), 0) + 1 FROM inventory_categories "
                                                        "WHERE tenant_id = ?",
                                                        {req.caller.tenantId})
                                                 .scalar());
        // A comment made only of whitespace is stored as NULL.
        if (values.contains("comment") && values["comment"].is_string() && trim(values["comment"].get<std::string>()).empty())
            values["comment"] = nullptr;
        if (values.contains("slug") && values["slug"].is_string()) {
            std::string v = values["slug"];
            // An empty slug becomes NULL instead of being checked by isSlug.
            if (v.empty()) values["slug"] = nullptr;
            else if (!isSlug(v)) errors.add("slug", Text{"invalid_choice", {v}});
        }
        // A category may not end up among its own ancestors.
        if (id && values.contains("parent_id") && !values["parent_id"].is_null()) {
            // This runs only on update (id set) with a non-null parent. It walks up from the new
            // parent, one query per step, until the chain ends at cursor 0 or reaches this
            // category. E.g. putting 5 under 8 when 8's parent is 5: the cursor is 8, then 5,
            // which equals id, so the change is refused.
            long long cursor = values["parent_id"].get<long long>();
            // The depth limit ends the walk if an existing chain loops without passing through
            // this category.
            for (int depth = 0; cursor && depth < 1000; ++depth) {
                if (cursor == id) {
                    errors.add("parent", Text{"invalid_pk", {values["parent_id"].dump()}});
                    break;
                }
                auto up = req.conn().query("SELECT parent_id FROM inventory_categories WHERE id = ? AND tenant_id = ?",
                                           {cursor, req.caller.tenantId});
                // A parent not found for this tenant ends the walk, just as reaching a root does.
                cursor = up.empty() ? 0 : db::asInt(up.scalar());
            }
        }
    };
    return s;
}

ResourceDecl inventoryStateDecl() {
    auto s = ResourceDecl::on("inventory_states");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 200},
                {.name = "comment", .type = FieldType::Text, .writeColumn = "comment", .nullable = false,
                 .maxLength = 2000, .defaultValue = ""},
                {.name = "color", .type = FieldType::Text, .writeColumn = "color", .nullable = false, .maxLength = 50,
                 .defaultValue = "#000000"},
                {.name = "disable", .type = FieldType::Bool, .writeColumn = "disable", .nullable = false,
                 .defaultValue = false},
                resources::createdAtField()};
    s.search = {"name"};
    s.defaultOrdering = "id";
    s.writePermissions("inventorystate");
    // Only a colour sent in the values is checked; it is read as a string, and one of spaces only
    // is refused as blank.
    s.validate = [](Request&, Json& values, bool, long long, FieldErrors& errors) {
        if (values.contains("color") && trim(values["color"].get<std::string>()).empty())
            errors.add("color", Text{"blank", {}});
    };
    return s;
}

}  // namespace tovu::catalog
