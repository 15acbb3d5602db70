// Windows names a port COM3 and opens it as \\.\COM3; its names ignore case.
#include "ports/portlist.h"

#include "link/portname.h"

PortEntry extraPort(const QString &text)
{
    return { PortName::windowsPortName(text), PortName::windowsDevicePath(text) };
}

bool samePort(const PortEntry &a, const PortEntry &b)
{
    return QString::compare(a.name, b.name, Qt::CaseInsensitive) == 0
        || QString::compare(a.location, b.location, Qt::CaseInsensitive) == 0;
}

QString unlistedPortLocation(const QString &name)
{
    return PortName::windowsDevicePath(name);
}

bool phantomPort(const QString &, const QString &)
{
    // Windows lists only the COM ports a driver made.
    return false;
}
