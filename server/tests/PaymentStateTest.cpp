// How an order's payment stands: the rule itself, and what the order card shows for
// an empty draft and for a cancelled order.
#include <gtest/gtest.h>

#include "OrderFixtures.h"
#include "orders/PaymentState.h"
#include "support/TestService.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using tovu::orders::OrderStatus;
using tovu::orders::PaymentState;
using tovu::orders::PaymentStatus;
using tovu::pricing::Decimal;

TEST(PaymentState, DebtAndStatusFollowWhatIsDueAndPaid) {
    struct Case {
        const char* due;
        const char* paid;
        OrderStatus order;
        const char* debt;
        PaymentStatus status;
    };
    const Case cases[] = {
        {"0", "0", OrderStatus::Request, "0.00", PaymentStatus::Pending},           // an empty draft is not paid
        {"1500", "0", OrderStatus::Reserved, "1500.00", PaymentStatus::Pending},
        {"1500", "500.50", OrderStatus::InRent, "999.50", PaymentStatus::PartlyPaid},
        {"1500", "1500", OrderStatus::InRent, "0.00", PaymentStatus::Paid},
        {"1500", "2000", OrderStatus::Completed, "-500.00", PaymentStatus::Paid},   // overpaid
        {"0", "300", OrderStatus::Request, "-300.00", PaymentStatus::Paid},
        {"1500", "0", OrderStatus::Canceled, "0.00", PaymentStatus::Paid},          // a cancelled order owes nothing
        {"1500", "700", OrderStatus::Canceled, "0.00", PaymentStatus::Paid},
        {"1500", "0", OrderStatus::Debtor, "1500.00", PaymentStatus::Pending},
    };
    for (const auto& c : cases) {
        auto state = PaymentState::of(*Decimal::parse(c.due), *Decimal::parse(c.paid), c.order);
        EXPECT_EQ(state.debt.toString(2), c.debt) << c.due << " / " << c.paid;
        EXPECT_EQ(state.status, c.status) << c.due << " / " << c.paid;
    }
    // A returned order with nothing to pay is settled, though nothing was paid.
    EXPECT_TRUE(PaymentState::of(Decimal(), Decimal(), OrderStatus::InRent).settled());
    EXPECT_FALSE(PaymentState::of(*Decimal::parse("10"), Decimal(), OrderStatus::InRent).settled());
}

TEST(PaymentState, AnEmptyDraftAwaitsPaymentAndACancelledOrderOwesNothing) {
    auto s = emptyTenant();
    long long id = createOrder(s, {{"rent_start", "2031-05-01T10:00:00Z"}, {"rent_end", "2031-05-04T10:00:00Z"}});
    auto draft = order(s, id);
    EXPECT_EQ(draft["payment_status"], 0);
    EXPECT_EQ(draft["debt"], "0.00");

    ASSERT_EQ(bulkCreate(s, {line(id, freshUnit(s), "1000")}).status, 201);
    EXPECT_EQ(order(s, id)["debt"], "3000.00");
    // Cancelled (as the cancel action leaves it), then saved again: no debt, nothing awaited.
    TestService::instance().connect()->query("UPDATE orders SET status = 3 WHERE id = ?", {id});
    ASSERT_EQ(s.patch(kOrders + std::to_string(id) + "/", {{"extra", nlohmann::json::object()}}).status, 200);
    auto cancelled = order(s, id);
    EXPECT_EQ(cancelled["debt"], "0.00");
    EXPECT_EQ(cancelled["payment_status"], 1);
    EXPECT_EQ(cancelled["price_discount"], "3000.00");  // its price stays on record
    auto sums = s.get(kOrders + "amount/").json();
    const auto& debts = sums["debt_amount_sum"];
    EXPECT_EQ(debts.is_string() ? std::stod(debts.get<std::string>()) : debts.get<double>(), 0) << sums.dump();
}
