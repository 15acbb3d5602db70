#pragma once

#include <QString>

// How Windows names a serial port to people (COM3) and where a program opens it (\\.\COM3). Only
// the device path opens COM10 and above, and any port a driver names otherwise (CNCA0).
namespace PortName {

// A bare name (no folder, no drive) as the device path that opens it; a path stays as it is.
QString windowsDevicePath(const QString &name);

// The name people know a port by: the device path without its \\.\ (or //./).
QString windowsPortName(const QString &location);

} // namespace PortName
