#pragma once
#include "http/Router.h"
#include "resources/ResourceEngine.h"

namespace tovu::catalog {

// A vehicle's insurance policy (`v1/crm/inventories/<id>/insurance/`): one per
// unit; GET (404 without one), PUT creates or replaces, PATCH, DELETE.
class UnitInsurance {
public:
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
};

}  // namespace tovu::catalog
