#pragma once
#include <memory>
#include <string>

#include "db/Connection.h"

namespace tovu::db {

// A database reachable by URL: "sqlite:PATH" or "postgresql://...".
class Database {
public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    virtual std::unique_ptr<Connection> connect() = 0;
    // Where the database keeps its files, for siblings such as uploaded media
    // (empty for a server database).
    virtual std::string dataFolder() const { return {}; }

    static std::unique_ptr<Database> open(const std::string& url);
};

}  // namespace tovu::db
