#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tovu {

// Checks of text that comes from outside. Each one is a single pass over its input with
// no recursion, so neither time nor stack grows beyond the length of the value.

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code
// points beyond U+10FFFF.
bool isValidUtf8(std::string_view s);

// A plain decimal: optional '-', 1 to maxWholeDigits digits, optionally '.' and at least
// one digit. No exponent, spaces or '+'.
bool isPlainDecimal(std::string_view s, size_t maxWholeDigits);
// A plain decimal rounded half away from zero to `decimals` places, exactly ("1.005" ->
// "1.01"); "-0.00" comes out as "0.00". nullopt when `s` is not a plain decimal.
std::optional<std::string> roundDecimalText(std::string_view s, int decimals);
// Numeric order of two decimal texts ("100" == "100.00", "6500" < "20000"); an exponent is
// read too ("1.5e+20"). nullopt when either is not a number.
std::optional<int> compareDecimalText(std::string_view a, std::string_view b);

// "DD.MM.YYYY..." as "YYYY-MM-DD..." (the rest kept as it is); nullopt without that start.
std::optional<std::string> isoFromDottedDay(std::string_view s);

// "local@domain.tld": no spaces, an '@' after the first character and a dot after the
// domain's first character, not last. `oneAt`: no second '@'.
bool looksLikeEmail(std::string_view s, bool oneAt = true);
// Lower-case words of Latin letters and digits joined by single hyphens ("bike-2").
bool isSlug(std::string_view s);
// 1 to maxLength characters of Latin letters, digits and '_'.
bool isIdentifier(std::string_view s, size_t maxLength);

}  // namespace tovu
