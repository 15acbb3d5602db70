#pragma once

#include <QString>

// The ports that batch programming jobs hold, for the whole process: the main window's own
// commands ask here first and report such a port as in use instead of opening it under a job.
// A port is held as the device it leads to, so that a link (/dev/serial/by-id/...), the device's
// own name and a path through /dev/../ are one port.
namespace HeldPorts {

// The device a port's location leads to now: symbolic links followed as far as they go (also to a
// device that is not there yet), "." and ".." resolved. Resolved when a job starts and again at
// each of its opens (follow()): a link that disappears meanwhile (its adapter unplugged) leaves
// the job holding what it held.
QString device(const QString &location);

// False when the device is already held. device: as device() gave it.
bool claim(const QString &device);
// Releases exactly what claim() took.
void release(const QString &device);
// Before a job opens its port again: where its location leads now is what it holds (a by-path
// link that now names ttyUSB1 holds ttyUSB1, no longer ttyUSB0). held: what the job holds,
// updated. False, and nothing changed, when another job holds the device it now leads to. A
// location that leads nowhere now keeps the claim as it was.
bool follow(QString &held, const QString &location);
// Whether the port at location, resolved now, is held.
bool isHeld(const QString &location);

// Why a held port cannot be used now, for the link's status 7 message.
QString heldReason();

} // namespace HeldPorts
