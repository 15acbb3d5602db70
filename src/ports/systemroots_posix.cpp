// Where a POSIX system is read from, who is asking, and the accounts and groups as it keeps them.
#include "ports/systemroots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Pairs a member of SystemRoots with the path it stands for, so that one loop can serve every
// root.
struct Root
{
    QString SystemRoots::*field;
    const char *system;
};

constexpr Root kRoots[] = {
    { &SystemRoots::sys, "/sys" },
    { &SystemRoots::dev, "/dev" },
    { &SystemRoots::proc, "/proc" },
    { &SystemRoots::etc, "/etc" },
    { &SystemRoots::runUdev, "/run/udev" },
    { &SystemRoots::libUdev, "/usr/lib/udev" },
};

// The added slash keeps the match to whole path components: "/dev/ttyS0" lies under "/dev",
// "/device" does not.
bool under(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// An unreadable file gives no lines, the same as an empty one, so callers fall back to plain
// numbers.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    // An empty variable counts as unset. cleanPath drops a trailing slash, so "/tmp/box/" gives
    // "/tmp/box/dev" and not "/tmp/box//dev", which the prefix tests in unmap would miss.
    return folder.isEmpty() ? SystemRoots() : under(QDir::cleanPath(folder));
}

QString SystemRoots::map(const QString &systemPath) const
{
    for (const Root &r : kRoots) {
        const QString system = QLatin1String(r.system);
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
            // A root that does not exist has an empty canonical path; without this check the
            // prefix would be a lone "/" and match every absolute path.
            if (!root.isEmpty() && ::under(path, root))
                return QLatin1String(r.system) + path.mid(root.size());
        }
    }
    return path;
}

QString SystemRoots::resolve(const QString &systemPath) const
{
    // The canonical path may run through links above the root itself, which is why unmap also
    // tries each root's canonical form.
    const QString canonical = QFileInfo(map(systemPath)).canonicalFilePath();
    return canonical.isEmpty() ? QString() : unmap(canonical);
}

UserIdentity UserIdentity::current()
{
    UserIdentity me;
    // The effective ids are the ones the kernel checks when a file is opened.
    me.uid = ::geteuid();
    me.pid = ::getpid();
    if (const passwd *pw = ::getpwuid(me.uid))
        me.userName = QString::fromLocal8Bit(pw->pw_name);
    else
        me.userName = QString::number(me.uid);
    me.sessionGroups.append(::getegid());
    // The first call only asks for the number of groups; the second fills the list. If that one
    // fails it returns -1 and the loop does not run.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        QList<gid_t> groups(count);
        const int got = ::getgroups(count, groups.data());
        for (int i = 0; i < got; ++i) {
            // The effective group is already in the list and may be among the supplementary ones
            // as well.
            if (!me.sessionGroups.contains(groups[i]))
                me.sessionGroups.append(groups[i]);
        }
    }
    return me;
}

QList<GroupEntry> readGroups(const SystemRoots &roots)
{
    QList<GroupEntry> groups;
    for (const QString &line : readLines(roots.etc + QStringLiteral("/group"))) {
        const QStringList fields = line.split(QLatin1Char(':'));
        // A usable line is name:password:gid:members. An empty member list still yields four
        // fields, so "dialout:x:20:" is kept with no members.
        if (fields.size() < 4 || line.startsWith(QLatin1Char('#')))
            continue;
        bool ok = false;
        // Entries whose gid is not a plain number are left out rather than read as group 0.
        const uint gid = fields[2].toUInt(&ok);
        if (!ok)
            continue;
        groups.append({ fields[0], static_cast<gid_t>(gid),
            fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts) });
    }
    return groups;
}

QString groupName(const QList<GroupEntry> &groups, gid_t gid)
{
    // The first entry wins when two groups share a gid; an unlisted gid is shown as its number.
    for (const GroupEntry &g : groups) {
        if (g.gid == gid)
            return g.name;
    }
    return QString::number(gid);
}

QString userName(const SystemRoots &roots, uid_t uid)
{
    for (const QString &line : readLines(roots.etc + QStringLiteral("/passwd"))) {
        const QStringList fields = line.split(QLatin1Char(':'));
        // Compared as text, so a line with a malformed uid simply fails to match.
        if (fields.size() >= 3 && fields[2] == QString::number(uid))
            return fields[0];
    }
    return QString::number(uid);
}
