#pragma once
#include <string>
#include <vector>

#include "http/ApiError.h"
#include "http/Request.h"

namespace tovu::orders {

// Units of an order's lines that another order holds in an overlapping period.
class BookingClashes {
public:
    struct Booking {
        long long inventoryId = 0;
        std::string start, end;  // canonical moments
    };
    struct Clash {
        long long inventoryId = 0;
        long long orderId = 0;  // the other order
        std::string start, end;
    };

    // Another order books a unit when its status holds units (request,
    // reserved, in rent, debtor, exceeded), it is not archived and its line
    // holds the unit in an overlapping period (as the schedule counts it).
    static std::vector<Clash> find(const http::Request& req, long long orderId, const std::vector<Booking>& bookings);

    // 409 with `error` (the message), `type` and `inventories` (unit, name and the other order).
    static http::ApiError refusal(const http::Request& req, const std::vector<Clash>& clashes);

    // Refuses with the clash body when a unit that the order's lines would hold
    // again (not returned, not replaced) is held by another order meanwhile;
    // lines out with the client (`out`: the order is in rent) hold at least until now.
    static void refuseHeldElsewhere(const http::Request& req, long long orderId, bool out);
};

}  // namespace tovu::orders
