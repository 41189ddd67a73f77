#include "catalog/ProductUnitCounts.h"

#include "catalog/Bookings.h"
#include "catalog/CatalogQuery.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"
#include "http/Request.h"

namespace tovu::catalog {

using http::ApiError;
using http::Text;
using Json = nlohmann::json;

namespace {

constexpr int kFreeStatus = 0;

// A moment, or a day ("YYYY-MM-DD": its start, or for the end the start of the next day).
std::string momentParam(const http::Request& req, const std::string& name, bool end) {
    std::string text = trim(*req.queryValue(name));
    int zone = serviceZoneOffset();
    std::optional<std::string> m = isValidDay(text) ? dayStart(text, zone, end ? 1 : 0) : canonicalMoment(text, zone);
    if (!m) throw ApiError(400, {{name, {Text{"invalid_filter_value", {name}}}}});
    return *m;
}

bool given(const http::Request& req, const std::string& name) {
    const auto* v = req.queryValue(name);
    return v && !trim(*v).empty();
}

}  // namespace

const std::vector<std::string>& ProductUnitCounts::params() {
    static const std::vector<std::string> names = {"rental_point", "start_at", "end_at", "exclude_ids"};
    return names;
}

ProductUnitCounts::ProductUnitCounts(const http::Request& req) : req_(req) {
    if (given(req, "rental_point")) points_ = CatalogQuery::idList(Json(*req.queryValue("rental_point")), "rental_point");
    if (given(req, "exclude_ids"))
        for (long long id : CatalogQuery::idList(Json(*req.queryValue("exclude_ids")), "exclude_ids")) excluded_.insert(id);
    if (given(req, "start_at") && given(req, "end_at")) {
        auto start = momentParam(req, "start_at", false), end = momentParam(req, "end_at", true);
        if (end < start) throw ApiError(400, {{"end_at", {Text{"end_before_start", {}}}}});
        period_.emplace(start, end);
    }
}

ProductUnitCounts::Counts ProductUnitCounts::of(long long groupId) {
    if (auto it = cache_.find(groupId); it != cache_.end()) return it->second;
    const long long tenantId = req_.caller.tenantId;
    std::string sql = "SELECT id, status FROM inventories WHERE tenant_id = ? AND group_id = ? AND NOT deleted AND NOT removed";
    std::vector<Json> params{tenantId, groupId};
    if (!points_.empty()) {
        sql += " AND rental_point_id IN (" + CatalogQuery::marks(points_.size()) + ")";
        params.insert(params.end(), points_.begin(), points_.end());
    }
    Counts counts;
    std::vector<long long> candidates;
    for (auto& r : req_.conn().query(sql, params).rows) {
        ++counts.total;
        long long id = db::asInt(r[0]);
        if (db::asInt(r[1]) == kFreeStatus && !excluded_.count(id)) candidates.push_back(id);
    }
    counts.free = static_cast<long long>(candidates.size());
    if (period_ && !candidates.empty()) {
        std::set<long long> busy;
        for (const auto& b : Bookings::overlapping(req_.conn(), {tenantId, candidates, period_->first, period_->second}))
            busy.insert(b.inventoryId);
        counts.free -= static_cast<long long>(busy.size());
    }
    return cache_[groupId] = counts;
}

}  // namespace tovu::catalog
