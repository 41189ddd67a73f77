#pragma once
#include <cstddef>
#include <string>

#include "http/ApiError.h"

namespace tovu::resources {

// A bulk request writes all its rows in one transaction, and on SQLite every other writer
// waits until it ends; a caller with more rows sends them in several requests.
inline constexpr size_t kMaxBulkRows = 1000;

// Refuses a bulk request of more rows than that, before any of them is written.
inline void checkBulkRows(size_t rows) {
    if (rows > kMaxBulkRows)
        throw http::ApiError(400, http::Text{"too_many_rows", {std::to_string(kMaxBulkRows)}}, "too_many_rows");
}

// The rows of one list in a bulk body (anything but a list is left to the route's own checks).
inline size_t bulkRowsOf(const nlohmann::json& rows) { return rows.is_array() ? rows.size() : 0; }

}  // namespace tovu::resources
