#pragma once
#include "db/Database.h"

namespace tovu::db {

// PostgreSQL server database (libpq); each connection keeps its prepared statements.
class PgDatabase : public Database {
public:
    explicit PgDatabase(std::string url);
    Dialect dialect() const override { return Dialect::Postgres; }
    std::unique_ptr<Connection> connect() override;

private:
    std::string url_;
};

}  // namespace tovu::db
