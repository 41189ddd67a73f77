#pragma once
#include "http/Router.h"

namespace tovu::app {
struct Services;
}
namespace tovu::db {
class Connection;
}

namespace tovu::clients {

// Ratings of clients ("v1/crm/clients/ticks") and attraction sources
// ("v1/crm/attraction_methods"): tenant lists published with the constants.
class ClientRatings {
public:
    static void registerRoutes(http::Router& router, const app::Services& services);
    // Gives clients (one, or all of the tenant when clientId is 0) each rating
    // whose thresholds of completed rentals (count and sum) they reached.
    static void assign(db::Connection& conn, long long tenantId, long long clientId);
};

}  // namespace tovu::clients
