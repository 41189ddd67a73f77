/*
 * Small text helpers for lower-casing, trimming, splitting, URL percent-coding and strict integer
 * parsing. Lower-casing decodes UTF-8 one code point at a time, maps it through fixed range rules
 * and encodes it again; the other functions work on plain bytes.
 */
#include "common/Text.h"

#include <charconv>

namespace tovu {
namespace {

char32_t lowerCodepoint(char32_t c) {
    // ASCII capitals move up by 32; all other ASCII stays as it is.
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // Latin-1 capitals C0..DE move up by 32, except D7, the multiplication sign.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x130) return 'i';
    // In this block, even code points are taken as capitals whose lower case is the next code
    // point.
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0 && c != 0x138) return c + 1;
    // Cyrillic А..Я sit 32 below а..я, and 0x400..0x40F sit 80 below 0x450..0x45F.
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    // From 0x460 to 0x4FF, even code points map to the next one, except 0x482..0x489, which are
    // left alone.
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 0 && c != 0x482 && (c < 0x483 || c > 0x489)) return c + 1;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    // Encodes a code point in 1 to 4 bytes by its size, with the usual UTF-8 lead and continuation
    // bits.
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string toLowerUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The length comes from the lead byte alone: 110xxxxx means 2, 1110xxxx means 3, 11110xxx
        // means 4; a continuation byte or F8..FF gives 0.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text is also copied byte by byte.
        if (len == 0 || i + len > s.size()) {  // invalid byte: keep as is
            out += s[i++];
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // The output can come out shorter than the input (0x130 becomes 'i'), so the reserve above
        // is only a hint.
        appendUtf8(out, lowerCodepoint(c));
        i += len;
    }
    return out;
}

std::string trim(std::string_view s) {
    // Only space, tab, LF and CR are trimmed; vertical tab and form feed stay.
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// Always returns at least one piece: "" gives one empty string, "a,,b" gives "a", "" and "b", and
// a trailing separator gives a trailing empty piece.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(sep, start);
        out.emplace_back(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    return out;
}

std::string percentDecode(std::string_view s, bool plusAsSpace) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+' && plusAsSpace) out += ' ';
        else if (c == '%' && i + 2 < s.size()) {
            auto hex = [](char h) -> int {
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                return -1;
            };
            // Reached only when two characters follow the '%'. A non-hex pair keeps the '%' as a
            // literal, and so does a '%' with fewer than two characters after it.
            int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
            if (hi < 0 || lo < 0) { out += c; continue; }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else out += c;
    }
    return out;
}

std::string percentEncode(std::string_view s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        // Letters, digits, "-_.~" and ',' pass through. Every other byte, each byte of a multibyte
        // UTF-8 character included, becomes %XX in upper-case hex, e.g. a space becomes "%20".
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == ',')
            out += static_cast<char>(c);
        else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// substr clamps to the text, so a prefix longer than s compares unequal and gives false.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool parseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars accepts a leading '-' but not a '+', so a plus is skipped by hand.
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    // Values out of range fail with result_out_of_range, and b != e rejects a lone "+".
    return ec == std::errc() && p == e && b != e;
}

}  // namespace tovu
