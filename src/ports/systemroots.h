#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#ifdef _WIN32

#include <functional>

// Whether a device Windows keeps a record of is plugged in now, and the problem Device Manager
// shows for it.
struct DeviceNode
{
    enum class Presence { Present, Absent, Unknown };
    Presence presence = Presence::Unknown;
    unsigned problem = 0; // Device Manager's code: 28 no driver, 10 cannot start; 0 none
};
using DeviceNodeReader = std::function<DeviceNode(const QString &instanceId)>;
// Asks Windows' device tree (the configuration manager).
DeviceNode readDeviceNode(const QString &instanceId);

// A handle of another process on a character device, as Windows' handle table shows it.
struct OpenDevice
{
    pid_t pid = 0;
    QString image; // the program's file name: putty.exe
    QString device; // the kernel's name of what it opened: \Device\VCP0
};
struct OpenDevices
{
    QList<OpenDevice> devices;
    int unreadable = 0; // processes this account may not look into
    bool complete = true; // false: the search was given up before its end
};
using OpenDeviceReader = std::function<OpenDevices()>;
// Walks the handle table of every process this account may look into.
OpenDevices readOpenDevices();

// A registry value as the port check reads it.
struct RegistryValue
{
    enum class Type { Missing, Text, Texts, Number, Other };
    Type type = Type::Missing;
    QStringList texts; // REG_SZ and REG_EXPAND_SZ: one; REG_MULTI_SZ: each
    quint32 number = 0; // REG_DWORD

    QString text() const { return texts.value(0); }
};

// Where the port check reads Windows from: the registry's HKEY_LOCAL_MACHINE (the Enum tree of
// SYSTEM\CurrentControlSet, HARDWARE\DEVICEMAP\SERIALCOMM), the device tree and the handle table of
// the running system. A test points them at a key laid out like HKEY_LOCAL_MACHINE and at answers
// of its own.
struct SystemRoots
{
    QString machine = QStringLiteral("HKEY_LOCAL_MACHINE");
    DeviceNodeReader nodes = readDeviceNode;
    OpenDeviceReader handles = readOpenDevices;

    // A key laid out like HKEY_LOCAL_MACHINE, for example HKEY_CURRENT_USER\Software\X: nothing is
    // known of its devices' presence, nor of the processes of the machine it describes.
    static SystemRoots under(const QString &key);
    // The running system.
    static SystemRoots current();
    bool isRunningSystem() const { return machine == QLatin1String("HKEY_LOCAL_MACHINE"); }
    // Windows opens a port by its name: there is no tree of device files to map a path into.
    QString map(const QString &systemPath) const { return systemPath; }

    // Keys are named from HKEY_LOCAL_MACHINE down: "SYSTEM\\CurrentControlSet\\Enum\\USB".
    // The name a technician finds the key under in regedit and reg: HKEY_LOCAL_MACHINE\key.
    static QString systemName(const QString &key);
    QStringList subkeys(const QString &key) const;
    QStringList valueNames(const QString &key) const;
    RegistryValue value(const QString &key, const QString &name) const;
};

// Who is asking: the account, whether it runs as administrator, and this process.
struct UserIdentity
{
    QString userName;
    bool administrator = false;
    pid_t pid = 0; // this process, which is not another holder of a port

    static UserIdentity current();
};

#else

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

#endif
