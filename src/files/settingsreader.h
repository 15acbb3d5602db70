#pragma once

#include "model/fieldtable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// One usable line of a settings file: the address key as the line spells it ("004", or "020_023"
// for "Memory020-023") and the number it carries.
struct FileStep
{
    std::string key;
    std::int64_t value = 0;

    bool operator==(const FileStep &) const = default;
};

// The header a settings file must carry, case included.
inline constexpr std::string_view kSettingsHeader = "[ZAM SETTINGS FILES]";

// Whether the bytes carry the header: the run from the first "[" to the next "]" is exactly
// kSettingsHeader. A file without it loads nothing.
bool hasSettingsHeader(std::string_view bytes);

// The lines of a settings file that carry a number, in file order. Empty when the file lacks the
// header. Lines and the header run are held whole, however long.
std::vector<FileStep> parseSettingsFile(std::string_view bytes);

// The number a line's value text carries: its leading characters are dropped one at a time until
// the rest reads as a number. -1 means "no number", so a value of -1 is never found.
std::optional<std::int64_t> findFileValue(std::string_view valueText);

// The setting control a step reaches: the first in component order whose name, from character 8
// on and lower-cased, begins with the key. Null when none does.
const SettingField *resolveStep(const FileStep &step);

} // namespace zam
