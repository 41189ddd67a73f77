/*
 * Holds the shared permissions table in memory. load rebuilds a vector ordered by id, a map from
 * id to vector position and a map from codename to id, and the lookups answer from these without
 * queries. codenames turns a JSON id list into a codename set for rights checks. grouped rebuilds
 * the client's section and model grouping on each call.
 */
#include "users/PermissionCatalog.h"

#include "db/Connection.h"

namespace tovu::users {

void PermissionCatalog::load(db::Connection& conn) {
    // Clearing all three containers first lets load be called again without stale entries.
    all_.clear();
    byId_.clear();
    byCodename_.clear();
    auto rows = conn.query("SELECT id, codename, name, model, app_label, type FROM permissions ORDER BY id");
    for (auto& r : rows.rows) {
        Permission p{db::asInt(r[0]), db::asText(r[1]), db::asText(r[2]), db::asText(r[3]), db::asText(r[4]),
                     db::asText(r[5])};
        // The index is recorded before push_back, so it equals the new element's position.
        byId_[p.id] = all_.size();
        // If a codename occurs twice, the later id wins.
        byCodename_[p.codename] = p.id;
        all_.push_back(std::move(p));
    }
}

const Permission* PermissionCatalog::byId(long long id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &all_[it->second];
}

long long PermissionCatalog::idOf(const std::string& codename) const {
    auto it = byCodename_.find(codename);
    return it == byCodename_.end() ? 0 : it->second;
}

std::set<std::string> PermissionCatalog::codenames(const nlohmann::json& ids) const {
    std::set<std::string> out;
    // A non-array gives an empty set; non-integer entries and unknown ids are skipped.
    if (!ids.is_array()) return out;
    for (const auto& id : ids)
        if (id.is_number_integer())
            if (const auto* p = byId(id.get<long long>())) out.insert(p->codename);
    return out;
}

nlohmann::json PermissionCatalog::grouped() const {
    nlohmann::json out = nlohmann::json::array();
    // Groups appear in order of their first permission id. E.g. permissions 1 (a, x), 2 (b, y) and
    // 3 (a, x) give two groups, [1, 3] and then [2].
    std::map<std::pair<std::string, std::string>, size_t> index;
    for (const auto& p : all_) {
        auto key = std::make_pair(p.type, p.model);
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, out.size()).first;
            out.push_back({{"type", p.type}, {"model", p.model}, {"app_label", p.appLabel},
                           {"permissions", nlohmann::json::array()}});
        }
        out[it->second]["permissions"].push_back({{"id", p.id}, {"codename", p.codename}, {"name", p.name}});
    }
    return out;
}

}  // namespace tovu::users
