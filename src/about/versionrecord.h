#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zam {

// The version record the executable carries, shaped as a Windows version resource: a translation
// entry (language and code page) naming the string table to read. In text form:
//
//   Translation = 0409 04E4
//   [040904E4]
//   FileVersion = 1.10.0.0
//   LegalCopyright = ...
struct VersionRecord
{
    struct Translation
    {
        std::uint16_t language = 0;
        std::uint16_t codePage = 0;
    };
    std::optional<Translation> translation;
    std::map<std::string, std::map<std::string, std::string>> stringTables; // by "040904E4"
};

VersionRecord parseVersionRecord(std::string_view text);

// A string of the table the translation entry names; empty when either is missing.
std::optional<std::string> versionString(const VersionRecord &record, std::string_view key);

} // namespace zam
