#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tovu::http {
struct Request;
}

namespace tovu::catalog {

// Which units are free for hire over a period, as the order save's clash check
// counts it: the unit is in rental (not archived, no status or condition that
// takes it out) and no line of an order in a booking status holds it in the
// period (a line out and not returned holds its unit until now when that is
// later than its end; a returned line ends at its return). Written as SQL
// conditions, so lists filter and count in one query whatever their size.
class PeriodAvailability {
public:
    struct Ask {
        std::string start, end;           // canonical moments, [start, end)
        std::vector<long long> excluded;  // units left out (already on the order)
        long long exceptOrder = 0;        // the order being edited: its own lines hold nothing
    };

    // The query parameters read here (lists declare them so they pass the filter check).
    static const std::vector<std::string>& params();
    // The period (`start_at`, `end_at`: moments, or days counted in the service
    // zone with `end_at` to the end of its day) and `exclude_ids`, from the
    // query after a `filter_key` has been expanded. Nullopt when neither the
    // period nor exclusions are asked; 400 for half a period or bad values.
    static std::optional<Ask> fromQuery(const http::Request& req);

    // SQL condition on the unit aliased `unit` (a row of `inventories`): free
    // in the asked period and not excluded. Appends its parameters.
    static std::string freeCondition(const http::Request& req, const std::string& unit, const Ask& ask,
                                     std::vector<nlohmann::json>& params);
    // SQL condition: a line of an order in a booking status holds the unit aliased `unit` somewhere in
    // [start, end) (the lines of `exceptOrder` aside, when not 0). Appends its parameters.
    static std::string bookedCondition(const http::Request& req, const std::string& unit, const std::string& start,
                                       const std::string& end, long long exceptOrder, std::vector<nlohmann::json>& params);
    // SQL condition: the unit aliased `unit` is none of `ids` (one parameter however many there are).
    static std::string excludedCondition(const http::Request& req, const std::string& unit,
                                         const std::vector<long long>& ids, std::vector<nlohmann::json>& params);
    // Of the products `groupIds`, how many units each has free (0 when none),
    // at the rental points `points` when any are given. One query.
    static std::vector<std::pair<long long, long long>> freeCounts(const http::Request& req, const Ask& ask,
                                                                   const std::vector<long long>& groupIds,
                                                                   const std::vector<long long>& points);
};

}  // namespace tovu::catalog
