#pragma once

#include <span>
#include <string_view>

namespace zam {

enum class ControlKind { EditBox, List, ToneList };

enum class SettingGroup { RS232, Wiegand, ClockData, IButton, Tarvik };

// One setting control of the main window. The table below is the one place that describes
// them; the window, the settings file, the printout and the command-line tool all read it.
struct SettingField
{
    std::string_view
        name; // MemListNNN, MemEditNNN or MemEditNNN_MMM: the name carries the addresses
    ControlKind kind;
    SettingGroup group;
    std::string_view caption;
    std::string_view caption2; // second caption line, empty when there is none
    std::span<const std::string_view> items; // list items, index 0 first; empty for edit boxes
    int maxLength; // edit boxes only
};

// The 29 setting controls in component order, which is ascending address order.
std::span<const SettingField> settingFields();

// The setting control whose name matches (case-insensitively), or null.
const SettingField *findSettingField(std::string_view name);

struct GroupInfo
{
    SettingGroup group;
    std::string_view objectName;
    std::string_view caption; // with its accelerator ampersands
};

std::span<const GroupInfo> settingGroups();

} // namespace zam
