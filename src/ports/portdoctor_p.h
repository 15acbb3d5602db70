#pragma once

// What the port check of either system words alike: a line of the report, and the CTS line as
// opening the port showed it.
#include "ports/portdoctor.h"

namespace doctor {

CheckLine fine(const QString &check, const QString &text);
CheckLine problem(
    const QString &check, const QString &text, const QString &why, const QStringList &fix);

// pseudoTerminal: the port is one, which has no modem lines to read.
CheckLine ctsCheck(const CtsReading &reading, bool pseudoTerminal);

// The device line of a port that went away while it was checked; the report says so too.
void disappeared(PortReport &report, const QString &device);

// Whether a process's open file is the device: Linux compares paths as they are, Windows its
// device names without regard to case.
bool sameDevice(const QString &file, const QString &device);

} // namespace doctor
