/*
 * Chooses the backend from the URL's scheme: sqlite: with an optional // before the path, or
 * either PostgreSQL scheme handed whole to the driver.
 */
#include "db/Database.h"

#include "common/Text.h"
#include "db/PgDatabase.h"
#include "db/SqliteDatabase.h"

namespace tovu::db {

std::unique_ptr<Database> Database::open(const std::string& url) {
    if (startsWith(url, "sqlite:")) {
        std::string path = url.substr(7);
        if (startsWith(path, "//")) path = path.substr(2);
        if (path.empty()) throw std::invalid_argument("sqlite: URL without a path");
        return std::make_unique<SqliteDatabase>(path);
    }
    if (startsWith(url, "postgresql://") || startsWith(url, "postgres://")) return std::make_unique<PgDatabase>(url);
    throw std::invalid_argument("unsupported database URL (use sqlite:PATH or postgresql://...): " + url);
}

}  // namespace tovu::db
