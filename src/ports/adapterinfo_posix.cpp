// What sysfs, udev and /dev/serial tell of a port's device.
#include "ports/adapterinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A file that cannot be opened and a blank one both give an empty string, which the callers take
// as "no such attribute". Trimming drops the newline that sysfs puts after a value.
QString readValue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

// The Linux majors of the pseudo-terminal slaves.
bool isPtyMajor(unsigned major)
{
    return major >= 136 && major <= 143;
}

} // namespace

// The wording for shared names depends on byIdShared, which adapterInfo() leaves false; it appears
// only once markSharedNames() has compared the listed adapters.
QStringList AdapterInfo::systemFacts() const
{
    QStringList lines;
    const QString twin = serial.isEmpty()
        ? QStringLiteral("another adapter of the same make without a serial number")
        : QStringLiteral("another adapter of the same make and serial number");
    for (const QString &link : byId) {
        if (byIdShared)
            lines << QStringLiteral("by-id: %1 (a shared name: %2 gets it too, and the link leads "
                                    "to whichever came last; known by its socket instead)")
                         .arg(link, twin);
        else
            lines << QStringLiteral("by-id: %1").arg(link);
    }
    // A by-id name is one link with one target, so of two adapters sharing it, one can end up with
    // no link at all; this line tells why.
    if (byIdShared && byId.isEmpty())
        lines << QStringLiteral("by-id: none of its own (a shared name: the link leads to %1; "
                                "known by its socket instead)")
                     .arg(twin);
    for (const QString &link : byPath)
        lines << QStringLiteral("by-path: %1").arg(link);
    return lines;
}

AdapterInfo adapterInfo(const SystemRoots &roots, const QString &location)
{
    AdapterInfo info;
    info.location = location;
    // A bare name is taken as relative to /dev: "ttyUSB0" becomes "/dev/ttyUSB0".
    const QString absolute = QDir::cleanPath(
        QFileInfo(location).isRelative() ? QStringLiteral("/dev/") + location : location);
    info.device = roots.resolve(absolute);
    if (info.device.isEmpty())
        return info;

    // Cutting the five characters of "/dev/" keeps a subfolder, so /dev/pts/3 gives "pts/3", which
    // the pseudo-terminal test below relies on.
    if (info.device.startsWith(QLatin1String("/dev/")))
        info.name = info.device.mid(5);
    else
        info.name = QFileInfo(info.device).fileName();

    struct stat node
    {
    };
    // st_rdev is meaningful only for a device node, so each later use of it depends on isNode.
    const bool isNode = ::stat(QFile::encodeName(roots.map(info.device)).constData(), &node) == 0
        && S_ISCHR(node.st_mode);
    // Either sign is enough: the name works where no node can be examined, the major where the
    // node is named otherwise. Returning here leaves the USB fields, timer and links at their
    // defaults.
    if (info.name.startsWith(QLatin1String("pts/"))
        || (isNode && isPtyMajor(::major(node.st_rdev)))) {
        info.driver = QStringLiteral("pty");
        if (isNode)
            info.devNumbers
                = QStringLiteral("%1:%2").arg(::major(node.st_rdev)).arg(::minor(node.st_rdev));
        return info;
    }

    // /sys/class/tty/NAME/device is the port's own device; its driver link names the driver,
    // and the USB device with the ids sits above it (two levels for a usb-serial port, one for
    // an ACM interface).
    QString classDir = QStringLiteral("/sys/class/tty/") + QFileInfo(info.name).fileName();
    // A node outside /dev, or named otherwise, is found by its numbers.
    if (isNode) {
        const QString byNumbers = roots.resolve(QStringLiteral("/sys/dev/char/%1:%2")
                                                    .arg(::major(node.st_rdev))
                                                    .arg(::minor(node.st_rdev)));
        if (!byNumbers.isEmpty())
            classDir = byNumbers;
    }
    info.devNumbers = readValue(roots.map(classDir + QStringLiteral("/dev")));
    if (info.devNumbers.isEmpty() && isNode)
        info.devNumbers
            = QStringLiteral("%1:%2").arg(::major(node.st_rdev)).arg(::minor(node.st_rdev));
    const QString portDevice = roots.resolve(classDir + QStringLiteral("/device"));
    if (!portDevice.isEmpty()) {
        const QString driver = roots.resolve(portDevice + QStringLiteral("/driver"));
        // Without a driver link the path is empty, and so is the driver name.
        info.driver = QFileInfo(driver).fileName();
        QString up = portDevice;
        // Climbs from the port towards the USB device, the first folder with an idVendor. For
        // .../1-2/1-2:1.0/ttyUSB0 the levels are ttyUSB0, 1-2:1.0, then 1-2, where it stops. A
        // port that is not USB runs out of levels or leaves /sys/devices, and usb() stays false.
        for (int level = 0; level < 4 && up.startsWith(QLatin1String("/sys/devices/")); ++level) {
            const QString vendor = readValue(roots.map(up + QStringLiteral("/idVendor")));
            if (!vendor.isEmpty()) {
                info.usbDevice = up;
                info.vendorId = vendor.toLower();
                info.productId = readValue(roots.map(up + QStringLiteral("/idProduct"))).toLower();
                info.serial = readValue(roots.map(up + QStringLiteral("/serial")));
                info.manufacturer = readValue(roots.map(up + QStringLiteral("/manufacturer")));
                info.product = readValue(roots.map(up + QStringLiteral("/product")));
                break;
            }
            up = QFileInfo(up).path();
        }
        // The port's own folder is tried first, then the usb-serial bus entry of the same name.
        QString timer = portDevice + QStringLiteral("/latency_timer");
        if (!QFileInfo::exists(roots.map(timer)))
            timer = QStringLiteral("/sys/bus/usb-serial/devices/%1/latency_timer").arg(info.name);
        const QString value = readValue(roots.map(timer));
        bool ok = false;
        const int ms = value.toInt(&ok);
        // A missing file reads as empty text, which is no number, so latencyTimer keeps its -1 and
        // facts() omits it.
        if (ok) {
            info.latencyTimer = ms;
            info.latencyTimerPath = timer;
        }
    }
    info.byId = serialLinks(roots, QStringLiteral("by-id"), info.device);
    info.byPath = serialLinks(roots, QStringLiteral("by-path"), info.device);
    return info;
}

QList<AdapterInfo> portlessAdapters(const SystemRoots &)
{
    return {};
}

// Gives the links by their system names, not the mapped paths, sorted so that stableName() picks
// the same first one each time.
QStringList serialLinks(const SystemRoots &roots, const QString &folder, const QString &device)
{
    QStringList links;
    const QString system = QStringLiteral("/dev/serial/") + folder;
    const QDir dir(roots.map(system));
    // QDir::System is needed because links to device nodes do not count as plain files.
    const QStringList entries
        = dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const QString link = system + QLatin1Char('/') + entry;
        // The check for an empty device keeps links that resolve to nothing from matching it.
        if (!device.isEmpty() && roots.resolve(link) == device)
            links << link;
    }
    return links;
}
