#pragma once

#include "history/entrysettings.h"
#include "history/historystore.h"

#include <QString>

#include <vector>

// Each labelled module's latest known settings, and how they stand against a site's standard
// settings file. Shared by the History window and zamctl's modules and drift.
namespace zam::history {

struct ModuleState
{
    Entry entry; // where the settings come from: its label, time, user, host and kind
    Image image; // the settings image the window would hold after loading the entry
    QString siteCode; // the Site Code setting (mem 020-023) as the window shows it
    // Empty when the settings are known; else why not ("unknown since partial Send at 030"):
    // then image is the module's defaults and siteCode empty.
    QString unknown;
};

// Which kind of entry the settings come from: "Get", "Backup", "Send", "Restore" or "Verified
// Send".
QString sourceText(const Entry &entry);

// The Site Code setting as the window shows it ("1").
QString siteCodeOf(const Image &image);

// Whether a Site Code as shown matches the one asked for: the same number ("0042" is 42), else
// the same text.
bool sameSiteCode(const QString &shown, const QString &asked);

// Every labelled module (site and label, as moduleKey() names it), sorted by label then site;
// with siteCode not empty, only those whose Site Code is that (a module whose settings are
// unknown is kept: it may hold any). Throws HistoryError.
std::vector<ModuleState> moduleStates(Store &store, const QString &siteCode = {});

// The entries that record a module retired (newLabel empty) or relabelled, for program: the
// Retire of its label first (were the second lost, the module would be missing from the list,
// never listed twice), then the Relabel that carries its settings, or that they are unknown, to
// the new label. The module's site and identity go with both.
std::vector<Entry> relabelEntries(
    const ModuleState &module, const QString &newLabel, const QString &program);

struct ModuleDrift
{
    ModuleState module;
    std::vector<SettingRow> rows; // caption, address, the standard's value, the module's
};

// The modules whose settings differ from the standard (the image the window holds after
// loading the standard's file), each with the differing settings. Only the addresses the
// module's revision has are compared: a module cannot hold what it lacks. A module whose
// settings are unknown differs, with no rows: nobody can say it holds the standard.
std::vector<ModuleDrift> driftFrom(const std::vector<ModuleState> &modules, const Image &standard);

} // namespace zam::history
