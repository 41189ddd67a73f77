#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::catalog {

// The demo company's catalogue: cameras, lenses, lighting and a few cars with
// their units and tariffs, and bookings over the last and the next weeks so
// that the schedule is alive from the first look.
class CatalogDemo {
public:
    // Runs inside the caller's transaction.
    static void seed(db::Connection& conn, long long tenantId, long long ownerId);
};

}  // namespace tovu::catalog
