#pragma once

#include "cli/options.h"

// Exit statuses of zamctl.
enum ExitStatus {
    kExitDone = 0,
    kExitDifferent = 1, // diff found differences, or --verify a mismatch
    kExitUsage = 2, // usage or file error
    kExitNoAnswer = 3, // the module did not answer as expected
    kExitNotOpened = 4, // the port could not be opened
    kExitNotKept = 5, // the backup could not be kept in the history: nothing was written
};

// Runs one parsed command; messages go to standard error, data to standard output.
int runCommand(const CliOptions &options);
