#pragma once
#include "resources/ResourceDecl.h"

namespace tovu::catalog {

// The tenant's own catalogue lists: categories (a tree) and unit conditions.
resources::ResourceDecl categoryDecl();
resources::ResourceDecl inventoryStateDecl();

}  // namespace tovu::catalog
