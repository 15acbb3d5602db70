#pragma once

#include "cli/options.h"
#include "history/recorder.h"

#include <optional>

// The entry that ID names; says why when there is none or the history cannot be read.
std::optional<zam::history::Entry> historyEntry(const QString &id, zam::history::Recorder &history);

// zamctl history: the list, or history show ID.
int runHistory(const CliOptions &options, zam::history::Recorder &history);
