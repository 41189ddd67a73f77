#pragma once
#include "http/Request.h"

namespace tovu::orders {

// A line created together with its order's status (the quick "book" or "rent
// out" of a client's vehicle): a new order (REQUEST) moves to RESERVED or IN
// RENT with the line, and a line rented out at once is issued from its start.
// An order already past REQUEST keeps its status: only actions move it on.
void applyRequestedStatus(const http::Request& req, long long orderId, long long lineId, int requested);

// The status a line body asks for, or -1; anything but 0, 1 or 2 is a field error.
int requestedStatusOf(const nlohmann::json& body);

}  // namespace tovu::orders
