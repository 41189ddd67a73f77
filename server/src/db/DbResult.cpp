/*
 * Reads result cells by column name and converts loosely typed scalars, because the two drivers
 * return booleans and numbers as different JSON types.
 */
#include "db/DbResult.h"

#include <stdexcept>

namespace tovu::db {

// Linear search: with duplicate column names the first wins, and -1 means no such column.
int DbResult::column(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

const Json& DbResult::at(size_t row, const std::string& name) const {
    int c = column(name);
    if (c < 0) throw std::runtime_error("no column " + name);
    return rows.at(row).at(static_cast<size_t>(c));
}

Json DbResult::scalar() const {
    if (rows.empty() || rows[0].empty()) return nullptr;
    return rows[0][0];
}

// PostgreSQL booleans arrive as JSON booleans and SQLite's as integers; the text "t", "true" or
// "1" also counts as true, and anything else is false.
bool asBool(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<long long>() != 0;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        return s == "t" || s == "true" || s == "1";
    }
    return false;
}

long long asInt(const Json& v, long long fallback) {
    if (v.is_number_integer()) return v.get<long long>();
    // Floats are truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.is_number_float()) return static_cast<long long>(v.get<double>());
    if (v.is_string()) {
        try { return std::stoll(v.get<std::string>()); } catch (...) { return fallback; }
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return fallback;
}

std::string asText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

}  // namespace tovu::db
