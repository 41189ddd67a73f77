#pragma once
#include "http/Router.h"

namespace tovu::orders {

// What the editor asks before it adds lines: units of a product free in a
// period with their tariffs (`groups/`), set members likewise (`sets/`), the
// products and sets on an order, and new tariffs of lines for another time
// period (`period/`). Nothing is saved.
void registerOrderProposals(http::Router& router);

}  // namespace tovu::orders
