/*
 * Implements the fixed-point money arithmetic: text and doubles are read into a count of
 * millionths, values are rounded and printed, and sums, differences and multiples throw
 * PricingRangeError on 128-bit overflow. Reading runs dropSpaces, then a scanner of sign, digits,
 * point and exponent, then one scaling to six decimals with a single half-up rounding through
 * divRound. fromDouble, roundedTo, toString and mulDiv all reuse divRound, so every rounding here
 * sends ties toward positive infinity.
 */
#include "pricing/Decimal.h"

#include <charconv>

namespace tovu::pricing {
namespace {

using Units = Decimal::Units;
// Parsed values beyond ±10^15 whole units, i.e. ±10^21 millionths, are rejected.
constexpr Units kInputLimit = Units(1000000000000000LL) * Decimal::kScale;  // 10^15
// Caps significant digits so the accumulated integer stays below 10^30, well inside the 128-bit
// range.
constexpr size_t kMaxDigits = 30;

// Repeated multiplication; parse passes exponents up to 37, and 10^37 still fits a signed 128-bit
// integer.
Units powerOfTen(int exponent) {
    Units value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the space at `text[at]`, 0 when there is none.
size_t spaceAt(std::string_view text, size_t at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    // The ASCII space plus tab, line feed, vertical tab, form feed and carriage return (0x09 to
    // 0x0D).
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // The bounds are tested before reading the following bytes, so a cut-off sequence at the end
    // is not taken for a space.
    if (c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xA0) return 2;  // U+00A0
    if (c == 0xE2 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80 &&
        static_cast<unsigned char>(text[at + 2]) == 0xAF) {
        return 3;  // U+202F
    }
    return 0;
}

}  // namespace

// Removes every space of the set anywhere in the text, e.g. "1 234,50" becomes "1234,50"; all
// other bytes are kept.
std::string dropSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t space = spaceAt(text, i);
        if (space > 0) {
            i += space;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::string_view trimSpaces(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t space = spaceAt(text, begin);
        if (space == 0) break;
        begin += space;
    }
    size_t end = text.size();
    while (end > begin) {
        // The spaces of the set end in 0x09-0x0D, 0x20, 0xA0 or 0xAF; look back for a whole one.
        size_t found = 0;
        // The condition keeps the look-back inside the part not yet trimmed from the front, so
        // leading and trailing spaces are never counted twice.
        for (size_t length : {size_t(1), size_t(2), size_t(3)}) {
            if (end >= begin + length && spaceAt(text, end - length) == length) {
                found = length;
                break;
            }
        }
        if (found == 0) break;
        end -= found;
    }
    return text.substr(begin, end - begin);
}

Units Decimal::floorDiv(Units a, Units b) {
    Units q = a / b;
    // C++ division truncates toward zero, so an inexact negative quotient is one too high: -7 / 2
    // gives -3, lowered to -4.
    if (a % b != 0 && a < 0) --q;
    return q;
}

Units Decimal::divRound(Units a, Units b) {
    const Units q = floorDiv(a, b);
    const Units r = a - q * b;
    // Ties go up: 15 / 10 gives 2, while -5 / 10 gives floor -1 with remainder 5, and 5 >= 5
    // yields 0.
    return r >= b - r ? q + 1 : q;
}

Units Decimal::mulDiv(Units a, Units b, Units c) {
    Units product;
    // The full product must fit 128 bits before dividing, else PricingRangeError.
    if (__builtin_mul_overflow(a, b, &product)) throw PricingRangeError();
    return divRound(product, c);
}

std::optional<Decimal> Decimal::parse(std::string_view input) {
    std::string text = dropSpaces(input);
    // Only the first comma becomes a point; any further comma stops the scan early and the input
    // gives nullopt.
    if (const size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const size_t wholeBegin = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    // Whole and fraction digits are joined into one digit string; fractionLength later moves the
    // point back.
    std::string digits(text, wholeBegin, at - wholeBegin);
    size_t fractionLength = 0;
    if (at < text.size() && text[at] == '.') {
        const size_t fractionBegin = ++at;
        while (at < text.size() && isDigit(text[at])) ++at;
        fractionLength = at - fractionBegin;
        digits.append(text, fractionBegin, fractionLength);
    }
    // Text with no digit before or after the point ("", "-", ".", "e5") is not a number.
    if (digits.empty()) return std::nullopt;
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool exponentNegative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponentNegative = text[at++] == '-';
        const size_t exponentBegin = at;
        while (at < text.size() && text[at] == '0') ++at;
        const size_t significantBegin = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        // An "e" needs at least one digit; leading zeros were skipped, so "1e0005" reads as
        // exponent 5 and "1e000" as 0.
        if (at == exponentBegin) return std::nullopt;
        const size_t length = at - significantBegin;
        // A longer exponent saturates: the value is then far outside the range or rounds to 0.
        exponent = length > 9 ? 1000000000LL : (length == 0 ? 0 : std::stoll(text.substr(significantBegin, length)));
        if (exponentNegative) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;

    const size_t firstSignificant = digits.find_first_not_of('0');
    // All-zero input such as "-0" or "000.000" is zero whatever its length or exponent.
    if (firstSignificant == std::string::npos) return Decimal();
    const std::string significant = digits.substr(firstSignificant);
    if (significant.size() > kMaxDigits) return std::nullopt;
    Units value = 0;
    for (char c : significant) value = value * 10 + (c - '0');
    if (negative) value = -value;
    // The power of ten that moves the digits to millionths: "1234.5" gives digits 12345,
    // fractionLength 1, shift 0 - 1 + 6 = 5, so 1234500000 units.
    const long long shift = exponent - static_cast<long long>(fractionLength) + kDecimals;
    Units scaled;
    if (shift >= 0) {
        // Keeps the product below 10^22 so the multiplication cannot overflow; the range check
        // below applies the real limit.
        if (static_cast<long long>(significant.size()) + shift > 22) return std::nullopt;
        scaled = value * powerOfTen(static_cast<int>(shift));
    } else {
        // At most 30 digits divided by 10^38 or more always rounds to 0; otherwise one half-up
        // rounding, e.g. "2.5e-6" has shift -1 and 25 / 10 rounds to 3 units.
        scaled = -shift > 37 ? 0 : divRound(value, powerOfTen(static_cast<int>(-shift)));
    }
    if (scaled > kInputLimit || scaled < -kInputLimit) return std::nullopt;
    return Decimal(scaled);
}

std::optional<Decimal> Decimal::fromDouble(double value) {
    char buffer[64];
    // to_chars without a format prints the shortest text that reads back to the same double, e.g.
    // 0.1 as "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return std::nullopt;
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // Finite values print only digits, sign, point and "e", so an n or i marks inf or nan.
    if (text.find_first_of("ni") != std::string_view::npos) return std::nullopt;  // inf, nan
    return parse(text);
}

Decimal Decimal::roundedTo(int decimals) const {
    // For 2 decimals the step is 10000: 1.234567 is 1234567 units, which rounds to 123 steps, i.e.
    // 1.230000.
    const Units step = powerOfTen(kDecimals - decimals);
    return Decimal(divRound(units_, step) * step);
}

std::string Decimal::toString(int decimals) const {
    // Rounding before taking the sign means a value that rounds to zero, such as -0.004 at two
    // places, prints "0.00".
    Units units = divRound(units_, powerOfTen(kDecimals - decimals));
    const bool negative = units < 0;
    if (negative) units = -units;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(units % 10)));
        units /= 10;
    } while (units > 0);
    // Left-pads so at least one digit stands before the point: 5 units at two places becomes
    // "005", printed "0.05".
    if (digits.size() < static_cast<size_t>(decimals) + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - decimals);
    if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
    return negative ? "-" + text : text;
}

Decimal Decimal::operator+(Decimal other) const {
    Units sum;
    // The overflow builtins report 128-bit wraparound so it surfaces as PricingRangeError instead
    // of a wrong amount; the same holds for the difference and the multiple below.
    if (__builtin_add_overflow(units_, other.units_, &sum)) throw PricingRangeError();
    return Decimal(sum);
}

Decimal Decimal::operator-(Decimal other) const {
    Units difference;
    if (__builtin_sub_overflow(units_, other.units_, &difference)) throw PricingRangeError();
    return Decimal(difference);
}

Decimal Decimal::times(long long factor) const {
    Units product;
    if (__builtin_mul_overflow(units_, Units(factor), &product)) throw PricingRangeError();
    return Decimal(product);
}

}  // namespace tovu::pricing
