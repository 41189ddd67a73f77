#pragma once
#include <optional>
#include <vector>

namespace tovu::catalog {

// How many whole sets the units of a set's products make up.
class SetAvailability {
public:
    struct Item {
        long long id = 0;
        std::optional<long long> alternative;  // the main item a replacement stands in for
        long long count = 1;
        bool required = true;
        long long units = 0;  // free or total units of the item's product, as asked
    };
    // Optional items do not limit a set; a main item's replacements add what
    // they make up on their own. Nullopt: no required item, so no finite figure.
    static std::optional<long long> of(const std::vector<Item>& items);
};

}  // namespace tovu::catalog
