#pragma once

// A made-up Linux machine in a temporary folder, laid out as the kernel and udev lay out a real
// one: sysfs devices with their driver links and USB attributes, /dev nodes with their by-id and
// by-path links, processes in /proc with their open files, /etc/group and udev's rules and
// database. The port check and the adapter facts read it through SystemRoots.

#include "ports/portdoctor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

struct UsbAdapter
{
    QString tty; // ttyUSB0
    QString driver; // ftdi_sio
    QString vendor; // 0403
    QString product;
    QString serial; // empty: the chip has none (CH340)
    QString manufacturer;
    QString productName;
    int busPort = 2; // the root hub's port: 1-2, by-path ...usb-0:2:1.0
    QString devNumbers; // 188:0
    int latencyTimer = -1; // FTDI only
    bool acm = false; // ttyACM: the interface is the tty's device
};

class FixtureSystem
{
public:
    FixtureSystem()
    {
        root = m_dir.path();
        for (const char *folder : { "sys/class/tty", "sys/bus/usb-serial/devices", "dev/pts",
                 "dev/serial/by-id", "dev/serial/by-path", "proc", "etc/udev/rules.d",
                 "usr/lib/udev/rules.d", "run/udev/data" })
            QDir().mkpath(path(QLatin1String(folder)));
        // The owner of the fixture's files is whoever runs the test; here they are root's.
        write(QStringLiteral("etc/passwd"),
            QStringLiteral(
                "root:x:%1:%2:root:/root:/bin/bash\ntech:x:%3:%3::/home/tech:/bin/bash\n")
                .arg(::getuid())
                .arg(::getgid())
                .arg(kTechUid));
        setGroups({});
    }

    static constexpr uid_t kTechUid = 54321;
    static constexpr gid_t kTechGid = 54321;

    QString root;
    QString path(const QString &relative) const { return root + QLatin1Char('/') + relative; }
    SystemRoots roots() const { return SystemRoots::under(root); }

    // A technician's account: in the session's groups as given.
    static UserIdentity tech(const QList<gid_t> &sessionGroups)
    {
        UserIdentity me;
        me.uid = kTechUid;
        me.userName = QStringLiteral("tech");
        me.sessionGroups = sessionGroups;
        me.pid = 1;
        return me;
    }
    // The group that owns the fixture's device nodes, named dialout as on Debian.
    static gid_t nodeGroup() { return ::getgid(); }

    // /etc/group with dialout (owning the nodes) listing these members, and tech's own group.
    void setGroups(const QStringList &dialoutMembers)
    {
        write(QStringLiteral("etc/group"),
            QStringLiteral("dialout:x:%1:%2\nroot:x:0:\ntech:x:%3:\n")
                .arg(nodeGroup())
                .arg(dialoutMembers.join(QLatin1Char(',')))
                .arg(kTechGid));
    }

    // A machine whose dialout group is numbered unlike the owner of the nodes (root: uid 0 and
    // group root 0, dialout 20, as on Debian), so that a rule reading the owner's number for the
    // node's group shows. ownersGroup: the members of the group numbered as the owner.
    static gid_t apartGroup() { return ::getuid() == 20 ? 21 : 20; }
    void setGroupsApart(const QStringList &dialoutMembers, const QStringList &ownersGroup = {})
    {
        write(QStringLiteral("etc/group"),
            QStringLiteral("root:x:%1:%2\ndialout:x:%3:%4\ntech:x:%5:\n")
                .arg(::getuid())
                .arg(ownersGroup.join(QLatin1Char(',')))
                .arg(apartGroup())
                .arg(dialoutMembers.join(QLatin1Char(',')))
                .arg(kTechGid));
    }
    // Gives a node the group of setGroupsApart; only root may.
    bool nodeApart(const QString &name) const
    {
        return ::chown(QFile::encodeName(path(QStringLiteral("dev/") + name)).constData(),
                   ::getuid(), apartGroup())
            == 0;
    }

    void write(const QString &relative, const QString &text) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toLocal8Bit());
    }

    // A relative link, as the kernel and udev make them.
    void link(const QString &relative, const QString &targetRelative) const
    {
        const QString at = path(relative);
        QDir().mkpath(QFileInfo(at).path());
        QFile::remove(at);
        QFile::link(QDir(QFileInfo(at).path()).relativeFilePath(path(targetRelative)), at);
    }

    // A device node as a plain file, root's, in the group dialout, with this mode.
    void node(const QString &name, mode_t mode = 0660) const
    {
        write(QStringLiteral("dev/") + name, QString());
        ::chmod(QFile::encodeName(path(QStringLiteral("dev/") + name)).constData(), mode);
    }

    void addUsb(const UsbAdapter &a)
    {
        const QString usb
            = QStringLiteral("sys/devices/pci0000:00/0000:00:14.0/usb1/1-%1").arg(a.busPort);
        write(usb + QStringLiteral("/idVendor"), a.vendor + QLatin1Char('\n'));
        write(usb + QStringLiteral("/idProduct"), a.product + QLatin1Char('\n'));
        if (!a.serial.isEmpty())
            write(usb + QStringLiteral("/serial"), a.serial + QLatin1Char('\n'));
        write(usb + QStringLiteral("/manufacturer"), a.manufacturer + QLatin1Char('\n'));
        write(usb + QStringLiteral("/product"), a.productName + QLatin1Char('\n'));
        const QString interface = usb + QStringLiteral("/1-%1:1.0").arg(a.busPort);
        link(interface + QStringLiteral("/driver"),
            QStringLiteral("sys/bus/usb/drivers/") + a.driver);
        QDir().mkpath(path(QStringLiteral("sys/bus/usb/drivers/") + a.driver));
        QString port = interface;
        if (!a.acm) {
            // usb-serial: the port is a device of its own below the interface.
            port = interface + QLatin1Char('/') + a.tty;
            QDir().mkpath(path(QStringLiteral("sys/bus/usb-serial/drivers/") + a.driver));
            link(port + QStringLiteral("/driver"),
                QStringLiteral("sys/bus/usb-serial/drivers/") + a.driver);
            link(QStringLiteral("sys/bus/usb-serial/devices/") + a.tty, port);
            if (a.latencyTimer >= 0)
                write(port + QStringLiteral("/latency_timer"),
                    QString::number(a.latencyTimer) + QLatin1Char('\n'));
        }
        const QString ttyDir = port + QStringLiteral("/tty/") + a.tty;
        write(ttyDir + QStringLiteral("/dev"), a.devNumbers + QLatin1Char('\n'));
        link(ttyDir + QStringLiteral("/device"), port);
        link(QStringLiteral("sys/class/tty/") + a.tty, ttyDir);
        node(a.tty);
        QString id = QStringLiteral("usb-%1_%2").arg(a.manufacturer, a.productName);
        if (!a.serial.isEmpty())
            id += QLatin1Char('_') + a.serial;
        id.replace(QLatin1Char(' '), QLatin1Char('_'));
        id += a.acm ? QStringLiteral("-if00") : QStringLiteral("-if00-port0");
        link(QStringLiteral("dev/serial/by-id/") + id, QStringLiteral("dev/") + a.tty);
        link(QStringLiteral("dev/serial/by-path/") + byPath(a.busPort),
            QStringLiteral("dev/") + a.tty);
        m_byId = QStringLiteral("/dev/serial/by-id/") + id;
    }
    // The by-id name of the adapter added last.
    QString lastById() const { return m_byId; }
    static QString byPath(int busPort)
    {
        return QStringLiteral("pci-0000:00:14.0-usb-0:%1:1.0-port0").arg(busPort);
    }

    // A built-in 16550 UART, as the 8250 driver shows it.
    void addBuiltIn(const QString &tty = QStringLiteral("ttyS0"))
    {
        const QString dir = QStringLiteral("sys/devices/platform/serial8250/tty/") + tty;
        write(dir + QStringLiteral("/dev"), QStringLiteral("4:64\n"));
        link(dir + QStringLiteral("/device"), QStringLiteral("sys/devices/platform/serial8250"));
        QDir().mkpath(path(QStringLiteral("sys/bus/platform/drivers/serial8250")));
        link(QStringLiteral("sys/devices/platform/serial8250/driver"),
            QStringLiteral("sys/bus/platform/drivers/serial8250"));
        link(QStringLiteral("sys/class/tty/") + tty, dir);
        node(tty);
    }

    // Given to the group, as the nodes above: the technician of these tests owns no file here.
    void addPseudoTerminal(int number) { node(QStringLiteral("pts/%1").arg(number), 0660); }

    // A process with the devices open (as /proc shows their links: absolute system paths).
    void addProcess(int pid, const QString &command, const QStringList &openDevices = {})
    {
        const QString dir = QStringLiteral("proc/%1").arg(pid);
        write(dir + QStringLiteral("/comm"), command + QLatin1Char('\n'));
        QDir().mkpath(path(dir + QStringLiteral("/fd")));
        int fd = 3;
        for (const QString &device : openDevices)
            QFile::link(device, path(dir + QStringLiteral("/fd/%1").arg(fd++)));
    }

    // brltty's package rules, with its entry for the CH340 (and others).
    void installBrltty()
    {
        write(QStringLiteral("usr/lib/udev/rules.d/85-brltty.rules"),
            QStringLiteral("# Device: 1A86:7523\n"
                           "# Baum [NLS eReader Zoomax (20 cells)]\n"
                           "ENV{PRODUCT}==\"1a86/7523/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\", "
                           "GOTO=\"brltty_usb_run\"\n"
                           "# Device: 10C4:EA60\n"
                           "ENV{PRODUCT}==\"10c4/ea60/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"sk\", "
                           "GOTO=\"brltty_usb_run\"\n"));
    }

    // udev's record of a device with ModemManager told to leave it alone.
    void ignoredByModemManager(const QString &devNumbers)
    {
        write(QStringLiteral("run/udev/data/c") + devNumbers,
            QStringLiteral("E:ID_MM_DEVICE_IGNORE=1\nE:ID_VENDOR_ID=10c4\nG:systemd\n"));
    }

    static UsbAdapter ft232r()
    {
        return { QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"), QStringLiteral("0403"),
            QStringLiteral("6001"), QStringLiteral("A12345"), QStringLiteral("FTDI"),
            QStringLiteral("FT232R USB UART"), 2, QStringLiteral("188:0"), 16, false };
    }
    static UsbAdapter ch340()
    {
        return { QStringLiteral("ttyUSB1"), QStringLiteral("ch341"), QStringLiteral("1a86"),
            QStringLiteral("7523"), QString(), QStringLiteral("1a86"), QStringLiteral("USB Serial"),
            3, QStringLiteral("188:1"), -1, false };
    }
    static UsbAdapter cp2102()
    {
        return { QStringLiteral("ttyUSB2"), QStringLiteral("cp210x"), QStringLiteral("10c4"),
            QStringLiteral("ea60"), QStringLiteral("0001"), QStringLiteral("Silicon Labs"),
            QStringLiteral("CP2102 USB to UART Bridge Controller"), 4, QStringLiteral("188:2"), -1,
            false };
    }
    static UsbAdapter pl2303()
    {
        return { QStringLiteral("ttyUSB3"), QStringLiteral("pl2303"), QStringLiteral("067b"),
            QStringLiteral("2303"), QString(), QStringLiteral("Prolific Technology Inc."),
            QStringLiteral("USB-Serial Controller"), 5, QStringLiteral("188:3"), -1, false };
    }

private:
    QTemporaryDir m_dir;
    QString m_byId;
};
