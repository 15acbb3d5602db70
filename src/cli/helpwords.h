#pragma once

#include <QString>

#include <span>
#include <string_view>

// The passages of zamctl's help that name the system's own things: its port names and device
// paths, where the history and the server's password are kept, what the port check looks at.
// A help text names each in braces, "{port-option}", and is given the system's passage there.
struct HelpPassage
{
    std::string_view name;
    std::string_view text;
};

// This system's passages (helpwords_posix.cpp, helpwords_win.cpp).
std::span<const HelpPassage> helpPassages();

// The help text with this system's passages in place.
QString withHelpPassages(const char *text);
