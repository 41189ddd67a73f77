#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "http/Request.h"

namespace tovu::orders {

// The units of order lines as lines show them: `id`, `name`, `unique_id`,
// `group`, `rental_point`, `image`, `car` (with `number`) and `extra`, read
// in one query for many lines.
class UnitCards {
public:
    static std::map<long long, nlohmann::json> load(const http::Request& req, const std::vector<long long>& unitIds);
};

}  // namespace tovu::orders
