#pragma once

#include <string>
#include <string_view>

namespace zam {

// What the About box shows before it has read a version record, and keeps when there is none.
inline constexpr std::string_view kDesignVersionText = "Version 0.00";
inline constexpr std::string_view kDesignCopyrightText = "Copyright (C) Orvane";

// The file version cut twice at its last ".": "1.10.0.0" gives "1.10", "1.10" gives "".
std::string cutVersion(std::string_view fileVersion);

// "Version " followed by the cut file version.
std::string versionLabel(std::string_view fileVersion);

} // namespace zam
