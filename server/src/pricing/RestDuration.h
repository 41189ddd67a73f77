#pragma once
#include "pricing/OrderInput.h"

namespace tovu::pricing {

// Seconds of the days off (`restDates`) inside the order's period: a whole day each, except
// that the start date counts from the order's start to the next midnight and the end date
// from its midnight to the order's end. `restDurationMs` of daily orders with a weekday record
// is this × 1000.
long long restDurationSeconds(const OrderInput& input);

}  // namespace tovu::pricing
