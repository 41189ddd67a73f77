#pragma once
#include <string>
#include <vector>

#include "db/Connection.h"

namespace tovu::db {

struct Migration {
    int version;
    std::string name;
    std::string sql;  // with dialect tokens such as {{PK}}, see Migrator.cpp
};

// The numbered schema files compiled into the binary (server/migrations).
const std::vector<Migration>& embeddedMigrations();

// Brings the schema up to date; each migration runs once, in its own transaction.
class Migrator {
public:
    explicit Migrator(Connection& c) : conn_(c) {}
    // Returns how many migrations were applied.
    int apply(const std::vector<Migration>& migrations);
    static std::string translate(const std::string& sql, Dialect d);

private:
    Connection& conn_;
};

}  // namespace tovu::db
