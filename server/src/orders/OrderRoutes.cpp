/*
 * Registers the order endpoints under /v1/crm/requests/: list, create, tab counts, summed amounts,
 * card, update, archive and restore, plus listing, running and undoing actions. It also mounts the
 * routes of lines, proposals, schedules, referrals, discounts, pauses, rewards, penalties and
 * deposits. Creation fills in missing dates, tax and penalty defaults from the tenant settings.
 * Each write runs in a transaction that locks or creates the order, writes it, records history
 * where needed and recomputes totals before commit. Counts and amounts reuse the list filter on a
 * copy of the request, so they match what the list shows.
 */
#include "orders/OrderRoutes.h"

#include "clients/ClientAggregates.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "orders/BookingClashes.h"
#include "orders/OrderEnums.h"
#include "orders/OrderActionUndo.h"
#include "orders/OrderActions.h"
#include "orders/OrderHead.h"
#include "orders/OrderHistory.h"
#include "orders/OrderLineRoutes.h"
#include "orders/OrderListFilter.h"
#include "orders/OrderPauses.h"
#include "orders/OrderRewards.h"
#include "orders/Moments.h"
#include "orders/OrderPresenter.h"
#include "orders/OrderProposals.h"
#include "orders/OrderResources.h"
#include "orders/OrderTotals.h"
#include "orders/OrderWeekdayRoutes.h"
#include "orders/PaymentScheduleRoutes.h"
#include "orders/Referrals.h"
#include "orders/DiscountRules.h"
#include "orders/Deposits.h"
#include "orders/PenaltyChoice.h"
#include "orders/Penalties.h"
#include "orders/TenantSettings.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;

namespace {

// Fallback order length of one day, in seconds.
constexpr long long kDay = 86400;

// Formats a number with two decimals, as money is stored and answered, e.g. 0 gives "0.00".
std::string money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// The planned length of a new order: its default period, else the tenant's
// usual duration, never zero.
long long defaultLength(db::Connection& conn, long long tenantId, const Json& values, const Json& settings) {
    // The period's seconds are used only when the period exists for this tenant and is longer than
    // zero.
    if (values.contains("default_tarif_period_id") && !values["default_tarif_period_id"].is_null()) {
        auto r = conn.query("SELECT seconds FROM time_periods WHERE id = ? AND tenant_id = ?",
                            {values["default_tarif_period_id"], tenantId});
        if (!r.empty() && db::asInt(r.scalar()) > 0) return db::asInt(r.scalar());
    }
    // A missing setting reads as 0. Any value under 60 seconds falls back to one day, so 3600
    // gives one hour and 30 gives 86400.
    double d = settingNumber(settings, "order_duration", 0);
    return d >= 60 ? static_cast<long long>(d) : kDay;
}

// Status is set on creation (request, reserved or in rent) and afterwards only by actions.
void validateOrder(Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
    std::string start, end;
    // On update the stored status is compared with the body. A different value is an error, and
    // the key is always dropped so an update never writes status.
    if (!creating) {
        auto cur = req.conn().query("SELECT status, rent_start, rent_end FROM orders WHERE id = ? AND tenant_id = ?",
                                    {id, req.caller.tenantId});
        if (!cur.empty()) {
            if (values.contains("status") && db::asInt(values["status"]) != db::asInt(cur.rows[0][0]))
                errors.add("status", Text{"status_by_action", {}});
            values.erase("status");
            // Stored dates fill in what the body leaves out, so a PATCH of rent_end alone is still
            // checked against the stored rent_start.
            if (!cur.rows[0][1].is_null()) start = db::asText(cur.rows[0][1]);
            if (!cur.rows[0][2].is_null()) end = db::asText(cur.rows[0][2]);
        }
    } else if (values.contains("status")) {
        auto s = db::asInt(values["status"]);
        // At creation only statuses 0 to 2 are accepted.
        if (s < 0 || s > 2) errors.add("status", Text{"invalid_choice", {std::to_string(s)}});
    }
    if (values.contains("type") && (db::asInt(values["type"]) < 0 || db::asInt(values["type"]) > 1))
        errors.add("type", Text{"invalid_choice", {values["type"].dump()}});
    if (values.contains("rent_start")) start = values["rent_start"].is_null() ? "" : db::asText(values["rent_start"]);
    if (values.contains("rent_end")) end = values["rent_end"].is_null() ? "" : db::asText(values["rent_end"]);
    // The dates are compared as text, and an empty side skips the check.
    if (!start.empty() && !end.empty() && end < start) errors.add("rent_end", Text{"end_before_start", {}});
    // Gets id 0 on creation.
    PenaltyChoice::check(req, values, creating ? 0 : id, errors);
}

// Reads the stored row and adds the presented extras. It is called after commit, so it shows the
// recomputed totals.
Json card(Request& req, const ResourceEngine& engine, const ResourceDecl& decl, long long id) {
    Json rec = engine.read(req, decl, id);
    OrderPresenter::decorateCard(req, rec);
    return rec;
}

Json createOrder(Request& req, const ResourceEngine& engine, const ResourceDecl& decl) {
    requirePermission(req, decl.addPerm);
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    db::Transaction tx(conn);
    FieldErrors errors;
    Json values = engine.collectValues(req, decl, true, 0, errors);
    Json settings = tenantSettings(conn, tenantId);
    if (!values.contains("rent_start") || values["rent_start"].is_null()) {
        // Now, cut to the whole minute: 10:15:42 becomes 10:15:00.
        long long startSeconds = nowSeconds() / 60 * 60;
        // An end given without a start but earlier than that default start is refused as a missing
        // start.
        if (values.contains("rent_end") && !values["rent_end"].is_null() && values["rent_end"] < isoFromSeconds(startSeconds))
            throw ApiError(400, {{"rent_start", {Text{"required", {}}}}});
        values["rent_start"] = isoFromSeconds(startSeconds);
    }
    if (!values.contains("rent_end") || values["rent_end"].is_null()) {
        // The end is start plus the default length. A start that can't be parsed counts from now.
        long long start = epochSeconds(values["rent_start"].get<std::string>()).value_or(nowSeconds());
        values["rent_end"] = isoFromSeconds(start + defaultLength(conn, tenantId, values, settings));
    }
    // The tenant's tax percent applies only when its tax setting is on; otherwise the order gets
    // "0.00".
    if (!values.contains("tax_percent"))
        values["tax_percent"] = money(settingOn(settings, "tax") ? settingNumber(settings, "tax_percent", 0) : 0);
    if (!values.contains("tax_included")) values["tax_included"] = settingOn(settings, "tax_included");
    PenaltyChoice::defaults(settings, values);
    values["created_by"] = req.caller.userId;
    long long id = engine.insert(req, decl, values);
    // History and totals are written inside the same transaction as the insert.
    OrderHistory::record(conn, tenantId, id, OrderActionType::Creation, req.caller.userId);
    OrderTotals::recompute(conn, tenantId, id);
    tx.commit();
    return card(req, engine, decl, id);
}

Json updateOrder(Request& req, const ResourceEngine& engine, const ResourceDecl& decl) {
    requirePermission(req, decl.changePerm);
    auto& conn = req.conn();
    db::Transaction tx(conn);
    // Loaded with a lock and checked editable before the body is collected.
    auto head = OrderHead::load(req, req.idParam(), true);
    head.requireEditable(req);
    FieldErrors errors;
    Json values = engine.collectValues(req, decl, false, head.id, errors);
    // Read before the write so the old client can be compared after it.
    const Json previousClient =
        conn.query("SELECT client_id FROM orders WHERE id = ? AND tenant_id = ?", {head.id, req.caller.tenantId}).scalar();
    engine.write(req, decl, head.id, values);
    OrderTotals::recompute(conn, req.caller.tenantId, head.id);
    // The order no longer counts for a client it was taken from.
    if (!previousClient.is_null() && values.contains("client_id") && values["client_id"] != db::asInt(previousClient))
        clients::ClientAggregates::refresh(conn, req.caller.tenantId, db::asInt(previousClient));
    tx.commit();
    return card(req, engine, decl, head.id);
}

// Archives (true) or restores (false) an order under the delete right, with the order row locked.
void setArchived(Request& req, bool archived) {
    requirePermission(req, "delete_orderrequest");
    auto& conn = req.conn();
    db::Transaction tx(conn);
    auto head = OrderHead::load(req, req.idParam(), true);
    // A repeated request changes nothing and adds nothing to the history.
    if (head.deleted == archived) return;
    // A restored order holds its units again: not when another order took them meanwhile.
    head.deleted = false;
    // A restored booking is refused if its units are held by another order. The flag passed is
    // whether the status is InRent, Exceed or Debtor.
    if (!archived && head.booking()) {
        const auto s = static_cast<OrderStatus>(head.status);
        BookingClashes::refuseHeldElsewhere(req, head.id,
                                            s == OrderStatus::InRent || s == OrderStatus::Exceed || s == OrderStatus::Debtor);
    }
    conn.query("UPDATE orders SET deleted = ? WHERE id = ? AND tenant_id = ?", {archived, head.id, req.caller.tenantId});
    // Only archiving is recorded in history.
    if (archived) OrderHistory::record(conn, req.caller.tenantId, head.id, OrderActionType::Archive, req.caller.userId);
    OrderTotals::refreshClient(conn, req.caller.tenantId, head.id);
    tx.commit();
}

std::string num(const Request& req, const std::string& col) {
    // On SQLite the column is cast to REAL so sums and comparisons are numeric; other dialects use
    // it as is.
    return req.conn().dialect() == db::Dialect::Sqlite ? "CAST(" + col + " AS REAL)" : col;
}

// Tab counts under the list's filters, whatever tab is open.
Json counts(Request& req, const ResourceDecl& decl) {
    requirePermission(req, decl.viewPerm);
    // A copy, so removing the tab keys leaves the original request untouched.
    Request scoped = req;
    static const std::set<std::string> tabKeys = {"status", "status__in", "payment_status", "payment_status__in",
                                                  "deleted", "grant", "page", "pageSize", "page_size", "ordering"};
    std::erase_if(scoped.query, [](const auto& kv) { return tabKeys.count(kv.first) > 0; });
    scoped.query.emplace_back("deleted", "");  // both archived and live orders are counted
    OrderListFilter filter(scoped);
    auto where = filter.where(scoped, decl);
    Json settings = tenantSettings(req.conn(), req.caller.tenantId);
    // With the merge setting on, debtor counts statuses 2, 6 and 5 together; otherwise only status
    // 5.
    const std::string debtor = settingOn(settings, "order_merge_inrent_exceed") ? "t.status IN (2, 6, 5)" : "t.status = 5";
    // Every count except the last skips archived orders. The last counts archived ones only.
    auto live = [](const std::string& cond) { return "SUM(CASE WHEN NOT t.deleted AND " + cond + " THEN 1 ELSE 0 END)"; };
    auto r = req.conn().query(
        "SELECT " + live("1 = 1") + ", " + live("t.status = 0") + ", " + live("t.status = 1") + ", " +
            live("t.status = 2") + ", " + live("t.status = 4") + ", " + live("t.status = 3") + ", " +
            live(debtor + " AND t.payment_status IN (0, 2)") + ", " + live("t.status = 6") +
            ", SUM(CASE WHEN t.deleted THEN 1 ELSE 0 END) FROM orders t" + where.sql,
        where.params);
    const char* keys[] = {"all", "request", "reserve", "inrent", "completed", "cancelled", "debtor", "exceed", "deleted"};
    Json out = Json::object();
    // With no result row every tab reads 0.
    for (size_t i = 0; i < std::size(keys); ++i) out[keys[i]] = r.empty() ? 0 : db::asInt(r.rows[0][i]);
    return out;
}

// Sums of the stored totals of every order the list shows.
Json amounts(Request& req, const ResourceDecl& decl) {
    requirePermission(req, decl.viewPerm);
    Request scoped = req;
    OrderListFilter filter(scoped);
    auto where = filter.where(scoped, decl);
    // COALESCE turns the sum over no rows into 0.
    auto sum = [&](const std::string& col) { return "COALESCE(SUM(" + num(req, col) + "), 0)"; };
    auto r = req.conn().query(
        "SELECT " + sum("t.price") + ", " + sum("t.price_discount") + ", " + sum("t.price_tax") + ", " +
            sum("t.paid_amount") + ", " +
            sum("CASE WHEN t.payment_status IN (0, 2) AND " + num(req, "t.debt") + " > 0 THEN t.debt ELSE 0 END") +
            ", " + sum("t.deposit_total") + ", " + sum("t.deposit_due") + " FROM orders t" + where.sql,
        where.params);
    const char* keys[] = {"price_sum",       "price_discount_sum", "tax_amount_sum",   "paid_amount_sum",
                          "debt_amount_sum", "deposit_total_sum",  "deposit_due_sum"};
    Json out = Json::object();
    for (size_t i = 0; i < std::size(keys); ++i)
        out[keys[i]] = money(r.empty() ? 0 : std::strtod(db::asText(r.rows[0][i]).c_str(), nullptr));
    return out;
}

}  // namespace

void registerOrderRoutes(http::Router& router, const app::Services& services) {
    // Built once, on the first call, from the plain declaration with the order validation added.
    static const ResourceDecl orders = [] {
        auto s = orderDecl();
        s.validate = validateOrder;
        return s;
    }();
    const ResourceEngine& engine = services.engine;
    const std::string base = "/v1/crm/requests/";

    registerOrderLineRoutes(router, services);
    registerOrderProposals(router);
    registerOrderWeekdayRoutes(router);
    registerPaymentScheduleRoutes(router, services);
    Referrals::mount(router, services);
    DiscountRules::mount(router, services);
    OrderPauses::mount(router);
    OrderRewards::mount(router);
    Penalties::mount(router, services);
    Deposits::mount(router, services);

    // The filtered declaration is listed for the copy of the request. Decoration handles both a
    // plain array and a paged object with `results`.
    router.add("GET", base, Access::Tenant, [&engine](Request& req) {
        Request scoped = req;
        OrderListFilter filter(scoped);
        Json page = engine.list(scoped, filter.applyTo(orders));
        OrderPresenter::decorateList(req, page.is_array() ? page : page["results"]);
        return Response::json(page);
    });
    router.add("POST", base, Access::Tenant,
               [&engine](Request& req) { return Response::json(createOrder(req, engine, orders), 201); });
    router.add("GET", base + "counts/", Access::Tenant, [](Request& req) { return Response::json(counts(req, orders)); });
    router.add("GET", base + "amount/", Access::Tenant, [](Request& req) { return Response::json(amounts(req, orders)); });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine](Request& req) {
        requirePermission(req, orders.viewPerm);
        return Response::json(card(req, engine, orders, req.idParam()));
    });
    auto patch = [&engine](Request& req) { return Response::json(updateOrder(req, engine, orders)); };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    // Deleting an order archives it. The row stays, and DELETE on archive/ restores it.
    router.add("DELETE", base + "{id}/", Access::Tenant, [](Request& req) {
        setArchived(req, true);
        return Response::empty(204);
    });
    router.add("DELETE", base + "{id}/archive/", Access::Tenant, [](Request& req) {
        setArchived(req, false);
        return Response::empty(204);
    });
    router.add("GET", base + "{id}/action/", Access::Tenant, [](Request& req) {
        requirePermission(req, orders.viewPerm);
        auto head = OrderHead::load(req, req.idParam());
        return Response::json(OrderPresenter::actions(req, head.id));
    });
    // The action runs first, then the card is read again to show its effect.
    router.add("POST", base + "{id}/action/", Access::Tenant, [&engine](Request& req) {
        OrderActions::apply(req, req.idParam());
        return Response::json(card(req, engine, orders, req.idParam()));
    });
    // Undoes the action whose id is in the path and answers with no body.
    router.add("DELETE", base + "{id}/action/{action}/", Access::Tenant, [](Request& req) {
        OrderActionUndo::run(req, req.idParam(), req.idParam("action"));
        return Response::empty(204);
    });
}

}  // namespace tovu::orders
