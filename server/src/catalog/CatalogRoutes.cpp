/*
 * Mounts the catalogue's endpoints on the router: categories straight through the shared engine,
 * the other resources through their own mount functions, and the saved filter routes last.
 */
#include "catalog/CatalogRoutes.h"

#include "app/Services.h"
#include "catalog/Availability.h"
#include "catalog/DisableRequests.h"
#include "catalog/GroupResource.h"
#include "catalog/InventoryResource.h"
#include "catalog/ReferenceResources.h"
#include "catalog/ServiceResource.h"
#include "catalog/SetResource.h"
#include "catalog/SubleasePeriods.h"
#include "catalog/TariffResource.h"
#include "catalog/UnitInsurance.h"
#include "filters/FilterRoutes.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"

namespace tovu::catalog {

void registerCatalogRoutes(http::Router& router, const app::Services& s) {
    // Built once, on the first call, and kept for the program's life, so what the engine is given
    // outlives this call.
    static const resources::ResourceDecl categories = categoryDecl();
    s.engine.mount(router, "v1/crm/categories", categories);
    GroupResource::mount(router, s.engine);
    InventoryResource::mount(router, s.engine);
    Availability::mount(router, s.engine);
    TariffResource::mount(router, s.engine);
    SetResource::mount(router, s.engine);
    ServiceResource::mount(router, s.engine);
    DisableRequests::mount(router, s.engine);
    UnitInsurance::mount(router, s.engine);
    SubleasePeriods::mount(router, s.engine);
    filters::registerFilterRoutes(router);
}

}  // namespace tovu::catalog
