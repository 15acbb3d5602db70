#pragma once

#include "batch/programjob.h"

#include <QString>

// What a programming job says about itself, the same in the Batch window and in zamctl. The texts
// for a person follow the window's language; zamctl installs no translation and stays English.
namespace JobText {

// "waiting for a module", "programming 42/100", "done: remove the module", ...
QString state(zam::batch::JobState state, int done, int total);

// One word for scripts: ok, mismatch, failed, incomplete, stopped, unverified, refused.
QString outcomeWord(zam::batch::Outcome outcome);

// The outcome for a person: "ok, 6 of 100 written", "already set; verified", "verify mismatch at
// 007, 012", "Could not read data from
// ZAM. (backup, at 020)", "incomplete at 042: stopped", ...
QString outcome(const zam::batch::ModuleResult &result);

// The admitted addresses that were not written because they already held their value: 0 unless
// only the differing ones were written.
int alreadySet(const zam::batch::ModuleResult &result);

// "2e", or "??" for a module that was never identified.
QString identity(const zam::batch::ModuleResult &result);

// "007, 012"
QString addresses(const std::vector<int> &addresses);

} // namespace JobText
