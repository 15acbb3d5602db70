#include "batch/heldports.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

QMutex g_mutex;
QSet<QString> g_held;

// A port named by a link (/dev/serial/by-id/...) and by its device is one port.
QString key(const QString &location)
{
    const QString canonical = QFileInfo(location).canonicalFilePath();
    return canonical.isEmpty() ? location : canonical;
}

} // namespace

namespace HeldPorts {

bool claim(const QString &location)
{
    const QMutexLocker lock(&g_mutex);
    const QString k = key(location);
    if (g_held.contains(k))
        return false;
    g_held.insert(k);
    return true;
}

void release(const QString &location)
{
    const QMutexLocker lock(&g_mutex);
    g_held.remove(key(location));
}

bool isHeld(const QString &location)
{
    const QMutexLocker lock(&g_mutex);
    return g_held.contains(key(location));
}

QString heldReason()
{
    return QStringLiteral("Batch programming is using this port: stop it in the Batch "
                          "Programming window first.");
}

} // namespace HeldPorts
