#include "db/PgDatabase.h"

#include <libpq-fe.h>

#include <cstring>
#include <list>
#include <unordered_map>

namespace tovu::db {
namespace {

// Prepared statements one connection keeps on the server.
constexpr size_t kPreparedLimit = 256;

// "?" placeholders become $1, $2...; quoted text is left alone.
std::string numberPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    bool quoted = false;
    for (char c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) out += "$" + std::to_string(++n);
        else out += c;
    }
    return out;
}

// "2026-01-02 03:04:05.123456+00" -> "2026-01-02T03:04:05.123Z" (the connection runs in UTC).
std::string canonicalTimestamp(const char* v) {
    std::string s(v);
    if (s.size() < 19) return s;
    std::string out = s.substr(0, 10) + "T" + s.substr(11, 8);
    std::string frac = "000";
    if (s.size() > 19 && s[19] == '.') {
        size_t i = 20;
        std::string digits;
        while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) digits += s[i++];
        digits.resize(3, '0');
        frac = digits.substr(0, 3);
    }
    return out + "." + frac + "Z";
}

// Lock waits that ran out, deadlocks, serialisation failures, cancelled
// statements, no free connection slot and lost connections all pass.
bool busyState(const char* state) {
    static const char* const kBusy[] = {"40001", "40P01", "55P03", "57014", "53300", "57P01", "57P03"};
    if (std::strncmp(state, "08", 2) == 0) return true;
    for (const char* s : kBusy)
        if (std::strcmp(state, s) == 0) return true;
    return false;
}

DbError::Kind errorKind(const char* state) {
    if (!state) return DbError::Kind::Other;
    if (std::strcmp(state, "23505") == 0) return DbError::Kind::Unique;
    if (std::strcmp(state, "23503") == 0) return DbError::Kind::ForeignKey;
    return busyState(state) ? DbError::Kind::Busy : DbError::Kind::Other;
}

class PgConnection : public Connection {
public:
    explicit PgConnection(const std::string& url) {
        conn_ = PQconnectdb(url.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string msg = PQerrorMessage(conn_);
            PQfinish(conn_);
            // Down, restarting or out of connection slots: worth trying again shortly.
            throw DbError("cannot connect to PostgreSQL: " + msg, DbError::Kind::Busy);
        }
        // A row lock held by another request is waited for as long as SQLite waits
        // for its write lock; then the request is answered as busy instead of hanging.
        // Statements are planned once for every tenant: a plan made for one tenant's
        // value picks the primary key's order for a large tenant whose rows lie at one
        // end of the table and walks every other tenant's rows (100 ms for page 1 of
        // 100,000 clients); the generic plan goes through the tenant's index.
        execScript("SET TIME ZONE 'UTC'; SET client_min_messages TO warning; SET lock_timeout = '10s'; "
                   "SET plan_cache_mode = force_generic_plan;");
    }
    ~PgConnection() override { PQfinish(conn_); }

    Dialect dialect() const override { return Dialect::Postgres; }

    DbResult query(const std::string& sql, const std::vector<Json>& params) override {
        statementsRun.fetch_add(1, std::memory_order_relaxed);
        const std::string& name = prepare(sql, params.size());
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            const Json& v = params[i];
            if (v.is_null()) { values[i] = nullptr; continue; }
            if (v.is_boolean()) texts[i] = v.get<bool>() ? "true" : "false";
            else if (v.is_string()) texts[i] = v.get<std::string>();
            else texts[i] = v.dump();
            values[i] = texts[i].c_str();
        }
        PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                       nullptr, nullptr, 0);
        return collect(res, sql);
    }

    void execScript(const std::string& sql) override {
        PGresult* res = PQexec(conn_, sql.c_str());
        collect(res, sql);
    }

    void begin() override { execScript("BEGIN"); }
    void commit() override { execScript("COMMIT"); }
    void rollback() override { execScript("ROLLBACK"); }

private:
    // Statements stay prepared on the server while they are among the most
    // recently used; texts built per request (lists of ids of every length)
    // would otherwise pile up in the server's memory for the connection's life.
    const std::string& prepare(const std::string& sql, size_t nparams) {
        auto it = names_.find(sql);
        if (it != names_.end()) {
            recent_.splice(recent_.begin(), recent_, it->second.use);
            return it->second.name;
        }
        std::string name = "s" + std::to_string(++counter_);
        PGresult* res = PQprepare(conn_, name.c_str(), numberPlaceholders(sql).c_str(), static_cast<int>(nparams),
                                  nullptr);
        collect(res, sql);
        evictBeyond(kPreparedLimit - 1);
        recent_.push_front(sql);
        return names_.emplace(sql, Prepared{name, recent_.begin()}).first->second.name;
    }

    void evictBeyond(size_t keep) {
        // Inside a failed transaction nothing runs until it ends; evict later.
        while (names_.size() > keep && PQtransactionStatus(conn_) != PQTRANS_INERROR) {
            auto victim = names_.find(recent_.back());
            PQclear(PQexec(conn_, ("DEALLOCATE " + victim->second.name).c_str()));
            names_.erase(victim);
            recent_.pop_back();
        }
    }

    DbResult collect(PGresult* res, const std::string& sql) {
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        auto status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            auto kind = errorKind(state);
            std::string msg = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
            if (PQstatus(conn_) == CONNECTION_BAD) {  // server restarted: reconnect for the next request
                kind = DbError::Kind::Busy;
                PQreset(conn_);
                names_.clear();
                recent_.clear();
            }
            throw DbError("PostgreSQL: " + msg + " in: " + sql.substr(0, 200), kind);
        }
        DbResult result;
        int nf = PQnfields(res), nt = PQntuples(res);
        std::vector<Oid> types(static_cast<size_t>(nf));
        for (int c = 0; c < nf; ++c) {
            result.columns.emplace_back(PQfname(res, c));
            types[static_cast<size_t>(c)] = PQftype(res, c);
        }
        result.rows.reserve(static_cast<size_t>(nt));
        for (int r = 0; r < nt; ++r) {
            std::vector<Json> row;
            row.reserve(static_cast<size_t>(nf));
            for (int c = 0; c < nf; ++c) {
                if (PQgetisnull(res, r, c)) { row.emplace_back(nullptr); continue; }
                const char* v = PQgetvalue(res, r, c);
                switch (types[static_cast<size_t>(c)]) {
                    case 16: row.emplace_back(v[0] == 't'); break;
                    case 20: case 21: case 23: case 26: row.emplace_back(std::strtoll(v, nullptr, 10)); break;
                    case 700: case 701: row.emplace_back(std::strtod(v, nullptr)); break;
                    case 1114: case 1184: row.emplace_back(canonicalTimestamp(v)); break;
                    default: row.emplace_back(std::string(v, static_cast<size_t>(PQgetlength(res, r, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
        const char* affected = PQcmdTuples(res);
        result.affected = affected && *affected ? std::strtoll(affected, nullptr, 10) : nt;
        return result;
    }

    struct Prepared {
        std::string name;
        std::list<std::string>::iterator use;  // its place in recent_
    };

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, Prepared> names_;
    std::list<std::string> recent_;  // statement texts, most recently used first
    long counter_ = 0;
};

}  // namespace

PgDatabase::PgDatabase(std::string url) : url_(std::move(url)) {}

std::unique_ptr<Connection> PgDatabase::connect() { return std::make_unique<PgConnection>(url_); }

}  // namespace tovu::db
