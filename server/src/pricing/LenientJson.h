#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "pricing/Decimal.h"

namespace tovu::pricing {

// Values of the price input are read leniently, exactly as the client's engine reads them:
// a number as is, a numeric text converted, anything empty or unreadable as the default.

std::optional<Decimal> readDecimal(const nlohmann::json& value);
Decimal readMoney(const nlohmann::json& value, Decimal fallback = Decimal());
// Seconds (a number or numeric text) or "days hh:mm:ss" / "hh:mm:ss", in milliseconds; else 0.
long long readDurationMs(const nlohmann::json& value);
long long durationMsFromText(std::string_view text);
long long readInteger(const nlohmann::json& value, long long fallback);
// A record id, or nullopt when empty.
std::optional<long long> readId(const nlohmann::json& value);
// true, a non-zero number, or the text "true" / "1".
bool readFlag(const nlohmann::json& value, bool fallback = false);
// A moment's text; anything that is not text is absent ("").
std::string readText(const nlohmann::json& value);
// The text of a number as the browser prints it.
std::string numberText(const nlohmann::json& value);

// The member `key` of an object, or null.
const nlohmann::json& member(const nlohmann::json& object, const char* key);

}  // namespace tovu::pricing
