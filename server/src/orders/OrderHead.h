#pragma once
#include <string>

#include "http/Request.h"

namespace tovu::orders {

// What the line rules need to know of the order a line belongs to.
struct OrderHead {
    long long id = 0;
    int status = 0;
    bool deleted = false;
    std::string rentStart, rentEnd;  // canonical moments, empty when not set

    // The order's lines hold their units (the clash check applies).
    bool booking() const;

    // The caller's order, 404 when it is not one of the tenant's; for update
    // the row is locked until the caller's transaction ends.
    static OrderHead load(const http::Request& req, long long id, bool forUpdate = false);
    // Completed and cancelled orders are read-only unless the caller may change them.
    void requireEditable(const http::Request& req) const;
};

}  // namespace tovu::orders
