#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace tovu::db {
class Connection;
}

namespace tovu::users {

struct Permission {
    long long id;
    std::string codename, name, model, appLabel, type;
};

// The permission catalogue shared by all tenants (reference data, loaded once).
class PermissionCatalog {
public:
    void load(db::Connection& conn);
    const std::vector<Permission>& all() const { return all_; }
    const Permission* byId(long long id) const;
    long long idOf(const std::string& codename) const;  // 0 when unknown
    // Codenames of a role's permission ids (unknown ids are skipped).
    std::set<std::string> codenames(const nlohmann::json& ids) const;
    // Grouped by section and model, as the client reads it.
    nlohmann::json grouped() const;

private:
    std::vector<Permission> all_;
    std::map<long long, size_t> byId_;
    std::map<std::string, long long> byCodename_;
};

}  // namespace tovu::users
