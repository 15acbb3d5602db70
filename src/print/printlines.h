#pragma once

#include "model/fieldtable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// The first line of every printout, also the job's title.
inline constexpr std::string_view kPrintHeading = "ZAM Settings";

// A setting control as it stands in the window when the printout is made.
struct ControlReading
{
    const SettingField *field = nullptr;
    std::string text; // an edit box's text as displayed (8-bit)
    int selectedIndex = -1; // a list's chosen item, -1 when it has none
};

// "Memory 000 = 5", "Memory 020-023 = 1": the address part comes from the control's name, the
// value is an edit box's text, a tone list's code byte or an ordinary list's index.
std::string printLine(const ControlReading &control);

// One line per control, in the order given.
std::vector<std::string> printLines(std::span<const ControlReading> controls);

// A margin in millimetres as a distance in device units from the printable area's edge:
// dots per inch x millimetres / 25.4, truncated toward zero, less the printable area's offset, and
// never below 0. Values beyond what a 32-bit distance holds saturate rather than wrap.
std::int32_t marginDistance(int dotsPerInch, double millimetres, int physicalOffset);

// The margin boxes' acceptance test on a number read from the box (false when it read as none):
// the value, as single precision, must be 0 or more.
bool marginAcceptable(bool converted, double value);

} // namespace zam
