/*
 * Routes under /v1/crm/requests/{id}/deposits/ list, create, read, change and delete an order's
 * deposits, and run its receive, return and charge steps. Each change opens a transaction, locks
 * the order, and loads the deposit with figures summed from the money journal. It then applies the
 * change, calls OrderMoney::settle before committing, and answers with the reloaded record. Money
 * moves only by journal rows booked in receive, giveBack and charge, and a money deposit's status
 * changes only through those steps. checkBody keeps a written body consistent with money that has
 * already moved.
 */
#include "orders/Deposits.h"

#include <optional>

#include "db/Connection.h"
#include "db/Transaction.h"
#include "orders/DepositFigures.h"
#include "orders/MoneyInput.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/OrderMoney.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;
using finance::MoneyEntry;
using finance::MoneyJournal;
using finance::MoneyKind;
using pricing::Decimal;

namespace {

// One order_deposits row as read, with figures that loadDeposits computes from its journal rows.
struct Deposit {
    long long id = 0, orderId = 0;
    DepositType type = DepositType::Amount;
    std::string text;
    Decimal amount;
    DepositStatus status = DepositStatus::Pending;
    Json paymentType, createdBy, createdAt;
    bool held = true;
    DepositFigures figures;
};

// Callers append their own WHERE condition; loadDeposits puts the tenant condition in front of it.
const std::string kSelect = "SELECT id, order_id, type, deposit, amount, status, payment_type_id, deposit_finance, "
                            "created_by, created_at FROM order_deposits ";

std::vector<Deposit> loadDeposits(db::Connection& conn, long long tenantId, const std::string& where,
                                  std::vector<Json> params) {
    // The tenant id goes first because the query text starts its WHERE with tenant_id = ?, ahead
    // of the caller's placeholders.
    params.insert(params.begin(), tenantId);
    std::vector<Deposit> out;
    std::vector<long long> ids;
    for (auto& r : conn.query(kSelect + "WHERE tenant_id = ? AND " + where + " ORDER BY id", params).rows) {
        Deposit d;
        d.id = db::asInt(r[0]);
        d.orderId = db::asInt(r[1]);
        d.type = static_cast<DepositType>(db::asInt(r[2]));
        d.text = db::asText(r[3]);
        d.amount = decimalOf(r[4]);
        d.status = static_cast<DepositStatus>(db::asInt(r[5]));
        d.paymentType = r[6].is_null() ? Json(nullptr) : Json(db::asInt(r[6]));
        d.held = db::asBool(r[7]);
        d.createdBy = r[8].is_null() ? Json(nullptr) : Json(db::asInt(r[8]));
        d.createdAt = r[9];
        ids.push_back(d.id);
        out.push_back(std::move(d));
    }
    // The journal rows of all loaded deposits are read in one call and then split per deposit id.
    auto entries = MoneyJournal::ofDeposits(conn, tenantId, ids);
    for (auto& d : out) d.figures = DepositFigures::of(d.type, d.held, d.amount, entries[d.id]);
    return out;
}

// Amounts are sent as text with two decimals; with_transaction reports a held deposit that has
// received money.
Json record(const Deposit& d) {
    const auto& f = d.figures;
    return {{"id", d.id},
            {"request", d.orderId},
            {"type", static_cast<int>(d.type)},
            {"deposit", d.text},
            {"amount", d.amount.toString(2)},
            {"status", static_cast<int>(d.status)},
            {"payment_type", d.paymentType},
            {"deposit_finance", f.held},
            {"with_transaction", f.held && !f.in.isZero()},
            {"transaction_amount", f.transactionAmount().toString(2)},
            {"amount_in", f.in.toString(2)},
            {"amount_held", f.amountHeld().toString(2)},
            {"amount_charged", f.charged.toString(2)},
            {"amount_returned", f.returned.toString(2)},
            {"created_by", d.createdBy},
            {"created_at", d.createdAt}};
}

// The body of a deposit as written; `with_transaction` is read by the creation and not stored.
const ResourceDecl& depositDecl() {
    // Built once on first use. with_transaction is declared so the body engine collects it, and
    // callers remove it before writing.
    static const ResourceDecl decl = [] {
        auto s = ResourceDecl::on("order_deposits");
        s.fields = {
            {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false,
             .defaultValue = static_cast<int>(DepositType::Amount)},
            {.name = "deposit", .type = FieldType::Text, .writeColumn = "deposit", .nullable = false,
             .maxLength = 255, .defaultValue = ""},
            {.name = "amount", .type = FieldType::Decimal, .writeColumn = "amount", .nullable = false,
             .defaultValue = "0"},
            {.name = "status", .type = FieldType::Integer, .writeColumn = "status", .nullable = false,
             .defaultValue = static_cast<int>(DepositStatus::Pending)},
            {.name = "payment_type", .type = FieldType::Integer, .writeColumn = "payment_type_id"},
            {.name = "deposit_finance", .type = FieldType::Bool, .writeColumn = "deposit_finance", .nullable = false,
             .defaultValue = true},
            {.name = "with_transaction", .type = FieldType::Bool, .writeColumn = "with_transaction",
             .nullable = false, .defaultValue = true},
        };
        return s;
    }();
    return decl;
}

// The caller's order (locked for the change) and one of its deposits.
Deposit lockedDeposit(Request& req, long long orderId, long long depositId) {
    // Every change of an order's deposits locks the order first, so they run one at a time.
    OrderHead::load(req, orderId, true);
    // The lookup filters on both order and deposit id, so a deposit of another order answers 404
    // like a missing one.
    auto found = loadDeposits(req.conn(), req.caller.tenantId, "order_id = ? AND id = ?", {orderId, depositId});
    if (found.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    return found.front();
}

void setStatus(Request& req, const Deposit& d, DepositStatus status) {
    req.conn().query("UPDATE order_deposits SET status = ? WHERE id = ? AND tenant_id = ?",
                     {static_cast<int>(status), d.id, req.caller.tenantId});
}

// Each journal row carries the deposit, its order, the deposit's payment type and the calling
// user; the caller chooses the sign of the amount.
void book(Request& req, const Deposit& d, MoneyKind kind, Decimal amount) {
    MoneyEntry e;
    e.tenantId = req.caller.tenantId;
    e.orderId = d.orderId;
    e.depositId = d.id;
    e.kind = kind;
    e.amount = amount;
    e.paymentType = d.paymentType;
    e.createdBy = req.caller.userId;
    MoneyJournal::book(req.conn(), e);
}

// The order's payments beyond its total, and what it still owes (a cancelled order owes nothing).
struct OrderBalance {
    Decimal overpaid, owed;
};

OrderBalance balanceOf(Request& req, long long orderId) {
    // Paid and due come from the order's own row; the status decides whether anything is due at
    // all.
    auto r = req.conn().query("SELECT paid_amount, price_discount, status FROM orders WHERE id = ? AND tenant_id = ?",
                              {orderId, req.caller.tenantId});
    const Decimal paid = decimalOf(r.rows[0][0]);
    const Decimal due = static_cast<OrderStatus>(db::asInt(r.rows[0][2])) == OrderStatus::Canceled
                            ? Decimal()
                            : decimalOf(r.rows[0][1]);
    // Paid 120 against 100 due gives overpaid 20 and owed 0; for a cancelled order the whole 120
    // counts as overpaid.
    return {pricing::maxOf(paid - due, Decimal()), pricing::maxOf(due - paid, Decimal())};
}

// Money comes in: all that remains unless less is asked for.
void receive(Request& req, const Deposit& d, std::optional<Decimal> asked) {
    // A text deposit holds no money and only moves from pending to received.
    if (d.type == DepositType::String) {
        if (d.status != DepositStatus::Pending) throw ApiError(400, Text{"deposit_already_received", {}}, "deposit_already_received");
        return setStatus(req, d, DepositStatus::Received);
    }
    if (d.status == DepositStatus::Returned) throw ApiError(400, Text{"deposit_returned", {}}, "deposit_returned");
    // With an amount of 100 and 40 already in, 60 remains: asking for nothing books 60, and asking
    // for 30 books 30 and leaves 30 to receive later.
    const Decimal remaining = d.figures.toReceive();
    if (remaining.isZero()) throw ApiError(400, Text{"deposit_already_received", {}}, "deposit_already_received");
    const Decimal amount = asked.value_or(remaining);
    if (amount > remaining) throw ApiError::field("amount", Text{"deposit_above_remaining", {remaining.toString(2)}});
    book(req, d, MoneyKind::DepositIn, amount);
    // The status becomes received after any receipt, partial ones included.
    setStatus(req, d, DepositStatus::Received);
}

// Money goes back: never more than the deposit still has to give (what is held, or for a
// deposit that pays the rent, what overpays the order), so nothing goes out twice.
void giveBack(Request& req, const Deposit& d, std::optional<Decimal> asked) {
    if (d.type == DepositType::String) {
        if (d.status != DepositStatus::Received) throw ApiError(400, Text{"deposit_nothing_to_return", {}}, "deposit_nothing_to_return");
        return setStatus(req, d, DepositStatus::Returned);
    }
    // The overpayment matters only for a deposit that is not held; a held one returns what it
    // still holds.
    const Decimal returnable = d.figures.returnable(balanceOf(req, d.orderId).overpaid);
    if (returnable.isZero()) throw ApiError(400, Text{"deposit_nothing_to_return", {}}, "deposit_nothing_to_return");
    const Decimal amount = asked.value_or(returnable);
    if (amount > returnable) throw ApiError::field("amount", Text{"deposit_above_returnable", {returnable.toString(2)}});
    // Returns are booked negative, and DepositFigures::of turns them back into a positive returned
    // sum.
    book(req, d, MoneyKind::DepositOut, Decimal() - amount);
    // The figures are updated here instead of reloaded. Held: 100 in, 30 charged, returning 50
    // leaves 20 and the status stays. Returning all 70 leaves 0 and marks the deposit returned.
    auto after = d.figures;
    after.returned += amount;
    const Decimal left = after.held ? after.amountHeld() : after.transactionAmount();
    if (left.isZero()) setStatus(req, d, DepositStatus::Returned);
}

// Held money pays the order: at most what is held and what the order still owes.
void charge(Request& req, const Deposit& d, std::optional<Decimal> asked) {
    if (!d.figures.held) throw ApiError(400, Text{"deposit_not_held", {}}, "deposit_not_held");
    // Unlike receive and giveBack, a charge has no default amount.
    if (!asked) throw ApiError::field("amount", Text{"required", {}});
    const Decimal held = d.figures.amountHeld();
    if (*asked > held) throw ApiError::field("amount", Text{"deposit_above_held", {held.toString(2)}});
    const Decimal owed = balanceOf(req, d.orderId).owed;
    // With 80 held and 50 owed, charges up to 50 pass; the status is left as it is.
    if (*asked > owed) throw ApiError::field("amount", Text{"deposit_above_debt", {owed.toString(2)}});
    book(req, d, MoneyKind::DepositCharge, *asked);
}

void checkBody(Request& req, Json& values, bool creating, const Deposit* current, FieldErrors& errors) {
    // Values are keyed by column name; a field the body leaves out falls back to the current
    // deposit, or on creation to the defaults passed below.
    const auto intOf = [&](const char* col, int fallback) {
        return values.contains(col) ? static_cast<int>(db::asInt(values[col])) : fallback;
    };
    // 1 and 0 are the values of DepositType::Amount and DepositStatus::Pending.
    const int type = intOf("type", current ? static_cast<int>(current->type) : 1);
    if (type != 0 && type != 1) errors.add("type", Text{"invalid_choice", {std::to_string(type)}});
    const int status = intOf("status", current ? static_cast<int>(current->status) : 0);
    // A new deposit may start pending or received but not returned; an update may ask for any of
    // the three.
    if (status < 0 || status > (creating ? 1 : 2)) errors.add("status", Text{"invalid_choice", {std::to_string(status)}});
    // Once money has come in or been charged, neither the type nor the held flag may change, so
    // the booked journal rows keep matching the deposit.
    const bool moved = current && !(current->figures.in.isZero() && current->figures.charged.isZero());
    if (moved && values.contains("type") && type != static_cast<int>(current->type))
        errors.add("type", Text{"deposit_money_moved", {}});
    if (moved && values.contains("deposit_finance") && values["deposit_finance"].get<bool>() != current->held)
        errors.add("deposit_finance", Text{"deposit_money_moved", {}});
    if (type == static_cast<int>(DepositType::String)) {
        const std::string text = values.contains("deposit") ? values["deposit"].get<std::string>() : current ? current->text : "";
        // Text made only of spaces, tabs and line breaks counts as blank.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) errors.add("deposit", Text{"blank", {}});
        // A text deposit carries no money: amount, payment type and the held flag are forced, and
        // the money checks below are skipped.
        values["amount"] = "0.00";
        values["payment_type_id"] = nullptr;
        values["deposit_finance"] = false;
        return;
    }
    const Decimal amount = values.contains("amount") ? decimalOf(values["amount"]) : current ? current->amount : Decimal();
    // The amount may be lowered only down to what has already come in: with 40 received, 30 is
    // refused and 40 accepted.
    if (amount <= Decimal()) errors.add("amount", Text{"min_value", {"0.01"}});
    else if (current && amount < current->figures.in)
        errors.add("amount", Text{"deposit_below_received", {current->figures.in.toString(2)}});
    // The value is read under its column name payment_type_id, but errors are reported under the
    // field name payment_type.
    const Json paymentType = values.contains("payment_type_id") ? values["payment_type_id"]
                                                                : current ? current->paymentType : Json(nullptr);
    if (paymentType.is_null()) errors.add("payment_type", Text{"required", {}});
    else if (!paymentTypeExists(req, paymentType)) errors.add("payment_type", Text{"invalid_choice", {paymentType.dump()}});
}

Json createDeposit(Request& req) {
    requirePermission(req, "request_deposits");
    auto& conn = req.conn();
    db::Transaction tx(conn);
    const auto head = OrderHead::load(req, req.idParam(), true);
    FieldErrors errors;
    Json values = ResourceEngine().collectValues(req, depositDecl(), true, 0, errors);
    checkBody(req, values, true, nullptr, errors);
    errors.throwIfAny();
    // with_transaction only steers this creation and is removed so that it is not written.
    const bool withTransaction = values["with_transaction"].get<bool>();
    values.erase("with_transaction");
    const auto wanted = static_cast<DepositStatus>(db::asInt(values["status"]));
    const bool money = db::asInt(values["type"]) == static_cast<int>(DepositType::Amount);
    // A money deposit is inserted pending whatever status was asked, so reaching received goes
    // through receive and books the money.
    if (money) values["status"] = static_cast<int>(DepositStatus::Pending);
    values["order_id"] = head.id;
    values["created_by"] = req.caller.userId;
    const long long id = ResourceEngine().insert(req, depositDecl(), values);
    if (money) {
        // Reloaded so that receive sees the stored row with its figures.
        auto d = loadDeposits(conn, req.caller.tenantId, "id = ?", {id}).front();
        // A held deposit comes in now when asked to; another one when it is added as received.
        if (d.held ? withTransaction : wanted == DepositStatus::Received) receive(req, d, std::nullopt);
    }
    // Settling runs after every creation, text deposits included.
    OrderMoney::settle(conn, req.caller.tenantId, head.id);
    tx.commit();
    return record(loadDeposits(conn, req.caller.tenantId, "id = ?", {id}).front());
}

Json updateDeposit(Request& req) {
    requirePermission(req, "request_deposits");
    auto& conn = req.conn();
    db::Transaction tx(conn);
    const auto d = lockedDeposit(req, req.idParam(), req.idParam("deposit"));
    FieldErrors errors;
    Json values = ResourceEngine().collectValues(req, depositDecl(), false, d.id, errors);
    // with_transaction has no meaning on an update and is dropped.
    values.erase("with_transaction");
    checkBody(req, values, false, &d, errors);
    errors.throwIfAny();
    std::optional<DepositStatus> status;
    if (values.contains("status")) status = static_cast<DepositStatus>(db::asInt(values["status"]));
    // The status is taken out of the write and applied afterwards through the money steps.
    values.erase("status");
    ResourceEngine().write(req, depositDecl(), d.id, values);
    if (status && *status != d.status) {
        // Money moves only through the ledger's own steps; a status is their result.
        auto now = lockedDeposit(req, d.orderId, d.id);
        // The reload after the write lets the steps see the new amount and held flag. Pending to
        // received runs receive, and any change to returned runs giveBack. Other changes are
        // written directly for a text deposit and refused for a money deposit, received back to
        // pending for example.
        if (*status == DepositStatus::Received && d.status == DepositStatus::Pending) receive(req, now, std::nullopt);
        else if (*status == DepositStatus::Returned) giveBack(req, now, std::nullopt);
        else if (d.type == DepositType::String) setStatus(req, now, *status);
        else throw ApiError::field("status", Text{"deposit_money_moved", {}});
    }
    // Settling runs even when only text or amount changed.
    OrderMoney::settle(conn, req.caller.tenantId, d.orderId);
    tx.commit();
    return record(loadDeposits(conn, req.caller.tenantId, "id = ?", {d.id}).front());
}

// Money that moved stays on record: a deposit with journal rows is returned, not deleted.
void deleteDeposit(Request& req) {
    requirePermission(req, "request_deposits");
    auto& conn = req.conn();
    db::Transaction tx(conn);
    const auto d = lockedDeposit(req, req.idParam(), req.idParam("deposit"));
    // Any journal row of the deposit blocks deletion.
    if (!conn.query("SELECT 1 FROM money_journal WHERE tenant_id = ? AND deposit_id = ?", {req.caller.tenantId, d.id}).empty())
        throw ApiError(400, Text{"deposit_money_moved", {}}, "deposit_money_moved");
    conn.query("DELETE FROM order_deposits WHERE id = ? AND tenant_id = ?", {d.id, req.caller.tenantId});
    // Settled after the delete, so the order's money no longer counts the removed deposit.
    OrderMoney::settle(conn, req.caller.tenantId, d.orderId);
    tx.commit();
}

using Move = void (*)(Request&, const Deposit&, std::optional<Decimal>);

// The shared frame of the receive, return and charge routes. The optional amount comes from the
// body, and each step supplies its own default or refusal when it is absent.
Json runStep(Request& req, Move step) {
    requirePermission(req, "request_deposits");
    auto& conn = req.conn();
    db::Transaction tx(conn);
    const auto d = lockedDeposit(req, req.idParam(), req.idParam("deposit"));
    step(req, d, amountOfBody(req));
    OrderMoney::settle(conn, req.caller.tenantId, d.orderId);
    tx.commit();
    return record(loadDeposits(conn, req.caller.tenantId, "id = ?", {d.id}).front());
}

}  // namespace

std::map<long long, Json> Deposits::ofOrders(const Request& req, const std::vector<long long>& orderIds) {
    std::map<long long, Json> out;
    // An empty list returns an empty map without a query.
    if (orderIds.empty()) return out;
    std::string marks;
    std::vector<Json> params;
    for (long long id : orderIds) {
        // Every requested order gets an array, so one without deposits lists as empty; three ids
        // give the placeholders "?, ?, ?".
        out[id] = Json::array();
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(id);
    }
    for (const auto& d : loadDeposits(req.conn(), req.caller.tenantId, "order_id IN (" + marks + ")", params))
        out[d.orderId].push_back(record(d));
    return out;
}

void Deposits::mount(http::Router& router, const app::Services&) {
    const std::string base = "/v1/crm/requests/{id}/deposits/";
    router.add("GET", base, Access::Tenant, [](Request& req) {
        requirePermission(req, "view_orderrequest");
        // Reading needs only the view permission and loads the order without the lock.
        const auto head = OrderHead::load(req, req.idParam());
        return Response::json(Deposits::ofOrders(req, {head.id})[head.id]);
    });
    router.add("POST", base, Access::Tenant, [](Request& req) { return Response::json(createDeposit(req), 201); });
    router.add("GET", base + "{deposit}/", Access::Tenant, [](Request& req) {
        requirePermission(req, "view_orderrequest");
        OrderHead::load(req, req.idParam());
        auto found = loadDeposits(req.conn(), req.caller.tenantId, "order_id = ? AND id = ?",
                                  {req.idParam(), req.idParam("deposit")});
        if (found.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
        return Response::json(record(found.front()));
    });
    router.add("PATCH", base + "{deposit}/", Access::Tenant, [](Request& req) { return Response::json(updateDeposit(req)); });
    router.add("DELETE", base + "{deposit}/", Access::Tenant, [](Request& req) {
        deleteDeposit(req);
        return Response::empty(204);
    });
    // Each step route hands its function to runStep, which checks permission, locks, settles and
    // commits around it.
    router.add("POST", base + "{deposit}/receive/", Access::Tenant, [](Request& req) { return Response::json(runStep(req, receive)); });
    router.add("POST", base + "{deposit}/return/", Access::Tenant, [](Request& req) { return Response::json(runStep(req, giveBack)); });
    router.add("POST", base + "{deposit}/charge/", Access::Tenant, [](Request& req) { return Response::json(runStep(req, charge)); });
}

}  // namespace tovu::orders
