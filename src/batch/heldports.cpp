#include "batch/heldports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

QMutex g_mutex;
QSet<QString> g_held;

// More links in a row than this is a loop.
constexpr int kLinkHops = 40;

} // namespace

namespace HeldPorts {

QString device(const QString &location)
{
    if (location.isEmpty())
        return location;
    const QString canonical = QFileInfo(location).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // Nothing is there at the end of it: follow the links by hand, as far as they go.
    QString path = QDir::cleanPath(QFileInfo(location).absoluteFilePath());
    for (int hop = 0; hop < kLinkHops; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        path = QDir::cleanPath(info.symLinkTarget());
    }
    // The folder may still be named through a link of its own.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    return folder.isEmpty() ? path : QDir(folder).filePath(info.fileName());
}

bool claim(const QString &device)
{
    const QMutexLocker lock(&g_mutex);
    if (g_held.contains(device))
        return false;
    g_held.insert(device);
    return true;
}

void release(const QString &device)
{
    const QMutexLocker lock(&g_mutex);
    g_held.remove(device);
}

bool follow(QString &held, const QString &location)
{
    if (!QFileInfo::exists(location))
        return true;
    const QString now = device(location);
    const QMutexLocker lock(&g_mutex);
    if (now == held)
        return true;
    if (g_held.contains(now))
        return false;
    g_held.remove(held);
    g_held.insert(now);
    held = now;
    return true;
}

bool isHeld(const QString &location)
{
    const QString resolved = device(location);
    const QMutexLocker lock(&g_mutex);
    return g_held.contains(resolved);
}

QString heldReason()
{
    // In the window's language: only the window and its batch jobs hold ports.
    return QCoreApplication::translate("HeldPorts",
        "Batch programming is using this port: stop it in the Batch Programming window first.");
}

} // namespace HeldPorts
