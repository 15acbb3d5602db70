/*
 * Translates between paths as the system names them and the places they are read from, which may
 * be a folder holding a copy of the tree. One table pairs each root member with its system path,
 * and under, map and unmap all walk it. resolve chains them: map, follow the links, unmap the
 * result.
 */
#include "ports/systemroots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>


namespace {

struct Root
{
    QString SystemRoots::*field;
    const char *system;
};

// A root added to SystemRoots needs a row here, or under leaves it at its default and map passes
// its paths through unchanged.
constexpr Root kRoots[] = {
    { &SystemRoots::sys, "/sys" },
    { &SystemRoots::dev, "/dev" },
    { &SystemRoots::proc, "/proc" },
    { &SystemRoots::etc, "/etc" },
    { &SystemRoots::runUdev, "/run/udev" },
    { &SystemRoots::libUdev, "/usr/lib/udev" },
};

bool under(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

SystemRoots SystemRoots::under(const QString &folder)
{
    SystemRoots roots;
    for (const Root &r : kRoots)
        roots.*r.field = folder + QLatin1String(r.system);
    return roots;
}

SystemRoots SystemRoots::current()
{
    const QString folder = qEnvironmentVariable("ZAMCFG_ROOT");
    return folder.isEmpty() ? SystemRoots() : under(QDir::cleanPath(folder));
}

QString SystemRoots::map(const QString &systemPath) const
{
    for (const Root &r : kRoots) {
        const QString system = QLatin1String(r.system);
        // The leading :: reaches the helper above; a bare under would name the static member.
        if (::under(systemPath, system))
            return this->*r.field + systemPath.mid(system.size());
    }
    return systemPath;
}

QString SystemRoots::unmap(const QString &path) const
{
    for (const Root &r : kRoots) {
        // The roots may themselves lie behind links (a temporary folder under /tmp -> /private).
        for (const QString &root :
            { this->*r.field, QFileInfo(this->*r.field).canonicalFilePath() }) {
            if (!root.isEmpty() && ::under(path, root))
                return QLatin1String(r.system) + path.mid(root.size());
        }
    }
    return path;
}

QString SystemRoots::resolve(const QString &systemPath) const
{
    // canonicalFilePath is empty for a missing file or a dangling link, and that emptiness is
    // passed on.
    const QString canonical = QFileInfo(map(systemPath)).canonicalFilePath();
    return canonical.isEmpty() ? QString() : unmap(canonical);
}
