/*
 * Reprices a set's lines from JSON: fromJson reads the set price, members and lines leniently,
 * reprice resolves each line's member to a price and scales it toward the set price, and toJson
 * writes the result keyed by line key, every line with the same tariff duration.
 */
#include "pricing/SetRepricing.h"

#include <cstdio>
#include <unordered_map>

#include "pricing/LenientJson.h"

namespace tovu::pricing {

// Example: 90061 seconds is 1 day and 3661 seconds, giving "1 01:01:01"; 3600 gives "01:00:00"
// with no day part.
std::string formatDuration(long long seconds) {
    const long long days = seconds / 86400;
    const long long rest = seconds - days * 86400;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", rest / 3600, rest % 3600 / 60, rest % 60);
    return days > 0 ? std::to_string(days) + " " + clock : std::string(clock);
}

std::map<std::string, RepricedSetLine> SetRepricing::reprice() const {
    std::unordered_map<long long, Decimal> prices;
    std::unordered_map<long long, long long> replaces;
    for (const auto& member : members) {
        if (member.alternativeOf) {
            replaces[member.id] = *member.alternativeOf;
        } else {
            prices[member.id] = member.price;
        }
    }
    // A line without a member, or whose member is unknown, costs 0; an alternative resolves one
    // step to the member it replaces and takes that member's price, never its own.
    const auto linePrice = [&](const std::optional<long long>& member) {
        if (!member) return Decimal();
        const auto replaced = replaces.find(*member);
        const auto price = prices.find(replaced == replaces.end() ? *member : replaced->second);
        return price == prices.end() ? Decimal() : price->second;
    };
    Decimal membersTotal;
    for (const auto& line : lines) membersTotal += linePrice(line.member);

    // A fixed total of 0 (or less) has nothing to scale to; the members keep their prices.
    const bool scaled = fixedTotal && membersTotal > Decimal() && setPrice > Decimal();
    // Each price is multiplied by setPrice / min(membersTotal, setPrice): with members totalling
    // 80 and a set price of 100, a line of 40 becomes 50, while members totalling 120 keep their
    // prices because the factor is 1.
    const Decimal::Units divisor = scaled ? minOf(membersTotal, setPrice).units() : 1;
    const Decimal::Units multiplier = scaled ? setPrice.units() : 1;
    const std::string duration = periodSeconds > 0 ? formatDuration(periodSeconds) : "1 00:00:00";
    constexpr Decimal::Units kCent = 10000;

    std::map<std::string, RepricedSetLine> result;
    for (const auto& line : lines) {
        // Dividing by kCent inside mulDiv and multiplying back leaves every price a whole multiple
        // of kCent units, unscaled ones too; a repeated line key keeps the last line.
        const Decimal::Units cents = Decimal::mulDiv(linePrice(line.member).units(), multiplier, divisor * kCent);
        result[line.key] = {Decimal::fromUnits(cents * kCent), duration};
    }
    return result;
}

SetRepricing SetRepricing::fromJson(const nlohmann::json& json) {
    SetRepricing set;
    set.setPrice = readMoney(member(json, "set_price"));
    set.fixedTotal = readFlag(member(json, "static"));
    set.periodSeconds = readInteger(member(json, "period_time"), 0);
    const nlohmann::json& members = member(json, "members");
    if (members.is_array()) {
        for (const auto& entry : members) {
            const auto id = readId(member(entry, "id"));
            if (!id) continue;
            set.members.push_back({*id, readMoney(member(entry, "price")), readId(member(entry, "alternative_of"))});
        }
    }
    const nlohmann::json& lines = member(json, "lines");
    if (lines.is_array()) {
        for (const auto& entry : lines) {
            const nlohmann::json& key = member(entry, "key");
            set.lines.push_back({key.is_string()   ? key.get<std::string>()
                                 : key.is_number() ? numberText(key)
                                                   : key.dump(),
                                 readId(member(entry, "member"))});
        }
    }
    return set;
}

nlohmann::json SetRepricing::toJson(const std::map<std::string, RepricedSetLine>& lines) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, line] : lines) {
        out[key] = {{"tarif_price", line.tarifPrice.toString()}, {"tarif_duration", line.tarifDuration}};
    }
    return out;
}

}  // namespace tovu::pricing
