#include "link/portname.h"

namespace {

const QLatin1String kDevicePrefix("\\\\.\\");
const QLatin1String kDevicePrefixSlashed("//./");

bool isDevicePath(const QString &text)
{
    return text.startsWith(kDevicePrefix) || text.startsWith(kDevicePrefixSlashed);
}

} // namespace

namespace PortName {

QString windowsDevicePath(const QString &name)
{
    if (name.isEmpty() || isDevicePath(name))
        return name;
    // A folder or a drive in it: the user named a file, not a port.
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char(':')))
        return name;
    return kDevicePrefix + name;
}

QString windowsPortName(const QString &location)
{
    return isDevicePath(location) ? location.mid(kDevicePrefix.size()) : location;
}

} // namespace PortName
