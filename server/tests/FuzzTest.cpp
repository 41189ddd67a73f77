// The service under hostile input, route by route. The routes come from the service's own
// route table, so a new route is fuzzed without anyone listing it here. Every request must be
// answered, without a 5xx; a user without rights and a user of another company must change
// nothing of the company they target (its rows are compared before and after).
// Deterministic: a fixed seed picks the values.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>

#include "app/App.h"
#include "db/Connection.h"
#include "http/Router.h"
#include "support/RawHttp.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Faults other changes are mending. Each entry is "<finding kind> <METHOD> <pattern>"; remove
// it when the mend lands (the suite then proves it).
const std::set<std::string> kKnownFaults = {
};

// One reported failure. The key is also what note() deduplicates on and what kKnownFaults is
// matched against, so its text must keep exactly the form listed there.
struct Finding {
    std::string key;     // "<kind> <METHOD> <pattern>"
    std::string detail;  // what was sent and what came back
};

// Percent-encodes every byte outside letters, digits and "-_.~", one byte at a time, so any record
// value can sit in a path segment. For example "a b/é" becomes "a%20b%2F%C3%A9", because é is the
// two UTF-8 bytes C3 A9.
std::string percent(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        // The high nibble (c >> 4) and the low nibble (c & 15) index the hex table. For example a
        // space, 0x20, gives "%20".
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

// Splits a route pattern at '/' and drops empty pieces, so leading, trailing and doubled slashes
// disappear. For example "/v1/crm/{id}/" gives "v1", "crm", "{id}".
std::vector<std::string> segmentsOf(const std::string& pattern) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < pattern.size()) {
        size_t slash = pattern.find('/', start);
        if (slash == std::string::npos) slash = pattern.size();
        if (slash > start) out.push_back(pattern.substr(start, slash - start));
        // When no slash was found, slash is the size, so start moves past the end and the loop
        // stops.
        start = slash + 1;
    }
    return out;
}

// Looks only at the first character. pathOf then strips the first and last characters to get the
// name, which assumes a closing brace.
bool isParam(const std::string& segment) { return !segment.empty() && segment.front() == '{'; }

// The rows of one company: every table with a tenant_id, the company itself and its
// members' accounts (but the acting user's own, which they may edit).
class Snapshot {
public:
    // Returns one JSON text per table, keyed by table name. Two snapshots can then be compared by
    // plain string equality in changedTables.
    static std::map<std::string, std::string> take(long long tenant, long long actor) {
        auto conn = TestService::instance().connect();
        const bool pg = TestService::instance().postgres();
        auto tables = conn->query(pg ? "SELECT table_name FROM information_schema.columns WHERE column_name = 'tenant_id' "
                                       "AND table_schema = current_schema() ORDER BY 1"
                                     : "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                       "WHERE m.type = 'table' AND p.name = 'tenant_id' ORDER BY 1");
        std::map<std::string, std::string> out;
        for (const auto& row : tables.rows) {
            std::string table = row[0].get<std::string>();
            // Skipped so that rows the requests themselves leave in these tables are not reported
            // as changes to the company.
            if (kVolatile.count(table)) continue;
            // ORDER BY 1 sorts by the first column, so the same rows give the same text in both
            // snapshots.
            out[table] = rows(*conn, "SELECT * FROM " + table + " WHERE tenant_id = ? ORDER BY 1", {tenant});
        }
        // The company row is keyed by its own id, not by a tenant_id column.
        out["tenants"] = rows(*conn, "SELECT * FROM tenants WHERE id = ?", {tenant});
        // Members are found through memberships, and only the listed columns are compared.
        // Excluding the actor's id lets a user edit their own account without that counting as a
        // change.
        out["users"] = rows(*conn,
                            "SELECT id, email, phone, password_hash, first_name, last_name, is_support, is_active "
                            "FROM users WHERE id IN (SELECT user_id FROM memberships WHERE tenant_id = ?) AND id <> ? "
                            "ORDER BY id",
                            {tenant, actor});
        return out;
    }

    // Tables that record what happens rather than what the company owns.
    static inline const std::set<std::string> kVolatile = {"outbox", "refresh_tokens", "one_time_codes"};

private:
    static std::string rows(tovu::db::Connection& conn, const std::string& sql, const std::vector<json>& params) {
        auto r = conn.query(sql, params);
        json all = json::array();
        for (const auto& row : r.rows) all.push_back(row);
        // The replace handler turns invalid UTF-8, which the fuzzing may store, into replacement
        // characters instead of throwing while dumping.
        return all.dump(-1, ' ', false, json::error_handler_t::replace);
    }
};

// Joins with ", " the name of each table in after whose text differs from before or is missing
// from before. For example before {a:"[]", b:"[1]"} and after {a:"[]", b:"[2]", c:"[]"} give "b,
// c".
std::string changedTables(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [table, text] : after) {
        auto it = before.find(table);
        if (it == before.end() || it->second != text) out += (out.empty() ? "" : ", ") + table;
    }
    return out;
}

// Holds the routes to fuzz, a cache of one sample record per path, a fixed-seed generator and the
// tallies of requests and statuses. Findings arrive through note(), one per distinct key.
class Fuzz {
public:
    // A fixed seed makes pick() return the same sequence on every run, provided the routes and
    // records are the same.
    Fuzz() : port_(TestService::instance().port()), rng_(20261216) {
        for (const auto* r : TestService::instance().app().router().routes()) {
            // rfind(prefix, 0) == 0 is a starts-with test. WebSocket routes and routes under
            // /test/ are left out.
            if (r->webSocket || r->pattern.rfind("/test/", 0) == 0) continue;
            routes_.push_back(r);
        }
        // Sign-in routes last: some of them end the session they are sent with.
        std::stable_sort(routes_.begin(), routes_.end(), [](const auto* a, const auto* b) {
            // false sorts before true, so routes outside /v1/auth/ come first, then by pattern and
            // method. stable_sort keeps ties in table order.
            auto key = [](const tovu::http::Route* r) {
                return std::make_tuple(r->pattern.rfind("/v1/auth/", 0) == 0, r->pattern, r->method);
            };
            return key(a) < key(b);
        });
    }

    // Public so the test can fail on each entry at the end.
    std::vector<Finding> findings;

    // The path of a route with its parameters filled from the owner's own records.
    // `ownId`, when given, fills the first parameter instead.
    std::string pathOf(const Session& owner, const tovu::http::Route& route, long long ownId = 0) {
        // Every segment is followed by "/", so the built path always ends with a slash.
        std::string path = "/";
        bool first = true;
        for (const auto& segment : segmentsOf(route.pattern)) {
            // ownId 0 means it was not given. Only the first parameter takes it; later ones are
            // looked up as usual.
            if (isParam(segment) && first && ownId) path += std::to_string(ownId);
            else path += isParam(segment) ? percent(valueFor(owner, path, segment.substr(1, segment.size() - 2))) : segment;
            // Stays true until the first parameter has been passed.
            first = first && !isParam(segment);
            path += "/";
        }
        return path;
    }

    // A body that would change a record, made from the owner's view of it.
    json changeBody(const Session& owner, const std::string& path) {
        json rec = recordAt(owner, path);
        json body = json::object();
        for (const auto& [key, value] : rec.items()) {
            // id and created_at are left out so the body does not try to rename the record or
            // rewrite its creation time.
            if (key == "id" || key == "created_at") continue;
            if (value.is_string()) {
                const auto& s = value.get_ref<const std::string&>();
                // An empty string becomes "fuzz". A string shaped like a date ("2024-05-01": at
                // least 10 characters, '-' at positions 4 and 7) is kept. Any other string gets
                // "x" appended, so "abc" becomes "abcx". Numbers go up by one, booleans flip,
                // arrays and objects are copied and nulls are dropped.
                body[key] = s.empty() ? "fuzz" : s.size() >= 10 && s[4] == '-' && s[7] == '-' ? s : s + "x";
            } else if (value.is_number_integer()) body[key] = value.get<long long>() + 1;
            else if (value.is_number()) body[key] = value.get<double>() + 1;
            else if (value.is_boolean()) body[key] = !value.get<bool>();
            else if (!value.is_null()) body[key] = value;
        }
        return body;
    }

    Reply send(const std::string& method, const std::string& target, const std::string& body, const Session& who,
               long long tenant) {
        ++requests_;
        // The token and the company are passed separately, so one user's token can be sent under
        // another company's tenant.
        auto r = sendRequest(port_, method, target, body, who.access, tenant);
        // This tally is printed in the summary at the end.
        ++statuses_[r.status];
        return r;
    }

    void check(const Reply& r, const tovu::http::Route& route, const std::string& what) {
        // A status of 0 counts as a failure just like any 5xx. The request and the reply are each
        // cut to 300 characters.
        if (r.status == 0 || r.status >= 500)
            note("status " + route.method + " " + route.pattern,
                 what.substr(0, 300) + " -> " + std::to_string(r.status) + " " + r.body.substr(0, 300));
    }

    void note(const std::string& key, const std::string& detail) {
        // insert() returns false for a key already seen, so only the first detail of each key is
        // kept.
        if (seen_.insert(key).second) findings.push_back({key, detail});
    }

    template <class T>
    const T& pick(const std::vector<T>& list) {
        // The list must not be empty: for an empty list, size() - 1 wraps around and the index is
        // out of range.
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng_)];
    }

    size_t requests() const { return requests_; }
    const std::vector<const tovu::http::Route*>& routes() const { return routes_; }

private:
    // Each path is fetched once and cached, even when nothing usable came back. A path without a
    // query gets page=1&pageSize=5.
    json recordAt(const Session& owner, const std::string& path) {
        auto it = records_.find(path);
        if (it != records_.end()) return it->second;
        json rec = json::object();
        auto r = owner.get(path + (path.find('?') == std::string::npos ? "?page=1&pageSize=5" : ""));
        if (r.status == 200) {
            json j = r.json();
            // A paged reply is reduced to its results array, an array to its first element (or {}
            // when empty), and anything that is not an object, or a non-200 reply, gives {}.
            if (j.is_object() && j.contains("results") && j["results"].is_array()) j = j["results"];
            if (j.is_array()) j = j.empty() ? json::object() : j[0];
            if (j.is_object()) rec = j;
        }
        return records_[path] = rec;
    }

    // Tries the parameter's own name first, then id, key and name. The first integer or non-empty
    // string found wins, otherwise the value is "1". For example {client_id}, on a record without
    // client_id but with id 7, gives "7".
    std::string valueFor(const Session& owner, const std::string& prefix, const std::string& name) {
        json rec = recordAt(owner, prefix);
        for (const char* key : {name.c_str(), "id", "key", "name"}) {
            if (!rec.contains(key)) continue;
            const auto& v = rec[key];
            if (v.is_number_integer()) return std::to_string(v.get<long long>());
            if (v.is_string() && !v.get<std::string>().empty()) return v.get<std::string>();
        }
        return "1";
    }

    unsigned short port_;
    std::mt19937 rng_;
    std::vector<const tovu::http::Route*> routes_;
    // Keyed by the path as built, including any query.
    std::map<std::string, json> records_;
    std::set<std::string> seen_;
    size_t requests_ = 0;

public:
    // Public so the test can print the status counts.
    std::map<int, size_t> statuses_;
};

long long noRightsRole(const Session& owner) {
    // A group with an empty permission list. Anything other than 201 aborts the test with the
    // reply body.
    auto r = owner.post("/v1/crm/permissions/groups/", {{"name", "Без прав"}, {"permissions", json::array()}});
    if (r.status != 201) throw std::runtime_error("cannot create a role: " + r.body);
    return r.json()["id"];
}

Session staffWithoutRights(const Session& owner) {
    // The tenant id makes the address unique per company, so two runs against different demo
    // companies do not collide.
    std::string email = "norights." + std::to_string(owner.tenantId) + "@example.com";
    auto r = owner.post("/v1/crm/users/", {{"email", email}, {"password", "password-123"}, {"first_name", "Без прав"},
                                           {"group", noRightsRole(owner)}});
    if (r.status != 201) throw std::runtime_error("cannot create staff: " + r.body);
    auto s = Session::login(email, "password-123");
    // The session is pinned to the owner's company, the one whose rows are compared.
    s.tenantId = owner.tenantId;
    return s;
}

// Only these methods are followed by a snapshot in step 1 and fuzzed with bodies in step 2.
bool writes(const std::string& method) { return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE"; }

// Values no field expects: too long, wrongly typed, out of range, not UTF-8, too deep.
std::vector<std::string> oddJsonValues() {
    // 100 nested empty arrays.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "[";
    for (int i = 0; i < 100; ++i) deep += "]";
    // A JSON array of the 5000 integers 0 to 4999.
    std::string manyIds = "[";
    for (int i = 0; i < 5000; ++i) manyIds += (i ? "," : "") + std::to_string(i);
    manyIds += "]";
    // Each entry is raw JSON text that withAllKeys inserts verbatim. "9223372036854775808" and
    // "-9223372036854775809" are one past each end of the signed 64-bit range. "1e400" is beyond
    // the range of a double. "\xff\xfe" puts bytes that are not valid UTF-8 inside a string.
    return {"\"" + std::string(30000, '9') + "\"",
            "\"1." + std::string(30000, '5') + "\"",
            "\"" + std::string(70000, 'x') + "\"",
            "\"\"", "null", "[]", "{}", "-1", "9223372036854775808", "-9223372036854775809", "1e400", "0.1",
            "\"0001-01-01\"", "\"9999-12-31T23:59:59Z\"", "\"2026-02-30\"", "\"abc\"", "\"\\u0000\"",
            "\"\xff\xfe\"", "{\"a\":[{\"b\":null}]}", deep, manyIds, "[\"x\",null,{}]"};
}

// Query values that no filter expects.
std::vector<std::string> oddQueryValues() {
    // These are already in URL-encoded form and go verbatim after "=". The long number is all
    // digits, so percent() leaves it as it is.
    return {percent(std::string(30000, '9')), "-1", "1e400", "0001-01-01", "9999-12-31T23:59:59Z", "2026-02-30",
            "%FF", "%00", "a,b,,", "%27%3B--", "true", "null", "%5B1%5D", "0x10", "nan"};
}

// The body is built by hand, not through json, so invalid values reach the server unchanged.
// nlohmann objects iterate in key order, so keys {price, name} with value "-1" give
// {"name":-1,"price":-1}, and no keys give "{}".
std::string withAllKeys(const json& keys, const std::string& value) {
    std::string body = "{";
    bool first = true;
    for (const auto& [key, ignored] : keys.items()) {
        body += (first ? "\"" : ",\"") + key + "\":" + value;
        first = false;
    }
    return body + "}";
}

}  // namespace

TEST(Fuzz, EveryRouteSurvivesHostileInputAndUnrightedUsersChangeNothing) {
    // Only used for the duration printed at the end.
    auto started = std::chrono::steady_clock::now();
    Fuzz fuzz;
    auto owner = Session::demo();
    auto stranger = Session::demo();
    // stranger is used as another company's owner, and nobody as staff of the owner's company.
    auto nobody = staffWithoutRights(owner);

    // 1. The same change, asked for by a user without rights and by another company's owner
    //    (under their own company and under the target's).
    struct Actor {
        const Session* who;
        // The company sent with each request, which is not always the actor's own.
        long long tenant;
        std::string name;
    };
    // Paths always point at the owner's records. The third actor claims the owner's company with a
    // token that belongs to another company.
    const std::vector<Actor> actors = {{&nobody, owner.tenantId, "no-rights"},
                                       {&stranger, stranger.tenantId, "other-tenant"},
                                       {&stranger, owner.tenantId, "other-tenant-header"}};
    for (const auto& actor : actors) {
        // Taken once per actor and advanced only when a change is reported.
        auto before = Snapshot::take(owner.tenantId, actor.who->userId);
        for (const auto* route : fuzz.routes()) {
            std::vector<std::string> paths = {fuzz.pathOf(owner, *route)};
            // A user's own record too: what one may do to oneself differs.
            if (route->pattern.find("/users/{") != std::string::npos)
                paths.push_back(fuzz.pathOf(owner, *route, actor.who->userId));
            for (const auto& path : paths) {
                std::vector<std::string> bodies = {"", "{}"};
                // The body is built from the record at paths[0], even when the own-user path is
                // the one being sent. DELETE gets only "" and "{}".
                if (route->method != "DELETE") bodies.push_back(fuzz.changeBody(owner, paths[0]).dump());
                for (const auto& body : bodies) {
                    auto r = fuzz.send(route->method, path, body, *actor.who, actor.tenant);
                    fuzz.check(r, *route, actor.name + " " + path + " " + body);
                }
            }
            // Only writes are followed by a snapshot. Reads are assumed to change nothing.
            if (!writes(route->method)) continue;
            auto after = Snapshot::take(owner.tenantId, actor.who->userId);
            // Comparing after each route attributes a change to that route. Moving before forward
            // stops the same change from being reported again for every later route.
            if (auto changed = changedTables(before, after); !changed.empty()) {
                fuzz.note("change " + route->method + " " + route->pattern, actor.name + " changed " + changed);
                before = std::move(after);
            }
        }
    }

    // 2. Hostile values in every field of every write, from the owner (who may write, so the
    //    checks behind the rights are reached). Nothing is deleted.
    const auto values = oddJsonValues();
    for (const auto* route : fuzz.routes()) {
        // Deletes are skipped so the records later routes fill their paths from still exist.
        if (!writes(route->method) || route->method == "DELETE") continue;
        std::string path = fuzz.pathOf(owner, *route);
        // Only the key names matter here: each one gets the same hostile value.
        json keys = fuzz.changeBody(owner, path);
        // These fields are added as keys even when the sample record lacks them.
        for (const char* common : {"name", "price", "amount", "start_at", "end_at", "ids", "email", "comment"})
            if (!keys.contains(common)) keys[common] = nullptr;
        for (const auto& value : values) {
            std::string body = withAllKeys(keys, value);
            fuzz.check(fuzz.send(route->method, path, body, owner, owner.tenantId), *route, path + " " + body);
        }
        // A JSON text cut off in the middle, then a valid JSON body whose top level is an array.
        fuzz.check(fuzz.send(route->method, path, "{\"a\":", owner, owner.tenantId), *route, path + " cut body");
        fuzz.check(fuzz.send(route->method, path, "[1,2]", owner, owner.tenantId), *route, path + " array body");
    }

    // 3. Odd filters, orderings, pages and long searches on every list, from the owner and from
    //    the user without rights.
    const auto odd = oddQueryValues();
    std::string words;
    // In a query, '+' stands for a space, so this is a search of 1000 words.
    for (int i = 0; i < 1000; ++i) words += "w" + std::to_string(i) + "+";
    // The empty suffix makes a plain equality filter.
    const std::vector<std::string> lookups = {"", "__gt", "__lte", "__in", "__date", "__date__gte", "__icontains",
                                              "__isnull", "__exact", "__nope"};
    for (const auto* route : fuzz.routes()) {
        if (route->method != "GET") continue;
        std::string path = fuzz.pathOf(owner, *route);
        json fields = fuzz.changeBody(owner, path);
        // changeBody drops id and created_at, so they are added back as fields to filter and order
        // by.
        fields["id"] = 1;
        fields["created_at"] = 1;
        std::vector<std::string> queries = {"search=" + words, "search=%FF", "ordering=-id,x", "ordering=%00",
                                            "page=0", "page=99999999999", "pageSize=-5", "pageSize=100000000000",
                                            "start_at=0001-01-01&end_at=9999-12-31", "date=9999-12-31",
                                            "rental_point=-1", "status__in=" + percent(std::string(3000, ','))};
        // The fixed queries go first as the user without rights.
        for (const auto& query : queries) {
            std::string target = path + "?" + query;
            fuzz.check(fuzz.send("GET", target, "", nobody, owner.tenantId), *route, "no-rights " + target);
        }
        for (const auto& [key, ignored] : fields.items()) {
            queries.push_back("ordering=" + key);
            // Two picks per query, key suffix then value, all drawn from the seeded generator, so
            // the queries repeat from run to run.
            for (int i = 0; i < 3; ++i) queries.push_back(key + fuzz.pick(lookups) + "=" + fuzz.pick(odd));
        }
        // The owner sends the fixed queries and the per-field ones.
        for (const auto& query : queries) {
            std::string target = path + "?" + query;
            fuzz.check(fuzz.send("GET", target, "", owner, owner.tenantId), *route, target);
        }
    }

    // The service is still there, and the known faults are reported as such.
    EXPECT_EQ(owner.get("/v1/auth/profile/").status, 200);
    std::vector<std::string> unexpected;
    for (const auto& f : fuzz.findings) {
        // A known fault is counted in the summary but does not fail the test.
        if (kKnownFaults.count(f.key)) continue;
        unexpected.push_back(f.key);
        ADD_FAILURE() << f.key << "\n    " << f.detail;
    }
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::string statuses;
    // Gives text such as " 200:512 403:80", one entry per status seen.
    for (const auto& [status, count] : fuzz.statuses_) statuses += " " + std::to_string(status) + ":" + std::to_string(count);
    std::printf("fuzz: %zu routes, %zu requests in %llds, %zu findings (%zu known); statuses%s\n",
                fuzz.routes().size(), fuzz.requests(), static_cast<long long>(seconds), fuzz.findings.size(),
                fuzz.findings.size() - unexpected.size(), statuses.c_str());
}
