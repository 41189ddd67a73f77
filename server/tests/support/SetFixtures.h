#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestService.h"

namespace tovu::test {

inline const std::string kSets = "/v1/crm/inventories/sets/";

// A category of the tenant.
long long makeCategory(const Session& s, const std::string& name = "Комплекты");
// A set made through the API (201 or throws); `extra` adds or replaces fields.
nlohmann::json makeSet(const Session& s, const std::string& name, const nlohmann::json& extra = nlohmann::json::object());
// An item of a set (201 or throws).
long long addItem(const Session& s, long long setId, const nlohmann::json& body);
// Price cells of a set tariff by item (201 or throws).
void addCells(const Session& s, long long tariffId, const std::vector<std::pair<long long, std::string>>& prices);
nlohmann::json readSet(const Session& s, long long setId, const std::string& query = "");

}  // namespace tovu::test
