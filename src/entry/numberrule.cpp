/*
 * Reads a number in one pass from left to right, with a single index moving over blanks, sign and
 * base prefix before the digits are taken. The magnitude is gathered unsigned and gets its sign
 * only at the end. Hexadecimal and decimal digits each have their own overflow test.
 */
#include "entry/numberrule.h"

namespace zam {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int64_t> readNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0'
        && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    const std::string_view digits = text.substr(i);
    // A sign or prefix alone, such as "-" or "$", is no number.
    if (digits.empty())
        return std::nullopt;

    std::uint64_t magnitude = 0;
    if (hex) {
        int significant = 0;
        for (char c : digits) {
            const int d = hexDigit(c);
            if (d < 0)
                return std::nullopt;
            // Leading zeros do not count towards the 16 digits.
            if (significant > 0 || d != 0)
                ++significant;
            if (significant > 16)
                return std::nullopt;
            magnitude = (magnitude << 4) | static_cast<std::uint64_t>(d);
        }
        // A pattern, not a magnitude: 0xFFFFFFFFFFFFFFFF is -1, and "-" negates it modulo 2^64.
        return static_cast<std::int64_t>(negative ? (~magnitude + 1) : magnitude);
    }

    constexpr std::uint64_t kMaxPositive = 9223372036854775807ULL;
    // The lowest value, -2^63, has a magnitude one above the highest positive one.
    const std::uint64_t limit = negative ? kMaxPositive + 1 : kMaxPositive;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so nothing wraps: after 922337203685477580 a positive number
        // may still take a 7, but not an 8.
        if (magnitude > (limit - d) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + d;
    }
    return static_cast<std::int64_t>(negative ? (~magnitude + 1) : magnitude);
}

} // namespace zam
