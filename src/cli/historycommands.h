#pragma once

#include "cli/options.h"
#include "history/recorder.h"

#include <optional>

// The entry that ID names; says why when there is none or the history cannot be read, and puts
// the reason in failure when given.
std::optional<zam::history::Entry> historyEntry(
    const QString &id, zam::history::Recorder &history, QString *failure = nullptr);

class TeamHistory;

// zamctl history: the list, or history show ID. team: the server named, or null.
int runHistory(
    const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team = nullptr);
