// Linux names a port by its device node.
#include "ports/portlist.h"

#include <QFile>

PortEntry extraPort(const QString &text)
{
    return { text, text };
}

bool samePort(const PortEntry &a, const PortEntry &b)
{
    return a.name == b.name || a.location == b.location;
}

QString unlistedPortLocation(const QString &name)
{
    if (name.startsWith(QLatin1String("./")) || name.startsWith(QLatin1String("../")))
        return name;
    return QStringLiteral("/dev/") + name;
}

bool phantomPort(const QString &sys, const QString &name)
{
    // Whatever the kernel names the driver (serial8250, serial, port), an unknown UART is type 0.
    QFile type(sys + QStringLiteral("/class/tty/") + name + QStringLiteral("/type"));
    if (!type.open(QIODevice::ReadOnly))
        return false;
    return type.readAll().trimmed() == "0";
}
