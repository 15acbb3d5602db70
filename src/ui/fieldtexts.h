#pragma once

#include "model/fieldtable.h"

#include <QString>

#include <span>
#include <string_view>

// The setting controls' captions, second caption lines, list items and group captions in the
// window's language. The table in model/ stays English (the core knows no Qt); the texts are
// translated here, under one context, as they are shown.
namespace fieldtexts {

inline constexpr auto kContext = "SettingFields";

// Any text of the table: a caption, a second line, an item or a group caption. A text with no
// translation (the baud rates) comes back as it is.
QString translated(std::string_view text);

// Every text of the table that has words, as lupdate is to find them.
std::span<const char *const> all();

} // namespace fieldtexts
