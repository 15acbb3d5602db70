#pragma once

#include "cli/options.h"
#include "history/recorder.h"

class TeamHistory;

// zamctl modules: each labelled module's latest known settings, one row a label.
int runModules(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team);

// zamctl drift STANDARD.zam: the labelled modules whose latest known settings differ from the
// standard file, with the differing settings. Exit status 0 when none differ, 1 when some do.
int runDrift(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team);
