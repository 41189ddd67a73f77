#pragma once

namespace tovu::http {
class Router;
}
namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::catalog {

// The schedule (`v1/crm/inventories/schedules/`: pages of units with their
// bookings in a period of at most 366 days) and the clash check of the order
// editor (`v1/crm/inventories/unavailables/`: which of at most 200 units are
// held by other orders, or out of rental, in a period).
class Availability {
public:
    static constexpr int kMaxDays = 366;
    static constexpr size_t kMaxUnitsPerCheck = 200;
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
};

}  // namespace tovu::catalog
