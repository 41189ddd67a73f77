#pragma once
#include "http/Router.h"

namespace tovu::app {
struct Services;
}

namespace tovu::clients {

// A client's bonus transactions ("v1/crm/clients/<id>/bonuses"): credits are
// positive amounts, debits negative; the sum is the client's bonus card.
class BonusTransactions {
public:
    static void registerRoutes(http::Router& router, const app::Services& services);
};

}  // namespace tovu::clients
