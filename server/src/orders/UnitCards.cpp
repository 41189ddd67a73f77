/*
 * Loads unit cards by id in batches, parsing each unit's stored car and extra JSON into the card.
 * Units that are missing or belong to another tenant get no entry.
 */
#include "orders/UnitCards.h"

#include <algorithm>
#include <set>

#include "db/Connection.h"

namespace tovu::orders {

using Json = nlohmann::json;

std::map<long long, Json> UnitCards::load(const http::Request& req, const std::vector<long long>& unitIds) {
    std::map<long long, Json> out;
    // Duplicate ids are removed; no ids means no query.
    std::set<long long> unique(unitIds.begin(), unitIds.end());
    if (unique.empty()) return out;
    // In batches: a whole exported order list names more units than one statement may take parameters.
    constexpr size_t kBatch = 5000;
    std::vector<long long> ids(unique.begin(), unique.end());
    db::DbResult rows;
    // Example: 12000 ids make three queries, of 5000, 5000 and 2000 ids.
    for (size_t from = 0; from < ids.size(); from += kBatch) {
        std::string marks;
        std::vector<Json> params{req.caller.tenantId};
        for (size_t i = from; i < std::min(ids.size(), from + kBatch); ++i) {
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(ids[i]);
        }
        auto batch = req.conn().query("SELECT id, name, unique_id, group_id, rental_point_id, image, car, extra "
                                      "FROM inventories WHERE tenant_id = ? AND id IN (" + marks + ")",
                                      params);
        rows.rows.insert(rows.rows.end(), batch.rows.begin(), batch.rows.end());
    }
    for (auto& r : rows.rows) {
        // Column text parsed without exceptions; NULL or unparseable text becomes null.
        auto parse = [](const Json& v) {
            if (v.is_null()) return Json(nullptr);
            auto j = Json::parse(db::asText(v), nullptr, false);
            return j.is_discarded() ? Json(nullptr) : j;
        };
        long long id = db::asInt(r[0]);
        Json car = parse(r[6]);
        // The car object is given the unit's id.
        if (car.is_object()) car["id"] = id;
        Json extra = parse(r[7]);
        // The image path is prefixed with the public base. A car that is not an object becomes
        // null, and extra that is not an object becomes {}.
        out[id] = {{"id", id},
                   {"name", r[1]},
                   {"unique_id", r[2]},
                   {"group", r[3].is_null() ? Json(nullptr) : Json(db::asInt(r[3]))},
                   {"rental_point", r[4].is_null() ? Json(nullptr) : Json(db::asInt(r[4]))},
                   {"image", r[5].is_null() ? Json(nullptr) : Json(req.publicBase + db::asText(r[5]))},
                   {"car", car.is_object() ? car : Json(nullptr)},
                   {"extra", extra.is_object() ? extra : Json::object()}};
    }
    return out;
}

}  // namespace tovu::orders
