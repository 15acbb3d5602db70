#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>

#ifdef _WIN32
// Windows has no numeric accounts; the port check there asks other questions.
using uid_t = unsigned int;
using gid_t = unsigned int;
#endif

// Where the port check and the adapter facts read the system from. On a running system these are
// /sys, /dev, /proc, /etc and /run/udev; a test (or a technician looking at a copy of another
// machine's tree) points them into a folder shaped the same way.
struct SystemRoots
{
    QString sys = QStringLiteral("/sys");
    QString dev = QStringLiteral("/dev");
    QString proc = QStringLiteral("/proc");
    QString etc = QStringLiteral("/etc"); // group, passwd, udev/rules.d
    QString runUdev = QStringLiteral("/run/udev"); // udev's database of devices
    QString libUdev = QStringLiteral("/usr/lib/udev"); // the rules packages install

    // Every root inside folder: folder/sys, folder/dev, ..., folder/usr/lib/udev.
    static SystemRoots under(const QString &folder);
    // The running system, or the tree ZAMCFG_ROOT names.
    static SystemRoots current();
    bool isRunningSystem() const { return sys == QLatin1String("/sys"); }

    // A path as the system names it (/dev/ttyUSB0) where it lies under these roots, and back.
    // Paths outside the five roots stay as they are.
    QString map(const QString &systemPath) const;
    QString unmap(const QString &path) const;
    // Follows every link of a system path inside the roots; empty when it leads nowhere.
    QString resolve(const QString &systemPath) const;
};

// Who is asking: the account and the groups of this login session.
struct UserIdentity
{
    uid_t uid = 0;
    QString userName;
    QList<gid_t> sessionGroups; // the effective group and the supplementary ones
    pid_t pid = 0; // this process, which is not another holder of a port

    static UserIdentity current();
};

// A line of /etc/group.
struct GroupEntry
{
    QString name;
    gid_t gid = 0;
    QStringList members;
};
QList<GroupEntry> readGroups(const SystemRoots &roots);
QString groupName(const QList<GroupEntry> &groups, gid_t gid);
// The name of a user in /etc/passwd; the number when it has none.
QString userName(const SystemRoots &roots, uid_t uid);
