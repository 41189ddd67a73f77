#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "pricing/Decimal.h"

namespace tovu::pricing {

// Prices the lines of one set instance for a new set price: each line gets its member's
// price, scaled so that a set with a fixed total costs at least that total.
struct SetMemberPrice {
    long long id = 0;
    Decimal price;                           // the member's price belonging to the set price
    std::optional<long long> alternativeOf;  // an alternative takes the price of the member it replaces
};

struct SetLine {
    std::string key;
    std::optional<long long> member;
};

struct RepricedSetLine {
    Decimal tarifPrice;  // cents
    std::string tarifDuration;
};

struct SetRepricing {
    Decimal setPrice;
    bool fixedTotal = false;
    long long periodSeconds = 0;  // unknown or 0: one day
    std::vector<SetMemberPrice> members;
    std::vector<SetLine> lines;

    std::map<std::string, RepricedSetLine> reprice() const;

    static SetRepricing fromJson(const nlohmann::json& json);
    static nlohmann::json toJson(const std::map<std::string, RepricedSetLine>& lines);
};

// "d hh:mm:ss" (days only when there are any), the form tariff durations travel in.
std::string formatDuration(long long seconds);

}  // namespace tovu::pricing
