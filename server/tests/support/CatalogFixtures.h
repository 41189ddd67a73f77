#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestService.h"

namespace tovu::test {

// Catalogue records made through the API for tests.
struct Product {
    long long id = 0;
    std::vector<long long> units;
    nlohmann::json record;
};

// The id of the tenant's time period with this name ("Сутки", "Неделя"...).
long long periodId(const Session& s, const std::string& name);
// The tenant's first rental point.
long long firstPointId(const Session& s);
// A rental product with `units` units and the tariffs "Сутки" 5000 and "Неделя" 25000.
Product makeProduct(const Session& s, const std::string& name, int units);

}  // namespace tovu::test
