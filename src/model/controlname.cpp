/*
 * Takes control names apart by fixed position, counted from 0: the prefix in 0 to 6, the first
 * address in 7 to 9 and, after an underscore at 10, the last address in 11 to 13. Letter case is
 * ignored for ASCII letters alone, whatever the locale.
 */
#include "model/controlname.h"

#include "model/tables.h"

namespace zam {

namespace {

// Looks at the first three characters and ignores what follows, so "020_023" gives 20.
std::optional<int> threeDigits(std::string_view text)
{
    if (text.size() < 3)
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string toLower(std::string_view text)
{
    std::string out(text);
    for (auto &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && toLower(a) == toLower(b);
}

std::optional<ControlName> parseControlName(std::string_view name)
{
    const std::string prefix = toLower(name.substr(0, 7));
    NameKind kind;
    if (prefix == "memlist")
        kind = NameKind::List;
    else if (prefix == "memedit")
        kind = NameKind::EditBox;
    else
        return std::nullopt;

    const auto first = threeDigits(name.substr(7));
    if (!first || *first >= kAddressCount)
        return std::nullopt;

    int count = 1;
    if (kind == NameKind::EditBox && name.size() > 10 && name[10] == '_') {
        const auto last = threeDigits(name.substr(11));
        if (!last || *last < *first || *last >= kAddressCount)
            return std::nullopt;
        // Both ends count: MemEdit020_023 gives 23 - 20 + 1 = 4.
        count = *last - *first + 1;
    }
    return ControlName { kind, *first, count };
}

std::string controlKey(std::string_view name)
{
    return toLower(name.size() > 7 ? name.substr(7) : std::string_view {});
}

std::string addressLabel(std::string_view name)
{
    // The name needs at least 7 characters, or substr throws std::out_of_range; parseControlName
    // accepts no shorter one.
    std::string label(name.substr(7, 3));
    if (name.size() >= 14 && name[10] == '_') {
        label += '-';
        label += name.substr(11, 3);
    }
    return label;
}

} // namespace zam
