/*
 * Appends rows to money_journal and reads them back as MoneyEntry values. MoneyKind is mapped to
 * the stored kind text through one name table. book inserts a row and returns its new id. ofOrder
 * and ofDeposits select the same columns through kColumns and turn each row into an entry with
 * entryOf, in id order. Optional ids travel as SQL NULL in both directions.
 */
#include "finance/MoneyJournal.h"

#include "db/Connection.h"

namespace tovu::finance {

using Json = nlohmann::json;
using pricing::Decimal;

namespace {

// Both kindName and kindFromName use this one table, so each kind stays paired with its stored
// name.
constexpr std::pair<MoneyKind, const char*> kNames[] = {{MoneyKind::Payment, "payment"},
                                                        {MoneyKind::Refund, "refund"},
                                                        {MoneyKind::DepositIn, "deposit_in"},
                                                        {MoneyKind::DepositOut, "deposit_out"},
                                                        {MoneyKind::DepositCharge, "deposit_charge"}};

// An absent id becomes JSON null, which is bound as SQL NULL.
Json optionalId(const std::optional<long long>& id) { return id ? Json(*id) : Json(nullptr); }

std::optional<long long> idOf(const Json& v) {
    if (v.is_null()) return std::nullopt;
    return db::asInt(v);
}

// Rows are read as: kind, amount, order, deposit, penalty, payment type, created by.
const std::string kColumns = "SELECT kind, amount, order_id, deposit_id, penalty_id, payment_type_id, created_by, tenant_id "
                             "FROM money_journal ";

MoneyEntry entryOf(const std::vector<Json>& r) {
    MoneyEntry e;
    // Indexes follow the column order of kColumns. An unknown kind name reads as Payment, and an
    // unparseable amount reads as a default Decimal, instead of failing.
    e.kind = kindFromName(db::asText(r[0])).value_or(MoneyKind::Payment);
    e.amount = Decimal::parse(db::asText(r[1])).value_or(Decimal());
    e.orderId = idOf(r[2]);
    e.depositId = idOf(r[3]);
    e.penaltyId = idOf(r[4]);
    // paymentType stays JSON, so a NULL column reads back as null rather than as an id.
    e.paymentType = r[5].is_null() ? Json(nullptr) : Json(db::asInt(r[5]));
    e.createdBy = idOf(r[6]);
    e.tenantId = db::asInt(r[7]);
    return e;
}

}  // namespace

const char* kindName(MoneyKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    // Reached only for a kind missing from kNames.
    return "payment";
}

std::optional<MoneyKind> kindFromName(const std::string& name) {
    for (const auto& [k, n] : kNames)
        if (name == n) return k;
    return std::nullopt;
}

long long MoneyJournal::book(db::Connection& conn, const MoneyEntry& e) {
    auto r = conn.query(
        "INSERT INTO money_journal (tenant_id, order_id, deposit_id, penalty_id, kind, amount, payment_type_id, "
        "comment, created_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
        {e.tenantId, optionalId(e.orderId), optionalId(e.depositId), optionalId(e.penaltyId), kindName(e.kind),
         e.amount.toString(2), e.paymentType, e.comment, optionalId(e.createdBy)});
    return db::asInt(r.scalar());
}

std::vector<MoneyEntry> MoneyJournal::ofOrder(db::Connection& conn, long long tenantId, long long orderId) {
    std::vector<MoneyEntry> out;
    for (auto& r : conn.query(kColumns + "WHERE tenant_id = ? AND order_id = ? ORDER BY id", {tenantId, orderId}).rows)
        out.push_back(entryOf(r));
    return out;
}

std::map<long long, std::vector<MoneyEntry>> MoneyJournal::ofDeposits(db::Connection& conn, long long tenantId,
                                                                      const std::vector<long long>& depositIds) {
    std::map<long long, std::vector<MoneyEntry>> out;
    // An empty list returns at once, because "IN ()" is not valid SQL.
    if (depositIds.empty()) return out;
    std::string marks;
    std::vector<Json> params{tenantId};
    // Each id adds one placeholder after the tenant parameter. For example, ids {5, 9} give "?, ?"
    // and params [tenant, 5, 9].
    for (long long id : depositIds) {
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(id);
    }
    for (auto& r : conn.query(kColumns + "WHERE tenant_id = ? AND deposit_id IN (" + marks + ") ORDER BY id", params).rows) {
        auto e = entryOf(r);
        // Every row matched deposit_id IN (...), so depositId is set. Each deposit's list keeps
        // the query's id order.
        out[*e.depositId].push_back(e);
    }
    return out;
}

}  // namespace tovu::finance
