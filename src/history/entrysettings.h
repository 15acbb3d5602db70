#pragma once

#include "history/historystore.h"

#include <QString>

#include <optional>
#include <vector>

// What an entry holds of a module's settings, as the window and zamctl show, compare and send it.
namespace zam::history {

// The entry's complete settings: what was sent (Send, Restore) or what a read that ran to its
// end brought (Get, Backup, Verify). Nothing for a read that failed partway or an entry without
// bytes.
std::optional<Image> entryBytes(const Entry &entry);

// The settings image after loading the entry onto base as a Get of its bytes would: the entry's
// bytes at the addresses its module's revision has, base elsewhere. The entry must have bytes.
Image imageFromEntry(const Entry &entry, const Image &base);

// "Done", or how the link failed and where: "No reply at mem 042", "Not sent at identify";
// "Stopped at mem 042" for a step the user stopped; for a Send still begun, "Sending", or
// "interrupted: the module may hold part of it" once no program is writing it.
QString outcomeText(const Entry &entry);
// Series and revision, "2e"; empty for a module never identified.
QString moduleText(const Entry &entry);

// One setting as the window shows it: its caption, its address label and its value shown.
struct SettingRow
{
    QString caption;
    QString address; // "000" or "020-023"
    QString value; // the first side
    QString other; // the second side, when two are compared
};

// The settings an image gives once in the window, in the window's order.
std::vector<SettingRow> settingRows(const Image &image);
// Only the settings in which the two differ, a's value first.
std::vector<SettingRow> differingRows(const Image &a, const Image &b);
// Only the settings in which a module differs from a standard: the standard as the window shows
// it after loading its file, the module as after a Get of its bytes; the standard's value first.
std::vector<SettingRow> differingFromStandard(const Image &standard, const Image &module);

} // namespace zam::history
