#pragma once

namespace tovu::orders {

// Stored as integers; the client holds the same numbers.
enum class OrderStatus : int {
    Request = 0,
    Reserved = 1,
    InRent = 2,
    Canceled = 3,
    Completed = 4,
    Debtor = 5,
    Exceed = 6,
};

enum class PaymentStatus : int { Pending = 0, Paid = 1, PartlyPaid = 2 };

enum class RentType : int { Duration = 0, Day = 1 };

enum class ItemKind : int { Rent = 0, Sell = 1 };

enum class OrderActionType : int {
    Reservation = 0,
    Issue = 1,
    Receivement = 2,
    Cancel = 3,
    Archive = 4,
    Collect = 5,
    Creation = 6,
    DeliveryPickup = 7,
    DeliveryIssue = 8,
};

enum class DiscountRowType : int { Discount = 0, Manual = 1 };

enum class DiscountDestination : int { Request = 0, Inventory = 1, Service = 2 };

// Statuses whose lines hold their units (the schedule and the clash check read these).
inline constexpr const char* kBookingStatuses = "(0, 1, 2, 5, 6)";
// Statuses whose unreturned lines hold their units past the planned end.
inline constexpr const char* kOutStatuses = "(2, 5, 6)";

inline int asInt(OrderStatus s) { return static_cast<int>(s); }

}  // namespace tovu::orders
