/*
 * Implements the SQLite backend. Each connection opens the file with a ten-second busy wait,
 * registers the ulower and decimal_cmp SQL functions, turns on WAL and foreign keys, and caches
 * prepared statements by their exact SQL text. query binds JSON parameters, steps through every
 * row into a DbResult, and resets the statement so it can be reused. Failures map SQLite result
 * codes onto DbError kinds. begin, beginRead and endRead use the autocommit flag to tell whether a
 * read transaction is open.
 */
#include "db/SqliteDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "common/InputChecks.h"
#include "common/Text.h"

namespace tovu::db {
namespace {

// Unicode-aware lower() for search: SQLite's own only folds ASCII.
void ulowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL in gives NULL out; a null text pointer from SQLite is lowered as an empty string.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string lowered = toLowerUtf8(text ? text : "");
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because lowered is destroyed when the function
    // returns.
    sqlite3_result_text(ctx, lowered.c_str(), static_cast<int>(lowered.size()), SQLITE_TRANSIENT);
}

// decimal_cmp(a, b): -1, 0 or 1 in number order for decimals kept as text, exactly at
// any length (a cast to REAL loses cents beyond fifteen digits); NULL when either is no number.
void decimalCmpFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto text = [](sqlite3_value* v) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        // The length comes from sqlite3_value_bytes, so text holding zero bytes is not cut short
        // at the first one.
        return std::string_view(t ? t : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    };
    auto order = compareDecimalText(text(argv[0]), text(argv[1]));
    if (order) sqlite3_result_int(ctx, *order);
    else sqlite3_result_null(ctx);
}

// Opened with SQLITE_OPEN_NOMUTEX, so SQLite does no locking of its own on this handle and it must
// be used by one thread at a time, as a pool lease provides.
class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which must be closed; a null handle means
            // allocation itself failed.
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("cannot open SQLite database " + path + ": " + msg);
        }
        // Waits up to ten seconds for a lock held by another connection before a statement reports
        // busy, the same wait PostgreSQL connections get through lock_timeout.
        sqlite3_busy_timeout(db_, 10000);
        sqlite3_create_function(db_, "ulower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                ulowerFunction, nullptr, nullptr);
        sqlite3_create_function(db_, "decimal_cmp", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                decimalCmpFunction, nullptr, nullptr);
        execScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
                   "PRAGMA temp_store=MEMORY;");
    }
    ~SqliteConnection() override {
        // Every cached statement must be finalized before closing; otherwise sqlite3_close returns
        // SQLITE_BUSY and leaves the handle open.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    Dialect dialect() const override { return Dialect::Sqlite; }

    DbResult query(const std::string& sql, const std::vector<Json>& params) override {
        statementsRun.fetch_add(1, std::memory_order_relaxed);
        sqlite3_stmt* stmt = prepare(sql);
        // The guard resets and unbinds on every exit, including a throw from fail, so the cached
        // statement is ready for its next use and stops holding its read.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() { sqlite3_reset(s); sqlite3_clear_bindings(s); }
        } reset{stmt};
        // JSON parameters bind to placeholders in order; SQLite numbers them from 1.
        for (size_t i = 0; i < params.size(); ++i) bind(stmt, static_cast<int>(i + 1), params[i]);
        DbResult result;
        int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) result.columns.emplace_back(sqlite3_column_name(stmt, c));
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            // Any code other than ROW or DONE throws, such as busy or a constraint clash, and the
            // rows gathered so far are dropped.
            if (rc != SQLITE_ROW) fail(sql);
            std::vector<Json> row;
            row.reserve(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c) row.push_back(value(stmt, c));
            result.rows.push_back(std::move(row));
        }
        // sqlite3_changes reports the rows changed by this connection's latest INSERT, UPDATE or
        // DELETE.
        result.affected = sqlite3_changes(db_);
        return result;
    }

    void execScript(const std::string& sql) override {
        char* err = nullptr;
        if (int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err); rc != SQLITE_OK) {
            std::string msg = err ? err : "unknown error";
            sqlite3_free(err);
            // Extended codes keep the primary code in their low byte, so SQLITE_BUSY_SNAPSHOT
            // masks to SQLITE_BUSY and also counts as Busy.
            int primary = rc & 0xff;
            throw DbError("SQLite: " + msg,
                          primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? DbError::Kind::Busy : DbError::Kind::Other);
        }
    }

    void begin() override {
        // Autocommit is off when beginRead left a deferred transaction open. SQLite cannot nest
        // transactions, so that one is committed first, and later reads in the request see the
        // data as of the write lock.
        if (!sqlite3_get_autocommit(db_)) execScript("COMMIT");  // leave the request's read snapshot
        execScript("BEGIN IMMEDIATE");
    }
    void beginRead() override {
        // Starts a transaction only when none is open, so a repeated call, or one made inside
        // begin's write transaction, does nothing. The deferred BEGIN takes its snapshot at the
        // first read.
        if (sqlite3_get_autocommit(db_)) execScript("BEGIN");
    }
    void endRead() override {
        // Has no effect when no transaction is open, so calling it twice or after a write
        // transaction ended changes nothing.
        if (!sqlite3_get_autocommit(db_)) execScript("COMMIT");
    }
    void commit() override { execScript("COMMIT"); }
    void rollback() override { execScript("ROLLBACK"); }

private:
    sqlite3_stmt* prepare(const std::string& sql) {
        auto it = cache_.find(sql);
        // The cache key is the exact text, so statements that differ only in spacing or inlined
        // values are prepared separately.
        if (it != cache_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        // The PERSISTENT flag tells SQLite that the statement will be used many times, which it is
        // while it stays in the cache.
        if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &stmt, nullptr) != SQLITE_OK)
            fail(sql);
        // Past 500 entries the whole cache is finalized and emptied rather than evicting one
        // entry, so afterwards it holds only the new statement.
        if (cache_.size() > 500) {
            for (auto& [s, st] : cache_) sqlite3_finalize(st);
            cache_.clear();
        }
        cache_.emplace(sql, stmt);
        return stmt;
    }

    void bind(sqlite3_stmt* stmt, int i, const Json& v) {
        // Booleans bind as 0 or 1; arrays and objects bind as their JSON text.
        if (v.is_null()) sqlite3_bind_null(stmt, i);
        else if (v.is_boolean()) sqlite3_bind_int(stmt, i, v.get<bool>() ? 1 : 0);
        else if (v.is_number_integer()) sqlite3_bind_int64(stmt, i, v.get<long long>());
        else if (v.is_number_float()) sqlite3_bind_double(stmt, i, v.get<double>());
        else if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        } else {
            // s is a local that is freed on return, so SQLITE_TRANSIENT, which copies the text, is
            // required here.
            std::string s = v.dump();
            sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }

    static Json value(sqlite3_stmt* stmt, int c) {
        // Follows the storage class of this row's cell, not the column's declared type, so one
        // column can yield an integer in one row and text in another. Blobs come back as raw bytes
        // in a string.
        switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: return nullptr;
            case SQLITE_INTEGER: return static_cast<long long>(sqlite3_column_int64(stmt, c));
            case SQLITE_FLOAT: return sqlite3_column_double(stmt, c);
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
            }
        }
    }

    [[noreturn]] void fail(const std::string& sql) {
        // The extended code tells UNIQUE and PRIMARY KEY clashes, both reported as Unique, apart
        // from FOREIGN KEY; the primary code in the low byte decides Busy.
        int code = sqlite3_extended_errcode(db_);
        int primary = code & 0xff;
        auto kind = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY ? DbError::Kind::Unique
                    : code == SQLITE_CONSTRAINT_FOREIGNKEY                                    ? DbError::Kind::ForeignKey
                    : primary == SQLITE_BUSY || primary == SQLITE_LOCKED                      ? DbError::Kind::Busy
                                                                                              : DbError::Kind::Other;
        // Only the first 200 characters of the statement go into the message.
        throw DbError(std::string("SQLite: ") + sqlite3_errmsg(db_) + " in: " + sql.substr(0, 200), kind);
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path) : path_(std::move(path)) {
    // Creates the folder first so that opening with SQLITE_OPEN_CREATE can make the file; a bare
    // file name has an empty parent and needs no folder.
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

std::unique_ptr<Connection> SqliteDatabase::connect() { return std::make_unique<SqliteConnection>(path_); }

std::string SqliteDatabase::dataFolder() const {
    // absolute resolves a relative path against the current directory at the time of the call:
    // "data/app.db" run from /srv gives /srv/data.
    auto parent = std::filesystem::absolute(path_).parent_path();
    return parent.string();
}

}  // namespace tovu::db
