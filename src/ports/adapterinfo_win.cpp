// What Windows tells of a port: whether it lists a COM port of that name.
#include "ports/adapterinfo.h"

#include "ports/portlist.h"

AdapterInfo adapterInfo(const SystemRoots &, const QString &location)
{
    AdapterInfo info;
    info.location = location;
    QString name = location;
    if (name.startsWith(QLatin1String("\\\\.\\")))
        name = name.mid(4);
    for (const PortEntry &port : listSerialPorts()) {
        if (port.name.compare(name, Qt::CaseInsensitive) == 0
            || port.location.compare(location, Qt::CaseInsensitive) == 0) {
            info.device = port.name;
            info.name = port.name;
            break;
        }
    }
    return info;
}
