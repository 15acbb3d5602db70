// Linux names a port by its device node.
#include "ports/portlist.h"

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
