/*
 * Implements lookups on a parsed request and turns its body into a JSON object fit for storage.
 * jsonBody parses with a depth limit, requires an object and then walks the value with unstorable;
 * each failure becomes a 400 ApiError with a message key. Path parameters, headers and query
 * values are read by name, and conn hands out the connection leased for the request.
 */
#include "http/Request.h"

#include <cstdint>
#include <optional>

#include "common/Text.h"
#include "http/ApiError.h"

namespace tovu::http {
namespace {

// Valid JSON that no column can hold: a NUL character in text (PostgreSQL refuses it) or a
// whole number beyond 64 bits. nullopt when there is none, else the message's key.
std::optional<std::string> unstorable(const nlohmann::json& v) {
    if (v.is_string() && v.get_ref<const std::string&>().find('\0') != std::string::npos) return "invalid_encoding";
    // A whole number parsed as unsigned above INT64_MAX, such as 9223372036854775808, is refused.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return "invalid_number";
    // This recursion stays shallow because jsonBody has already refused nesting beyond its depth
    // limit.
    if (v.is_object()) {
        for (const auto& [key, item] : v.items()) {
            if (key.find('\0') != std::string::npos) return "invalid_encoding";
            if (auto bad = unstorable(item)) return bad;
        }
    } else if (v.is_array()) {
        for (const auto& item : v)
            if (auto bad = unstorable(item)) return bad;
    }
    return std::nullopt;
}

}  // namespace

const std::string* Request::header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? nullptr : &it->second;
}

const std::string* Request::queryValue(const std::string& name) const {
    const std::string* found = nullptr;
    // All pairs are scanned, so a repeated name yields its last value: "?a=1&a=2" gives "2".
    for (const auto& [k, v] : query)
        if (k == name) found = &v;
    return found;
}

nlohmann::json Request::jsonBody() const {
    if (trim(body).empty()) return nlohmann::json::object();
    // Deep nesting is refused while parsing: later walks over the value recurse.
    constexpr int kMaxDepth = 64;
    bool tooDeep = false;
    // With exceptions disabled by the last argument, a syntax error yields a discarded value
    // instead of throwing.
    auto parsed = nlohmann::json::parse(
        body,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // Returning false drops only the element being parsed, so the flag records that the
            // limit was passed and is checked after parsing.
            if (depth > kMaxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    if (tooDeep || parsed.is_discarded()) throw ApiError(400, Text{"malformed_json", {}}, "parse_error");
    if (!parsed.is_object()) throw ApiError(400, Text{"body_not_object", {}}, "parse_error");
    if (auto bad = unstorable(parsed)) throw ApiError(400, Text{*bad, {}}, *bad);
    return parsed;
}

const std::string& Request::param(const std::string& name) const {
    // A missing parameter yields a reference to this static empty string, which idParam then
    // rejects.
    static const std::string empty;
    auto it = params.find(name);
    return it == params.end() ? empty : it->second;
}

long long Request::idParam(const std::string& name) const {
    long long id = 0;
    // Zero, negative and non-numeric ids all give 404, as if the row did not exist.
    if (!parseInt(param(name), id) || id <= 0) throw ApiError(404, Text{"not_found", {}}, "not_found");
    return id;
}

db::Connection& Request::conn() const {
    // Throws logic_error rather than ApiError, since a missing connection is not caused by the
    // client's input.
    if (!db) throw std::logic_error("request has no database connection");
    return *db;
}

}  // namespace tovu::http
