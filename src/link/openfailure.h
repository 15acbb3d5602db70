#pragma once

#include "link/port.h"

#include <QString>

// Why a port did not open, in words a technician can act on: the device is missing, busy, or
// not ours to use (then naming the group that owns it). refused: the port layer was denied access
// (which, on a node we may use, means another program holds it); portError is its own text.
QString openFailureReason(const QString &location, bool refused, const QString &portError);

// The permission case alone, for a device node owned by the given group.
QString permissionReason(const QString &location, const QString &group);

// The same judgement as a kind, for scripts.
zam::OpenFailure openFailureKind(const QString &location, bool refused);
