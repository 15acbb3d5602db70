#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zam {

enum class NameKind { EditBox, List };

// What a setting control's name says: MemListNNN, MemEditNNN or MemEditNNN_MMM, where NNN is the
// first address and MMM the last, three decimal digits each.
struct ControlName
{
    NameKind kind;
    int first;
    int count; // 1 for every list
};

// Empty when the name is not a setting control's (or its digits are not digits).
std::optional<ControlName> parseControlName(std::string_view name);

// The name's suffix from character 8 on, lower-cased: "020_023" for MemEdit020_023.
std::string controlKey(std::string_view name);

// "000" or "020-023": the address part of a file or printout line.
std::string addressLabel(std::string_view name);

std::string toLower(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

} // namespace zam
