/*
 * Reads the text form of a version record line by line into a translation entry and named string
 * tables, then looks strings up in the table that the translation names. Lines it cannot use are
 * skipped rather than reported, so a damaged record shows itself as an empty lookup. The record
 * holds copies and does not depend on the text after parsing.
 */
#include "about/versionrecord.h"

#include <cstdio>

namespace zam {

namespace {

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// At most four digits keep the value within 16 bits. A sign, a "0x" prefix or an inner blank is
// refused; "04E4" gives 1252.
std::optional<std::uint16_t> hex16(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<std::uint16_t>(value);
}

std::optional<VersionRecord::Translation> parseTranslation(std::string_view value)
{
    const auto gap = value.find_first_of(" \t");
    if (gap == std::string_view::npos)
        return std::nullopt;
    const auto language = hex16(trim(value.substr(0, gap)));
    const auto codePage = hex16(trim(value.substr(gap)));
    if (!language || !codePage)
        return std::nullopt;
    return VersionRecord::Translation { *language, *codePage };
}

} // namespace

VersionRecord parseVersionRecord(std::string_view text)
{
    VersionRecord record;
    std::string section;
    bool inSection = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);

        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = std::string(trim(line.substr(1, line.size() - 2)));
            inSection = true;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        if (!inSection) {
            // A Translation counts here only before the first section. The first one that parses
            // wins: a malformed one leaves the entry empty, so a later one may still fill it.
            if (key == "Translation" && !record.translation)
                record.translation = parseTranslation(value);
            continue;
        }
        // A repeated key keeps its last value, and a repeated section adds to the same table.
        record.stringTables[section][std::string(key)] = std::string(value);
    }
    return record;
}

std::optional<std::string> versionString(const VersionRecord &record, std::string_view key)
{
    if (!record.translation)
        return std::nullopt;
    // Room for eight hex digits and the closing null. Table names are matched by exact case, so
    // 0x0409 and 0x04E4 find "040904E4" but not "040904e4".
    char name[9];
    std::snprintf(
        name, sizeof name, "%04X%04X", record.translation->language, record.translation->codePage);
    const auto table = record.stringTables.find(name);
    if (table == record.stringTables.end())
        return std::nullopt;
    const auto entry = table->second.find(std::string(key));
    if (entry == table->second.end())
        return std::nullopt;
    return entry->second;
}

} // namespace zam
