#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tovu::db {

using Json = nlohmann::json;

// Rows of one statement. Values are JSON scalars: null, integer, double or text
// (booleans arrive as integers from SQLite; callers that know a column's type convert).
struct DbResult {
    std::vector<std::string> columns;
    std::vector<std::vector<Json>> rows;
    long long affected = 0;

    bool empty() const { return rows.empty(); }
    size_t size() const { return rows.size(); }
    int column(const std::string& name) const;
    const Json& at(size_t row, const std::string& name) const;
    // First column of the first row, or null.
    Json scalar() const;
};

bool asBool(const Json& v);
long long asInt(const Json& v, long long fallback = 0);
std::string asText(const Json& v);

}  // namespace tovu::db
