#pragma once
#include "http/Router.h"

namespace tovu::app {
struct Services;
}

namespace tovu::clients {

// Every route of the clients module: clients and their statistics, export and
// import, documents, ratings, attraction sources, bonuses, working conditions.
void registerClientRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::clients
