#pragma once
#include "resources/ResourceDecl.h"

namespace tovu::orders {

// The declarations of the order resources: fields, filters and ordering as
// the API shows them. Routes add the order rules around them.
resources::ResourceDecl orderDecl();
resources::ResourceDecl orderItemDecl();
resources::ResourceDecl orderServiceDecl();
resources::ResourceDecl orderDiscountDecl();

}  // namespace tovu::orders
