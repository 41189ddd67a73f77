#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::catalog {

// The demo tenant's sets (built from the demo products, each with a day and a
// week tariff) and services (one-time, hourly and daily).
class SetDemo {
public:
    static void seed(db::Connection& conn, long long tenantId);
};

}  // namespace tovu::catalog
