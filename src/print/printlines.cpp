#include "print/printlines.h"

#include "model/controlname.h"
#include "model/fieldvalue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zam {

namespace {

// Inches per millimetre, 0.039370078740157482516, as the conversion has always used it in 80-bit
// extended precision: a 64-bit significand times 2^-68.
constexpr std::uint64_t kInchesPerMillimetreSignificand = 0xA142850A1428532BULL;
constexpr int kInchesPerMillimetreExponent = -68;

// An unsigned 128-bit number, for exact products of two 64-bit significands.
struct Wide
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

Wide multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return { hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu) };
}

int bitLength(std::uint64_t v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

// A non-zero product rounded to 64 significant bits, to nearest with ties to even, as the 80-bit
// format rounds: the significand and the power of two that scales it.
struct Rounded
{
    std::uint64_t significand;
    int exponent;
};

Rounded roundTo64Bits(Wide n)
{
    if (n.high == 0)
        return { n.low, 0 };
    const int shift = bitLength(n.high); // bits beyond the 64 kept, 1 to 64
    const std::uint64_t kept = shift == 64 ? n.high : (n.high << (64 - shift)) | (n.low >> shift);
    // The bits shifted out, left-aligned, decide the rounding.
    const std::uint64_t rest = shift == 64 ? n.low : n.low << (64 - shift);
    constexpr std::uint64_t kHalf = 1ULL << 63;
    Rounded r { kept, shift };
    if (rest > kHalf || (rest == kHalf && (kept & 1))) {
        if (++r.significand == 0) {
            r.significand = kHalf;
            ++r.exponent;
        }
    }
    return r;
}

// dots per inch x millimetres x inches per millimetre, each product rounded to 64 significant bits
// as on the x86-64 80-bit type, then truncated toward zero; its magnitude, at most limit.
std::uint64_t truncatedDots(std::uint64_t dotsPerInch, double millimetres, std::uint64_t limit)
{
    int binaryExponent = 0;
    const double fraction = std::frexp(millimetres, &binaryExponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const Rounded first = roundTo64Bits(multiply(dotsPerInch, significand));
    const Rounded second
        = roundTo64Bits(multiply(first.significand, kInchesPerMillimetreSignificand));
    const int exponent
        = second.exponent + first.exponent + binaryExponent - 53 + kInchesPerMillimetreExponent;
    if (exponent >= 0) {
        if (exponent > 0 && (exponent >= 64 || (second.significand >> (64 - exponent)) != 0))
            return limit;
        return std::min(second.significand << exponent, limit);
    }
    if (exponent <= -64)
        return 0;
    return std::min(second.significand >> -exponent, limit);
}

std::string valueText(const ControlReading &control)
{
    switch (control.field->kind) {
    case ControlKind::EditBox:
        return control.text;
    case ControlKind::ToneList:
        // The module knows a tone by its code letter; the sheet shows the letter's number, as the
        // settings file does. A tone list that lost its choice prints -1 like any other list.
        if (control.selectedIndex < 0)
            return "-1";
        return std::to_string(static_cast<int>(toneCode(control.selectedIndex)));
    case ControlKind::List:
        break;
    }
    return std::to_string(control.selectedIndex);
}

} // namespace

std::string printLine(const ControlReading &control)
{
    return "Memory " + addressLabel(control.field->name) + " = " + valueText(control);
}

std::vector<std::string> printLines(std::span<const ControlReading> controls)
{
    std::vector<std::string> lines;
    lines.reserve(controls.size());
    for (const auto &c : controls)
        lines.push_back(printLine(c));
    return lines;
}

std::int32_t marginDistance(int dotsPerInch, double millimetres, int physicalOffset)
{
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();

    // Worked out in integers, the same on every platform whatever its floating types; the
    // 80-bit results of x86-64 are the reference.
    std::int64_t units = 0;
    if (!std::isnan(millimetres) && millimetres != 0 && dotsPerInch != 0) {
        const bool negative = (dotsPerInch < 0) != (millimetres < 0);
        const auto dots = static_cast<std::uint64_t>(std::llabs(dotsPerInch));
        if (std::isinf(millimetres)) {
            units = negative ? kMin : kMax;
        } else {
            const std::uint64_t limit = negative ? std::uint64_t { 1 } << 31 : kMax;
            const std::uint64_t magnitude = truncatedDots(dots, std::fabs(millimetres), limit);
            units = negative ? -static_cast<std::int64_t>(magnitude)
                             : static_cast<std::int64_t>(magnitude);
        }
    }

    const std::int64_t distance = units - physicalOffset;
    if (distance < 0)
        return 0;
    return distance > kMax ? kMax : static_cast<std::int32_t>(distance);
}

bool marginAcceptable(bool converted, double value)
{
    if (!converted)
        return false;
    return static_cast<float>(value) >= 0.0f;
}

} // namespace zam
