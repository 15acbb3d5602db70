#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zam {

// Reads a signed 64-bit integer: leading blanks, an optional sign, then decimal digits or "$",
// "0x", "0X" and hexadecimal digits, and nothing after. Hexadecimal takes at most 16 significant
// digits as a two's-complement pattern. Empty when the text is not such a number.
std::optional<std::int64_t> readNumber(std::string_view text);

// The same, with a fallback for a text that is not a number.
inline std::int64_t readNumber(std::string_view text, std::int64_t fallback)
{
    return readNumber(text).value_or(fallback);
}

} // namespace zam
