/*
 * Stores routes grouped by how many non-empty segments their pattern has, and compares a request
 * path only against the group of the same length. A pattern segment that starts with '{' captures
 * the request segment under the name between the braces, and any other segment must match exactly.
 * Among routes that match the path and the method, the one with the most literal segments wins.
 * Routes that match only the path report their methods instead.
 */
#include "http/Router.h"

#include "common/Text.h"

namespace tovu::http {
namespace {

std::vector<std::string> pathSegments(const std::string& path) {
    std::vector<std::string> out;
    for (auto& s : split(path, '/'))
        if (!s.empty()) out.push_back(s);
    return out;
}

}  // namespace

Route& Router::add(const std::string& method, const std::string& pattern, Access access, Handler handler,
                   const std::string& throttleScope) {
    Route r;
    r.method = method;
    r.pattern = pattern;
    r.access = access;
    r.handler = std::move(handler);
    r.throttleScope = throttleScope;
    r.segments = pathSegments(pattern);
    for (auto& s : r.segments)
        if (s.empty() || s[0] != '{') ++r.literals;
    auto& list = bySegments_[r.segments.size()];
    list.push_back(std::move(r));
    return list.back();
}

Route& Router::addWebSocket(const std::string& pattern, Access access, WebSocketFactory factory) {
    Route& r = add("GET", pattern, access, nullptr);
    r.webSocket = std::move(factory);
    return r;
}

std::vector<const Route*> Router::routes() const {
    std::vector<const Route*> all;
    for (const auto& [count, list] : bySegments_)
        for (const auto& r : list) all.push_back(&r);
    return all;
}

Router::Match Router::match(const std::string& method, const std::string& path,
                            std::map<std::string, std::string>& params) const {
    Match m;
    auto segments = pathSegments(path);
    auto it = bySegments_.find(segments.size());
    if (it == bySegments_.end()) return m;
    int best = -1;
    for (const auto& r : it->second) {
        std::map<std::string, std::string> found;
        bool ok = true;
        for (size_t i = 0; i < segments.size() && ok; ++i) {
            const auto& p = r.segments[i];
            // Stripping the first and last character turns "{id}" into "id". A captured value is
            // kept only if the whole route matches.
            if (!p.empty() && p[0] == '{') found[p.substr(1, p.size() - 2)] = segments[i];
            else ok = p == segments[i];
        }
        if (!ok) continue;
        // A path match under another method is recorded so the caller can answer with the allowed
        // methods. This still happens when a different route serves this method.
        if (r.method != method) {
            m.pathExists = true;
            m.allowed.push_back(r.method);
            continue;
        }
        // The comparison is strict, so when two routes have equal literal counts the one added
        // first keeps the match.
        if (r.literals > best) {
            best = r.literals;
            m.route = &r;
            params = std::move(found);
        }
    }
    return m;
}

}  // namespace tovu::http
