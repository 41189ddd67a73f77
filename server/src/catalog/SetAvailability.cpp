/*
 * Each required main item, counted with its replacements, allows some number of whole sets; the
 * figure for the set is the smallest of these.
 */
#include "catalog/SetAvailability.h"

#include <algorithm>

namespace tovu::catalog {

namespace {

long long wholeSets(const SetAvailability::Item& item) {
    // E.g. 5 units at 2 per set make 2; negative units count as 0.
    return item.count > 0 ? std::max(0LL, item.units) / item.count : 0;
}

}  // namespace

std::optional<long long> SetAvailability::of(const std::vector<Item>& items) {
    std::optional<long long> figure;
    for (const auto& main : items) {
        if (main.alternative || !main.required) continue;
        long long sets = wholeSets(main);
        for (const auto& replacement : items)
            if (replacement.alternative == main.id) sets += wholeSets(replacement);
        figure = figure ? std::min(*figure, sets) : sets;
    }
    return figure;
}

}  // namespace tovu::catalog
