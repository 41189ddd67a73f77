/*
 * Converts loosely typed JSON values of the price input into decimals, integers, ids, flags, texts
 * and durations, falling back to a default instead of failing. Numbers and numeric strings all
 * pass through readDecimal and Decimal's lenient parser, so readInteger and readId accept the same
 * spellings as money and then require a whole value within ±(2^53 − 1). member returns a shared
 * null for absent keys, so lookups can be chained.
 */
#include "pricing/LenientJson.h"

#include <charconv>

namespace tovu::pricing {
namespace {

constexpr long long kMaxSafe = 9007199254740991LL;  // 2^53 − 1, the client's exact integers
// Absent members are returned as a reference to this, so it has static lifetime.
const nlohmann::json kNull;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits at `at` (at least one) as a saturating number.
std::optional<Decimal::Units> digitsAt(std::string_view text, size_t& at) {
    const size_t begin = at;
    Decimal::Units value = 0;
    while (at < text.size() && isDigit(text[at])) {
        // Growth stops past 2^100 while digits are still consumed, so a huge run saturates instead
        // of overflowing 128 bits.
        if (value < Decimal::Units(1) << 100) value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (at == begin) return std::nullopt;
    return value;
}

long long safeOrZero(Decimal::Units value) {
    // Values outside the client's exact integers collapse to 0 rather than giving a different
    // number.
    return value > kMaxSafe || value < -kMaxSafe ? 0 : static_cast<long long>(value);
}

}  // namespace

const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    // A non-object or a missing key gives the shared null, so member(member(x, "a"), "b") works on
    // any input.
    if (!object.is_object()) return kNull;
    const auto found = object.find(key);
    return found == object.end() ? kNull : *found;
}

std::string numberText(const nlohmann::json& value) {
    // Integers keep their exact digits; floats use their shortest round-trip text.
    if (value.is_number_integer()) return value.dump();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
    return std::string(buffer, result.ptr);
}

std::optional<Decimal> readDecimal(const nlohmann::json& value) {
    // A float is read from its shortest text, so 0.1 becomes exactly 0.100000 rather than its
    // binary value.
    if (value.is_number_float()) return Decimal::fromDouble(value.get<double>());
    if (value.is_number()) return Decimal::parse(value.dump());
    if (value.is_string()) return Decimal::parse(value.get_ref<const std::string&>());
    // null, booleans, arrays and objects have no value.
    return std::nullopt;
}

Decimal readMoney(const nlohmann::json& value, Decimal fallback) { return readDecimal(value).value_or(fallback); }

long long durationMsFromText(std::string_view input) {
    // Plain seconds first: "90" is 90,000,000 millionths of a second, divided by 1000 to 90,000
    // ms.
    if (const auto seconds = Decimal::parse(input)) return safeOrZero(Decimal::divRound(seconds->units(), 1000));
    // [days <spaces>] hours:minutes[:seconds[.fraction]]
    const std::string_view text = trimSpaces(input);
    size_t at = 0;
    Decimal::Units days = 0;
    // The first space or tab, if any, ends the day count; only the days may carry a sign.
    const size_t space = text.find_first_of(" \t");
    if (space != std::string_view::npos) {
        bool negative = false;
        if (text[0] == '+' || text[0] == '-') {
            negative = text[0] == '-';
            at = 1;
        }
        const auto parsed = digitsAt(text, at);
        // The day digits must reach exactly that space, so "1x 02:00" gives 0.
        if (!parsed || at != space) return 0;
        days = negative ? -*parsed : *parsed;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    const auto hours = digitsAt(text, at);
    // Hours and a colon are required; minutes follow, and seconds are optional.
    if (!hours || at >= text.size() || text[at] != ':') return 0;
    ++at;
    const auto minutes = digitsAt(text, at);
    if (!minutes) return 0;
    Decimal::Units secondsMs = 0;
    if (at < text.size()) {
        if (text[at] != ':') return 0;
        const size_t begin = ++at;
        if (!digitsAt(text, at)) return 0;
        if (at < text.size() && text[at] == '.') {
            ++at;
            while (at < text.size() && isDigit(text[at])) ++at;
        }
        // The seconds must be digits with an optional fraction and nothing after; the same text is
        // then parsed for its exact value.
        if (at != text.size()) return 0;
        const auto seconds = Decimal::parse(text.substr(begin));
        secondsMs = Decimal::divRound(seconds.value_or(Decimal()).units(), 1000);
    }
    // Bounding each part by 2^90 keeps the sum below inside 128 bits.
    if (days > Decimal::Units(1) << 90 || days < -(Decimal::Units(1) << 90) || *hours > Decimal::Units(1) << 90 ||
        *minutes > Decimal::Units(1) << 90) {
        return 0;
    }
    // "1 02:30:15.5" gives 86,400,000 + 150 × 60,000 + 15,500 = 95,415,500 ms.
    return safeOrZero(days * 86400000 + (*hours * 60 + *minutes) * 60000 + secondsMs);
}

long long readDurationMs(const nlohmann::json& value) {
    // Numbers and numeric text count as seconds; only a string that is not numeric is tried in the
    // clock form.
    if (const auto seconds = readDecimal(value)) return safeOrZero(Decimal::divRound(seconds->units(), 1000));
    if (!value.is_string()) return 0;
    return durationMsFromText(value.get_ref<const std::string&>());
}

long long readInteger(const nlohmann::json& value, long long fallback) {
    const auto parsed = readDecimal(value);
    // Only whole values count: "12.0" gives 12, "12.5" the fallback.
    if (!parsed || parsed->units() % Decimal::kScale != 0) return fallback;
    const Decimal::Units whole = parsed->units() / Decimal::kScale;
    return whole > kMaxSafe || whole < -kMaxSafe ? fallback : static_cast<long long>(whole);
}

std::optional<long long> readId(const nlohmann::json& value) {
    // These empty markers mean no id rather than an unreadable one.
    if (value.is_null() || value.is_boolean() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        return std::nullopt;
    }
    const auto parsed = readDecimal(value);
    if (!parsed || parsed->units() % Decimal::kScale != 0) return std::nullopt;
    const Decimal::Units whole = parsed->units() / Decimal::kScale;
    if (whole > kMaxSafe || whole < -kMaxSafe) return std::nullopt;
    return static_cast<long long>(whole);
}

bool readFlag(const nlohmann::json& value, bool fallback) {
    if (value.is_boolean()) return value.get<bool>();
    // Any non-zero number, a fraction included, is true.
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        std::string text(trimSpaces(value.get_ref<const std::string&>()));
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Any other text, "yes" or "" included, is false; only values that are neither booleans,
        // numbers nor text take the fallback.
        return text == "true" || text == "1";
    }
    return fallback;
}

std::string readText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace tovu::pricing
