#pragma once
#include <optional>
#include <string>

namespace tovu::orders {

// Seconds since the epoch of an ISO 8601 moment (a moment without offset is
// taken in the service's zone); nullopt when it is not one.
std::optional<long long> epochSeconds(const std::string& moment);

// A tariff period in seconds: a number of seconds, "D HH:MM:SS" or "HH:MM:SS"
// (missing parts count as 0); 0 for empty or unreadable text.
long long durationSeconds(const std::string& text);

}  // namespace tovu::orders
