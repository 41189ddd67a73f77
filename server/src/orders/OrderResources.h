#pragma once
#include "resources/ResourceSpec.h"

namespace tovu::orders {

// The declarations of the order resources: fields, filters and ordering as
// the API shows them. Routes add the order rules around them.
resources::ResourceSpec orderSpec();
resources::ResourceSpec orderItemSpec();
resources::ResourceSpec orderServiceSpec();
resources::ResourceSpec orderDiscountSpec();

}  // namespace tovu::orders
