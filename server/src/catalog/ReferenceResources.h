#pragma once
#include "resources/ResourceSpec.h"

namespace tovu::catalog {

// The tenant's own catalogue lists: categories (a tree) and unit conditions.
resources::ResourceSpec categorySpec();
resources::ResourceSpec inventoryStateSpec();

}  // namespace tovu::catalog
