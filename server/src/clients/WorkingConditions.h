#pragma once
#include "http/Router.h"

namespace tovu::app {
struct Services;
}

namespace tovu::clients {

// Working conditions ("v1/crm/requests/conditions"): how a client's earnings
// are split with the company, as a percentage, a fixed amount or a split of
// shares. Templates have no client and no order; linked copies name the
// template as their parent.
class WorkingConditions {
public:
    static void registerRoutes(http::Router& router, const app::Services& services);
};

}  // namespace tovu::clients
