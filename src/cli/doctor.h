#pragma once

#include "cli/options.h"

// zamctl doctor: the port check, for every port or the one named.
int runDoctor(const CliOptions &options);

// zamctl ports --long: each port with its driver, ids, serial number and stable names.
int runPortsLong();
