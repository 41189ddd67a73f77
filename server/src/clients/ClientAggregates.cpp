/*
 * Recomputes a client's order figures from the orders table, writes them onto the client row, then
 * lets ClientRatings assign ratings. The orders columns are read first, and any column the table
 * lacks is selected as NULL, so the same query works as columns appear. Without client_id or
 * tenant_id nothing is counted. Money is summed in integer cents and written back as two-decimal
 * text. refreshTenant stores every client first, then calls ClientRatings once with client 0.
 */
#include "clients/ClientAggregates.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>

#include "clients/ClientRatings.h"
#include "common/Time.h"
#include "db/Connection.h"

namespace tovu::clients {

namespace {

// Order status codes as compared against orders.status.
enum OrderStatus { kRequest = 0, kReserved = 1, kInRent = 2, kCanceled = 3, kCompleted = 4, kDebtor = 5, kExceed = 6 };

// Columns of the orders table; empty while there is none. Read on every call
// because the orders schema is owned elsewhere and grows by its own migrations.
std::set<std::string> orderColumns(db::Connection& conn) {
    auto rows = conn.dialect() == db::Dialect::Sqlite
                    ? conn.query("SELECT name FROM pragma_table_info('orders')")
                    : conn.query("SELECT column_name FROM information_schema.columns "
                                 "WHERE table_schema = current_schema() AND table_name = 'orders'");
    std::set<std::string> out;
    for (auto& r : rows.rows) out.insert(db::asText(r[0]));
    return out;
}

// Converts a money value to whole cents with rounding, so 19.99 gives 1999 and null gives 0.
long long cents(const db::Json& v) {
    if (v.is_null()) return 0;
    if (v.is_number()) return std::llround(v.get<double>() * 100);
    return std::llround(std::strtod(db::asText(v).c_str(), nullptr) * 100);
}

std::string money(long long c) {
    char buf[48];
    // The sign is printed outside the digits, so -1205 becomes "-12.05".
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", c < 0 ? "-" : "", std::llabs(c) / 100, std::llabs(c) % 100);
    return buf;
}

// Seconds since the epoch of a stored moment ("YYYY-MM-DDTHH:MM:SS...Z"); 0 when empty.
long long epoch(const db::Json& v) {
    if (v.is_null()) return 0;
    std::string s = db::asText(v);
    std::tm tm{};
    // The character between date and time is skipped whatever it is. Only the date must parse;
    // missing time fields stay 0, and timegm reads the fields as UTC.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%*c%2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec) < 3)
        return 0;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<long long>(timegm(&tm));
}

struct Figures {
    long long count = 0, amount = 0, paid = 0, debt = 0, overdue = 0, completedCount = 0, completedAmount = 0,
              totalTime = 0;
    std::string lastRent;
};

Figures compute(db::Connection& conn, long long tenantId, long long clientId) {
    Figures f;
    const auto cols = orderColumns(conn);
    // Without the columns that tie orders to a tenant and client, every figure stays zero.
    if (!cols.count("client_id") || !cols.count("tenant_id")) return f;
    auto col = [&](const char* name) { return cols.count(name) ? std::string(name) : "NULL AS " + std::string(name); };
    std::string sql = "SELECT " + col("status") + ", " + col("price_discount") + ", " + col("paid_amount") + ", " +
                      col("debt") + ", " + col("rent_start") + ", " + col("rent_end") + ", " + col("rent_fact_start") +
                      ", " + col("rent_fact_end") + ", " + col("created_at") +
                      " FROM orders WHERE tenant_id = ? AND client_id = ?";
    std::vector<db::Json> params{tenantId, clientId};
    // Soft-deleted orders are excluded when the table has a deleted flag; a null flag counts as
    // not deleted.
    if (cols.count("deleted")) {
        sql += " AND (deleted IS NULL OR deleted = ?)";
        params.push_back(false);
    }
    const long long now = nowSeconds();
    for (auto& r : conn.query(sql, params).rows) {
        const long long status = db::asInt(r[0]);
        // Canceled orders add to no figure.
        if (status == kCanceled) continue;
        const long long amount = cents(r[1]);
        // paid falls back to amount minus debt, and debt to the unpaid rest. For example, amount
        // 10000 cents with no paid and debt 2500 gives paid 7500 and debt 2500.
        long long paid = !r[2].is_null() ? cents(r[2]) : !r[3].is_null() ? amount - cents(r[3]) : 0;
        long long debt = !r[3].is_null() ? cents(r[3]) : std::max(0LL, amount - paid);
        ++f.count;
        f.amount += amount;
        f.paid += paid;
        f.debt += debt;
        // Only statuses kDebtor and kExceed add their debt to overdue.
        if (status == kDebtor || status == kExceed) f.overdue += debt;
        if (status == kCompleted) {
            ++f.completedCount;
            f.completedAmount += amount;
        }
        if (status == kInRent || status == kCompleted || status == kDebtor || status == kExceed) {
            // Start is the actual start, else the planned start, else creation; lastRent keeps the
            // greatest of these as text.
            const db::Json& startAt = !r[6].is_null() ? r[6] : !r[4].is_null() ? r[4] : r[8];
            if (!startAt.is_null() && db::asText(startAt) > f.lastRent) f.lastRent = db::asText(startAt);
            long long start = epoch(startAt);
            // End is the actual end. Without it, a completed order uses its planned end and others
            // use at least now, so time past the planned end still counts. Spans of zero or less,
            // or with no start, are skipped.
            long long end = !r[7].is_null() ? epoch(r[7]) : status == kCompleted ? epoch(r[5]) : std::max(now, epoch(r[5]));
            if (start > 0 && end > start) f.totalTime += end - start;
        }
    }
    return f;
}

void store(db::Connection& conn, long long tenantId, long long clientId, const Figures& f) {
    // balance is paid minus amount, so 7500 paid of 10000 stores "-25.00". last_rent_date is null
    // when no order counted as rented.
    conn.query("UPDATE clients SET orders_count = ?, orders_amount = ?, orders_paid_amount = ?, orders_debt_amount = ?, "
               "overdue_rentals_amount = ?, completed_count = ?, completed_amount = ?, total_time = ?, balance = ?, "
               "last_rent_date = ? WHERE id = ? AND tenant_id = ?",
               {f.count, money(f.amount), money(f.paid), money(f.debt), money(f.overdue), f.completedCount,
                money(f.completedAmount), f.totalTime, money(f.paid - f.amount),
                f.lastRent.empty() ? db::Json(nullptr) : db::Json(f.lastRent), clientId, tenantId});
}

}  // namespace

void ClientAggregates::refresh(db::Connection& conn, long long tenantId, long long clientId) {
    store(conn, tenantId, clientId, compute(conn, tenantId, clientId));
    ClientRatings::assign(conn, tenantId, clientId);
}

void ClientAggregates::refreshTenant(db::Connection& conn, long long tenantId) {
    for (auto& r : conn.query("SELECT id FROM clients WHERE tenant_id = ?", {tenantId}).rows)
        store(conn, tenantId, db::asInt(r[0]), compute(conn, tenantId, db::asInt(r[0])));
    ClientRatings::assign(conn, tenantId, 0);
}

}  // namespace tovu::clients
