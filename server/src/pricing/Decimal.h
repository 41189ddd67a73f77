#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tovu::pricing {

// Results beyond the range of the engine's arithmetic.
class PricingRangeError : public std::range_error {
public:
    PricingRangeError() : std::range_error("amounts out of range") {}
};

// Money as a fixed-point decimal counting millionths in a signed 128-bit integer. Sums and
// products are exact; a quotient is rounded once, half up, at the sixth decimal. The client's
// engine uses the same representation, so both give the same digits for the same input.
class Decimal {
public:
    using Units = __int128;
    static constexpr int kDecimals = 6;
    static constexpr Units kScale = 1000000;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(Units units) { return Decimal(units); }
    static Decimal fromInteger(long long value) { return Decimal(Units(value) * kScale); }

    // Lenient text: inner spaces dropped, a comma as the point, an exponent allowed. Empty,
    // non-numeric or larger than a quadrillion: nullopt.
    static std::optional<Decimal> parse(std::string_view text);
    // A number is read through its shortest round-trip text, as the browser prints it.
    static std::optional<Decimal> fromDouble(double value);

    constexpr Units units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }

    Decimal roundedTo(int decimals) const;
    // Text with exactly `decimals` places after rounding ("1234.50"); never "-0".
    std::string toString(int decimals = 2) const;

    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal times(long long factor) const;
    constexpr auto operator<=>(const Decimal&) const = default;

    // a × b / c rounded half up (c > 0), on raw units.
    static Units mulDiv(Units a, Units b, Units c);
    // floor(a / b) and a / b rounded with ties up, for b > 0.
    static Units floorDiv(Units a, Units b);
    static Units divRound(Units a, Units b);

private:
    constexpr explicit Decimal(Units units) : units_(units) {}
    Units units_ = 0;
};

inline Decimal minOf(Decimal a, Decimal b) { return a < b ? a : b; }
inline Decimal maxOf(Decimal a, Decimal b) { return a > b ? a : b; }

// Whitespace dropped from numbers and trimmed from texts (the client uses the same set:
// ASCII spaces, no-break space, narrow no-break space).
std::string dropSpaces(std::string_view text);
std::string_view trimSpaces(std::string_view text);

}  // namespace tovu::pricing
