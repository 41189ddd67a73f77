#pragma once
#include "resources/ListQuery.h"

namespace tovu::catalog {

// Where the catalogue's searched values are indexed (see the catalogue search
// migration): the searched fields of units, products and tariffs.
const resources::SearchIndex& unitSearch();
const resources::SearchIndex& productSearch();
const resources::SearchIndex& tariffSearch();

}  // namespace tovu::catalog
