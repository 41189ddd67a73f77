// How many whole sets the units of a set's products make up.
#include <gtest/gtest.h>

#include "catalog/SetAvailability.h"

using tovu::catalog::SetAvailability;

namespace {

// expected is nullopt where no finite number of sets exists.
struct Case {
    const char* name;
    std::vector<SetAvailability::Item> items;
    std::optional<long long> expected;
};

}  // namespace

// For each required main item, its units divided by its count plus each replacement's units
// divided by its own count; the smallest sum wins. In "several replacements add up": 1/2 gives 0,
// 1/1 gives 1, 5/2 gives 2, so 0 + 1 + 2 = 3.
TEST(SetAvailability, CountsWholeSetsByTheRequiredItemsAndTheirReplacements) {
    // id, alternative, count, required, units
    const std::vector<Case> cases = {
        {"a replacement adds its own sets: 5/2 + 3/1", {{1, {}, 2, true, 5}, {2, 1, 1, true, 3}}, 5},
        {"only optional items: no finite figure", {{1, {}, 1, false, 9}}, std::nullopt},
        {"no items: no finite figure", {}, std::nullopt},
        {"the scarcest required item decides", {{1, {}, 1, true, 7}, {2, {}, 3, true, 10}}, 3},
        {"optional items do not limit", {{1, {}, 1, true, 4}, {2, {}, 1, false, 0}}, 4},
        {"replacements of another item do not help", {{1, {}, 1, true, 0}, {2, {}, 1, true, 5}, {3, 2, 1, true, 9}}, 0},
        {"several replacements add up", {{1, {}, 2, true, 1}, {2, 1, 1, true, 1}, {3, 1, 2, true, 5}}, 3},
        {"no units at all", {{1, {}, 1, true, 0}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SetAvailability::of(c.items), c.expected) << c.name;
}
