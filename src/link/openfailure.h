#pragma once

#include "link/port.h"

#include <QString>

// Why a port did not open, in words a technician can act on: the device is missing, busy, or
// not ours to use (then naming the group that owns it). refused: the port layer was denied access
// (which, on a node we may use, means another program holds it); portError is its own text.
QString openFailureReason(const QString &location, bool refused, const QString &portError);

// The device itself is held (locked) by another program, whatever name it was opened by.
QString heldReason(const QString &location);

// The permission case alone, for a device node owned by the given group.
QString permissionReason(const QString &location, const QString &group);

// The same judgement as a kind, for scripts.
zam::OpenFailure openFailureKind(const QString &location, bool refused);

// What the system shows of a port that did not open (openfailure_posix.cpp looks at the device
// node, openfailure_win.cpp tries the COM port once more).
struct PortExamination
{
    enum class Finding {
        Missing, // no such device node, no such COM port
        NotPermitted, // a node this user may not open; detail: the group it belongs to
        Held, // another program has the port
        Failed, // the system's own reason, in detail
        Present, // nothing wrong that the system shows: the port layer's error is the reason
    };
    Finding finding = Finding::Present;
    // The port as people know it: /dev/ttyUSB0, COM3.
    QString name;
    QString detail;
    // A Windows COM port, where a Linux build has a device node.
    bool comPort = false;
};
PortExamination examinePort(const QString &location);
