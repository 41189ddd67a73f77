/*
 * Validates and compares text without turning it into binary numbers or dates. The decimal helpers
 * work on the digit text itself, so no precision is lost to floating point. scale reduces a number
 * to a sign, its significant digits and a power of ten for comparison, and rounding carries
 * through the digit string. The other checks each walk their input once, byte by byte.
 */
#include "common/InputChecks.h"

#include <algorithm>
#include <string>

namespace tovu {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isLowerAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z'); }

// A number as digits and a power of ten: value = sign * digits * 10^exponent, with the
// digits free of leading and trailing zeros (empty for zero).
struct Scaled {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

// Trace of "-012.50e1": negative; digits "1250" with exponent -2 after the fraction; exponent -1
// after "e1"; then the trailing zero moves into the exponent, giving "125" with exponent 0, which
// is -125.
std::optional<Scaled> scale(std::string_view s) {
    Scaled n;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
    bool any = false;
    for (; i < s.size() && isDigit(s[i]); ++i, any = true)
        if (!(n.digits.empty() && s[i] == '0')) n.digits += s[i];
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i, any = true) {
            // Leading zeros are dropped before the first significant digit, but every fraction
            // digit still lowers the exponent, so "0.05" becomes digits "5" with exponent -2.
            if (!(n.digits.empty() && s[i] == '0')) n.digits += s[i];
            --n.exponent;
        }
    }
    // At least one mantissa digit is required, so ".", "-" and "e5" are rejected.
    if (!any) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) minus = s[i++] == '-';
        // An exponent marker needs digits after it: "1e" and "1e+" are rejected here, and "1ex" by
        // the end check.
        if (i == s.size()) return std::nullopt;
        long long e = 0;
        for (; i < s.size() && isDigit(s[i]); ++i)
            if (e < 1000000000) e = e * 10 + (s[i] - '0');  // saturates; such values only compare
        n.exponent += minus ? -e : e;
    }
    if (i != s.size()) return std::nullopt;
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
        ++n.exponent;
    }
    // Zero in any spelling, "-0.0" included, ends up unsigned with empty digits.
    if (n.digits.empty()) n.negative = false;
    return n;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned cp;
        // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 and above only
        // values beyond U+10FFFF. They fail here, along with stray continuation bytes 80..BF.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        else return false;
        // A sequence cut off by the end of the text fails.
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong three- and four-byte forms show up after decoding as a code point too small for
        // their length; surrogates D800..DFFF fail too.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

bool isPlainDecimal(std::string_view s, size_t maxWholeDigits) {
    // "-" and ".5" fail for lack of whole digits, and "5." fails for an empty fraction;
    // maxWholeDigits counts only the digits before the dot.
    size_t i = s.size() && s[0] == '-' ? 1 : 0;
    size_t whole = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++whole;
    if (whole == 0 || whole > maxWholeDigits) return false;
    if (i == s.size()) return true;
    if (s[i] != '.' || i + 1 == s.size()) return false;
    for (++i; i < s.size(); ++i)
        if (!isDigit(s[i])) return false;
    return true;
}

std::optional<std::string> roundDecimalText(std::string_view s, int decimals) {
    // Using the text's own length as the whole-digit limit leaves the whole part unbounded.
    if (!isPlainDecimal(s, s.size()) || decimals < 0) return std::nullopt;
    bool negative = s[0] == '-';
    std::string_view body = negative ? s.substr(1) : s;
    auto dot = body.find('.');
    std::string whole(body.substr(0, dot));
    std::string_view frac = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    std::string kept(frac.substr(0, std::min(frac.size(), static_cast<size_t>(decimals))));
    kept.resize(static_cast<size_t>(decimals), '0');
    std::string digits = whole + kept;
    // Only the first dropped digit decides the rounding. For "1.005" to 2 places, digits "100" are
    // kept, the dropped digit is '5', and the carry gives "101", read back as "1.01".
    if (frac.size() > static_cast<size_t>(decimals) && frac[static_cast<size_t>(decimals)] >= '5') {
        // The carry turns trailing 9s into 0s. "9.995" gives "999", all nines, so a '1' is
        // prepended and the result is "10.00".
        size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
        if (k == 0) digits.insert(digits.begin(), '1');
        else ++digits[k - 1];
    }
    size_t wholeLen = digits.size() - static_cast<size_t>(decimals);
    // Leading zeros are stripped but one whole digit is always kept, so "007.5" gives "7.5" and
    // "0.4" keeps its "0".
    size_t lead = 0;
    while (lead + 1 < wholeLen && digits[lead] == '0') ++lead;
    std::string out = digits.substr(lead, wholeLen - lead);
    if (decimals > 0) out += "." + digits.substr(wholeLen);
    // The minus comes back only if a nonzero digit survived, so "-0.004" to 2 places gives "0.00".
    if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
    return out;
}

std::optional<int> compareDecimalText(std::string_view a, std::string_view b) {
    auto x = scale(a), y = scale(b);
    if (!x || !y) return std::nullopt;
    int sx = x->digits.empty() ? 0 : x->negative ? -1 : 1;
    int sy = y->digits.empty() ? 0 : y->negative ? -1 : 1;
    // Different signs, or both zero, settle the order without looking at the digits.
    if (sx != sy || sx == 0) return sx < sy ? -1 : sx > sy ? 1 : 0;
    // Same sign: compare magnitudes by the place of the leading digit, then digit by digit.
    long long lx = static_cast<long long>(x->digits.size()) + x->exponent;
    // Because scale strips leading and trailing zeros, the place of the leading digit is size plus
    // exponent. "6500" is "65" with exponent 2, place 4; "20000" is "2" with exponent 4, place 5;
    // so 6500 is smaller.
    long long ly = static_cast<long long>(y->digits.size()) + y->exponent;
    // With equal places, string order of the digits is numeric order, because a prefix is the
    // smaller number: "12" comes before "125" for 1.2 and 1.25.
    int magnitude = lx != ly ? (lx < ly ? -1 : 1) : x->digits.compare(y->digits) < 0 ? -1 : x->digits == y->digits ? 0 : 1;
    // The sign flips the magnitude order for negatives, where the larger magnitude is the smaller
    // number.
    return sx * magnitude;
}

std::optional<std::string> isoFromDottedDay(std::string_view s) {
    // Only the shape and the digits are checked; day and month ranges are not, so any two digits
    // pass.
    if (s.size() < 10 || s[2] != '.' || s[5] != '.') return std::nullopt;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!isDigit(s[i])) return std::nullopt;
    return std::string(s.substr(6, 4)) + "-" + std::string(s.substr(3, 2)) + "-" + std::string(s.substr(0, 2)) +
           std::string(s.substr(10));
}

bool looksLikeEmail(std::string_view s, bool oneAt) {
    size_t at = std::string_view::npos, lastDot = std::string_view::npos;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isSpace(s[i])) return false;
        if (s[i] == '@') {
            // With oneAt false a second '@' is allowed, and the first one splits the local part
            // from the domain.
            if (at != std::string_view::npos && oneAt) return false;
            if (at == std::string_view::npos) at = i;
        } else if (s[i] == '.') {
            lastDot = i;
        }
    }
    // lastDot is the last dot anywhere, so a dot only in the local part fails, and "a@.b" fails
    // because the dot may not follow the '@' directly.
    return at != std::string_view::npos && at > 0 && lastDot != std::string_view::npos && lastDot > at + 1 &&
           lastDot + 1 < s.size();
}

bool isSlug(std::string_view s) {
    if (s.empty() || s.front() == '-' || s.back() == '-') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // s[i - 1] is read only for a hyphen, which cannot sit at index 0 after the check above;
        // two hyphens in a row fail.
        if (s[i] == '-' ? s[i - 1] == '-' : !isLowerAlnum(s[i])) return false;
    }
    return true;
}

bool isIdentifier(std::string_view s, size_t maxLength) {
    // Upper case is allowed here, unlike in isSlug, and a leading digit is not rejected.
    if (s.empty() || s.size() > maxLength) return false;
    for (char c : s)
        if (!isDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '_') return false;
    return true;
}

}  // namespace tovu
