#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovu::http {
struct Request;
}

namespace tovu::catalog {

// Units of products as set lists count them: the total of units not archived
// and, of those, the free ones (status FREE, not booked in the asked period,
// not excluded), limited to one rental point when one is asked. Reads the
// request's `rental_point`, `start_at`, `end_at` and `exclude_ids`.
class ProductUnitCounts {
public:
    // The query parameters read here (lists declare them so filters pass them on).
    static const std::vector<std::string>& params();

    explicit ProductUnitCounts(const http::Request& req);

    struct Counts {
        long long free = 0;
        long long total = 0;
    };
    // The counts of each of `groupIds` (zero for a product without units), in one query.
    std::map<long long, Counts> of(const std::vector<long long>& groupIds) const;

private:
    const http::Request& req_;
    std::vector<long long> points_;
    std::optional<std::pair<std::string, std::string>> period_;
    std::vector<long long> excluded_;
};

}  // namespace tovu::catalog
