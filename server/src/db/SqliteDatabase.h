#pragma once
#include "db/Database.h"

namespace tovu::db {

// SQLite file database in WAL mode: one connection per worker, readers never
// wait for the writer.
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(std::string path);
    Dialect dialect() const override { return Dialect::Sqlite; }
    std::unique_ptr<Connection> connect() override;
    std::string dataFolder() const override;

private:
    std::string path_;
};

}  // namespace tovu::db
