#pragma once

#include "files/settingsapply.h"
#include "model/fieldtable.h"

#include <span>
#include <string>
#include <string_view>

namespace zam {

// The value a control's line carries: an edit box's text as it stands (empty, "007" or "00" are
// written unchanged), a list's item index, a tone list's code letter as its decimal character code.
std::string settingsFileValue(const SettingField &field, const ControlValue &value);

// "MemoryNNN = value\n", or "MemoryNNN-MMM = value\n" for an edit box over several addresses.
std::string settingsFileLine(const SettingField &field, std::string_view valueText);

// The whole file for these control values, one per setting control in component order: the
// header, an empty line, and one line per control, each ended by a bare line feed.
std::string writeSettingsFile(std::span<const ControlValue> values);

} // namespace zam
