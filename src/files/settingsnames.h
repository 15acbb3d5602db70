#pragma once

#include <string>
#include <string_view>

namespace zam {

// The settings files' extension, in lower case.
inline constexpr std::string_view SettingsExtension = ".zam";

// The file dialogs' filter, "description|pattern": "ZAM Settings File (*.zam)|*.ZAM".
extern const std::string SettingsFilter;

// The path a save goes to: the chosen path with ".zam" appended unless its file-name part (after
// the last '/', '\' or ':') already holds ".zam" somewhere, compared with case.
std::string settingsSavePath(std::string_view chosen);
// The same rule on a name in UTF-16, as the window's file dialogs give it.
std::u16string settingsSavePath(std::u16string_view chosen);

// A "description|pattern[;pattern]|..." filter in the form Qt's file dialogs take:
// "description (pattern pattern)", filters joined by ";;". Patterns the description already shows
// in parentheses are kept, so "ZAM Settings File (*.zam)|*.ZAM" offers both spellings on a system
// whose file names have case.
std::string dialogNameFilter(std::string_view filter);

} // namespace zam
