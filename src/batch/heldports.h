#pragma once

#include <QString>

// The ports that batch programming jobs hold, for the whole process: the main window's own
// commands ask here first and report such a port as in use instead of opening it under a job.
namespace HeldPorts {

// False when the port is already held. location: where the system opens the port.
bool claim(const QString &location);
void release(const QString &location);
bool isHeld(const QString &location);

// Why a held port cannot be used now, for the link's status 7 message.
QString heldReason();

} // namespace HeldPorts
