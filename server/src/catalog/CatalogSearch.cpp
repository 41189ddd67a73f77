/*
 * Describes three full-text search indexes, each naming its search table and the source table, id
 * column and columns it covers; units also index car_number.
 */
#include "catalog/CatalogSearch.h"

namespace tovu::catalog {

using Column = resources::SearchIndex::Column;

// Each index is built once, on first use, and every call returns that same object.
const resources::SearchIndex& unitSearch() {
    static const resources::SearchIndex index{
        .ftsTable = "inventories_search",
        .sources = {{"inventories", "id",
                     {Column{"name", "name"}, Column{"unique_id", "unique_id"}, Column{"car_number", "car_number"}}}}};
    return index;
}

const resources::SearchIndex& productSearch() {
    static const resources::SearchIndex index{
        .ftsTable = "inventory_groups_search",
        .sources = {{"inventory_groups", "id", {Column{"name", "name"}, Column{"unique_id", "unique_id"}}}}};
    return index;
}

const resources::SearchIndex& tariffSearch() {
    static const resources::SearchIndex index{.ftsTable = "tariffs_search",
                                              .sources = {{"tariffs", "id", {Column{"name", "name"}}}}};
    return index;
}

}  // namespace tovu::catalog
