#pragma once

#include <QString>

// The ports that batch programming jobs hold, for the whole process: the main window's own
// commands ask here first and report such a port as in use instead of opening it under a job.
// A port is held as the device it leads to, so that a link (/dev/serial/by-id/...), the device's
// own name and a path through /dev/../ are one port.
namespace HeldPorts {

// The device a port's location leads to now: symbolic links followed as far as they go (also to a
// device that is not there yet), "." and ".." resolved. Resolve once when a job starts and keep
// it: a link that disappears later (its adapter unplugged) no longer leads anywhere.
QString device(const QString &location);

// False when the device is already held. device: as device() gave it.
bool claim(const QString &device);
// Releases exactly what claim() took.
void release(const QString &device);
// Whether the port at location, resolved now, is held.
bool isHeld(const QString &location);

// Why a held port cannot be used now, for the link's status 7 message.
QString heldReason();

} // namespace HeldPorts
