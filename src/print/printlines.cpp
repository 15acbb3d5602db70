#include "print/printlines.h"

#include "model/controlname.h"
#include "model/fieldvalue.h"

#include <cmath>
#include <limits>

namespace zam {

namespace {

// Inches per millimetre, as the conversion has always used it.
constexpr long double kInchesPerMillimetre = 0.039370078740157482516L;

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

    const long double exact
        = static_cast<long double>(dotsPerInch) * millimetres * kInchesPerMillimetre;
    std::int64_t units = 0;
    if (std::isnan(exact))
        units = 0;
    else if (exact >= static_cast<long double>(kMax))
        units = kMax;
    else if (exact <= static_cast<long double>(kMin))
        units = kMin;
    else
        units = static_cast<std::int64_t>(std::trunc(exact));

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
