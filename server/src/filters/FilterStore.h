#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "http/ApiError.h"

namespace tovu::http {
struct Request;
}

namespace tovu::filters {

// Saved list filters: long id lists the client keeps under a key (one per
// open order, "filter_<order id>") instead of sending them in a query string.
// Each user of a tenant has keys of their own.
class FilterStore {
public:
    // Stores (or replaces) the filter; 400 for a bad key or filter.
    static nlohmann::json save(http::Request& req, const nlohmann::json& body);
    static std::optional<nlohmann::json> load(const http::Request& req, const std::string& key);
    // 400 naming `filter_key`: no filter is stored under the key (for this user of this tenant).
    static http::ApiError notFound(const std::string& key);
    // Replaces a `filter_key` query parameter with the parameters stored under
    // that key (lists joined with ","); 400 when the key is unknown.
    static void expandQuery(http::Request& req);
};

}  // namespace tovu::filters
