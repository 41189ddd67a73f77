#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::clients {

// Believable clients for a demo tenant: people with passports and companies
// with their details, ratings, sources and a few bonus transactions.
class ClientDemo {
public:
    static void seed(db::Connection& conn, long long tenantId);
};

}  // namespace tovu::clients
