#pragma once

#include "cli/options.h"
#include "history/recorder.h"

class TeamHistory;

// zamctl modules: each labelled module's latest known settings, one row a label. With a team
// that gave no answer, this computer's modules and exit status 2.
int runModules(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team);

// zamctl drift STANDARD.zam: the labelled modules whose latest known settings differ from the
// standard file, with the differing settings. Exit status 0 when none differ, 1 when some do, 2
// when the history cannot be read or the team gave no answer.
int runDrift(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team);

// zamctl module relabel OLD NEW, zamctl module retire LABEL: entries of their own, so that a
// module replaced on site or given a new sticker leaves the list under its old label. Nothing is
// recorded while the team gives no answer.
int runModule(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team);
