// What Windows tells of a port: whether it lists a COM port of that name, the device instance
// behind it in the registry's Enum tree (its driver's service, USB ids, serial number, an FTDI
// adapter's latency timer), and the USB serial adapters it made no COM port of.
#include "ports/adapterinfo.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <windows.h>

namespace {

const QString kEnum = QStringLiteral("SYSTEM\\CurrentControlSet\\Enum");
const QString kSerialComm = QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM");
// The FTDI driver's own default, used when the value is missing or unreadable.
constexpr int kFtdiDefaultTimer = 16;

QString instanceKey(const QString &instanceId)
{
    return kEnum + QLatin1Char('\\') + instanceId;
}

// Texts an .inf wrote as "@oem12.inf,%ch340%;USB-SERIAL CH340": the words after the last ';'.
QString display(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    return text.mid(text.lastIndexOf(QLatin1Char(';')) + 1);
}

// The COM ports Windows lists (HARDWARE\DEVICEMAP\SERIALCOMM): kernel device -> COM name.
QList<std::pair<QString, QString>> serialComm(const SystemRoots &roots)
{
    QList<std::pair<QString, QString>> ports;
    for (const QString &device : roots.valueNames(kSerialComm)) {
        const RegistryValue name = roots.value(kSerialComm, device);
        if (name.type == RegistryValue::Type::Text && !name.text().isEmpty())
            ports.append({ device, name.text() });
    }
    return ports;
}

QString dosDeviceTarget(const QString &name)
{
    wchar_t target[1024];
    if (!QueryDosDeviceW(reinterpret_cast<const wchar_t *>(name.utf16()), target, 1024))
        return {};
    return QString::fromWCharArray(target);
}

int presenceRank(const DeviceNode &node)
{
    switch (node.presence) {
    case DeviceNode::Presence::Present:
        return 0;
    case DeviceNode::Presence::Unknown:
        return 1;
    case DeviceNode::Presence::Absent:
        break;
    }
    return 2;
}

// The device instance whose Device Parameters name the COM port. An adapter unplugged long ago may
// keep the same name in its record: the one plugged in now wins.
QString instanceOfPort(const SystemRoots &roots, const QString &port, DeviceNode *node)
{
    QString best;
    int bestRank = 3;
    for (const QString &enumerator : roots.subkeys(kEnum)) {
        const QString enumeratorKey = kEnum + QLatin1Char('\\') + enumerator;
        for (const QString &device : roots.subkeys(enumeratorKey)) {
            const QString deviceKey = enumeratorKey + QLatin1Char('\\') + device;
            for (const QString &instance : roots.subkeys(deviceKey)) {
                const QString key = deviceKey + QLatin1Char('\\') + instance;
                const RegistryValue name = roots.value(
                    key + QStringLiteral("\\Device Parameters"), QStringLiteral("PortName"));
                if (name.type != RegistryValue::Type::Text
                    || name.text().compare(port, Qt::CaseInsensitive) != 0)
                    continue;
                const QString id
                    = enumerator + QLatin1Char('\\') + device + QLatin1Char('\\') + instance;
                const DeviceNode n = roots.nodes(id);
                if (presenceRank(n) < bestRank) {
                    best = id;
                    bestRank = presenceRank(n);
                    *node = n;
                }
            }
        }
    }
    return best;
}

// The USB vendor and product ids a device's name holds: VID_1A86&PID_7523 under USB,
// VID_0403+PID_6001+A12345A under FTDIBUS.
std::pair<QString, QString> usbIds(const QString &device)
{
    static const QRegularExpression ids(QStringLiteral("VID_([0-9A-F]{4})[&+]PID_([0-9A-F]{4})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = ids.match(device);
    if (!match.hasMatch())
        return {};
    return { match.captured(1).toLower(), match.captured(2).toLower() };
}

// The facts of one device instance's record.
void readInstance(
    const SystemRoots &roots, const QString &id, const DeviceNode &node, AdapterInfo &info)
{
    const QString key = instanceKey(id);
    info.instanceId = id;
    info.node = node;
    info.driver = roots.value(key, QStringLiteral("Service")).text();
    info.friendlyName = display(roots.value(key, QStringLiteral("FriendlyName")).text());
    info.product = display(roots.value(key, QStringLiteral("DeviceDesc")).text());
    info.manufacturer = display(roots.value(key, QStringLiteral("Mfg")).text());
    info.compatibleIds = roots.value(key, QStringLiteral("CompatibleIDs")).texts;

    const QStringList parts = id.split(QLatin1Char('\\'));
    const auto [vendor, product] = usbIds(parts.value(1));
    info.vendorId = vendor;
    info.productId = product;
    const QString enumerator = parts.value(0).toUpper();
    if (enumerator == QLatin1String("FTDIBUS")) {
        // The FTDI bus names a port by the chip's serial number and the port's letter (A, B, ...).
        const QString serialAndPort = parts.value(1).section(QLatin1Char('+'), 2);
        info.serial = serialAndPort.left(serialAndPort.size() - 1);
        const QString parameters = key + QStringLiteral("\\Device Parameters");
        const RegistryValue timer = roots.value(parameters, QStringLiteral("LatencyTimer"));
        info.latencyTimerPath = SystemRoots::systemName(parameters);
        if (timer.type == RegistryValue::Type::Number) {
            info.latencyTimer = int(timer.number);
        } else {
            info.latencyTimer = kFtdiDefaultTimer;
            info.latencyNote = timer.type == RegistryValue::Type::Missing
                ? QStringLiteral("no LatencyTimer value, so the driver's default")
                : QStringLiteral("LatencyTimer is not a REG_DWORD, so the driver ignores it and "
                                 "keeps its default");
        }
    } else if (enumerator == QLatin1String("USB") && !parts.value(2).contains(QLatin1Char('&'))) {
        // Windows names a USB device by its serial number when it has one, else by where it is
        // plugged in (5&2B1C&0&2).
        info.serial = parts.value(2);
    }
}

bool hasPort(const SystemRoots &roots, const QString &id)
{
    return roots
               .value(instanceKey(id) + QStringLiteral("\\Device Parameters"),
                   QStringLiteral("PortName"))
               .type
        != RegistryValue::Type::Missing;
}

// USB\VID_1A86&PID_7523\5&2B1C&0&2, unlike COM5 and \\.\COM5.
bool looksLikeInstance(const QString &location)
{
    return location.contains(QLatin1Char('\\')) && !location.startsWith(QLatin1String("\\\\"));
}

} // namespace

QStringList AdapterInfo::systemFacts() const
{
    QStringList lines;
    if (!friendlyName.isEmpty())
        lines << QCoreApplication::translate("AdapterInfo", "in Device Manager: %1")
                     .arg(friendlyName);
    if (!instanceId.isEmpty())
        lines << QCoreApplication::translate("AdapterInfo", "device instance: %1").arg(instanceId);
    if (!kernelName.isEmpty())
        lines << QCoreApplication::translate("AdapterInfo", "kernel device: %1").arg(kernelName);
    return lines;
}

ChipFamily chipFamily(const QString &vendorId, const QStringList &compatibleIds)
{
    const QString vendor = vendorId.toLower();
    if (vendor == QLatin1String("0403"))
        return { QCoreApplication::translate("AdapterInfo", "an FTDI chip"),
            QCoreApplication::translate(
                "AdapterInfo", "FTDI's VCP driver (the CDM package on FTDI's web site)"),
            false };
    if (vendor == QLatin1String("067b"))
        return { QCoreApplication::translate("AdapterInfo", "a Prolific PL2303"),
            QCoreApplication::translate(
                "AdapterInfo", "Prolific's PL2303 driver (on Prolific's web site)"),
            false };
    if (vendor == QLatin1String("1a86"))
        return { QCoreApplication::translate("AdapterInfo", "a WCH CH340 or CH341"),
            QCoreApplication::translate(
                "AdapterInfo", "WCH's CH340/CH341 driver (CH341SER, on WCH's web site)"),
            false };
    if (vendor == QLatin1String("10c4"))
        return { QCoreApplication::translate("AdapterInfo", "a Silicon Labs CP210x"),
            QCoreApplication::translate("AdapterInfo",
                "Silicon Labs' CP210x USB to UART bridge VCP driver (on Silicon Labs' "
                "web site)"),
            false };
    for (const QString &id : compatibleIds) {
        if (id.startsWith(QLatin1String("USB\\Class_02&SubClass_02"), Qt::CaseInsensitive))
            return { QCoreApplication::translate("AdapterInfo", "a USB CDC serial device"),
                QCoreApplication::translate("AdapterInfo",
                    "Windows' own usbser driver (Windows 10 and later install it by "
                    "themselves; older Windows needs the adapter maker's .inf file)"),
                true };
    }
    return {};
}

AdapterInfo adapterInfo(const SystemRoots &roots, const QString &location)
{
    AdapterInfo info;
    info.location = location;
    if (looksLikeInstance(location)) {
        // An adapter named by its device instance: one without a COM port.
        const QString key = instanceKey(location);
        if (roots.valueNames(key).isEmpty() && roots.subkeys(key).isEmpty())
            return info;
        readInstance(roots, location, roots.nodes(location), info);
        info.portless = !hasPort(roots, location);
        info.device = location;
        return info;
    }

    QString name = location;
    if (name.startsWith(QLatin1String("\\\\.\\")))
        name = name.mid(4);
    for (const auto &[device, port] : serialComm(roots)) {
        if (port.compare(name, Qt::CaseInsensitive) == 0) {
            info.kernelName = device;
            name = port;
            break;
        }
    }
    // A port that opens though Windows does not list it among its serial ports (a virtual port's
    // driver that keeps to itself) still has its DOS device.
    if (info.kernelName.isEmpty() && roots.isRunningSystem())
        info.kernelName = dosDeviceTarget(name);
    if (info.kernelName.isEmpty())
        return info;
    info.name = name;
    info.device = QStringLiteral("\\\\.\\") + name;
    DeviceNode node;
    const QString id = instanceOfPort(roots, name, &node);
    if (!id.isEmpty())
        readInstance(roots, id, node, info);
    return info;
}

QList<AdapterInfo> portlessAdapters(const SystemRoots &roots)
{
    QList<AdapterInfo> adapters;
    // USB devices, and the ports the FTDI bus driver makes of its chips.
    for (const QString &enumerator : { QStringLiteral("USB"), QStringLiteral("FTDIBUS") }) {
        const QString enumeratorKey = kEnum + QLatin1Char('\\') + enumerator;
        for (const QString &device : roots.subkeys(enumeratorKey)) {
            // Most devices are no serial adapter: their vendor tells, else their USB class.
            const bool serialVendor = chipFamily(usbIds(device).first).known();
            for (const QString &instance :
                roots.subkeys(enumeratorKey + QLatin1Char('\\') + device)) {
                const QString id
                    = enumerator + QLatin1Char('\\') + device + QLatin1Char('\\') + instance;
                if (!serialVendor
                    && !chipFamily(
                        {}, roots.value(instanceKey(id), QStringLiteral("CompatibleIDs")).texts)
                            .known())
                    continue;
                if (hasPort(roots, id))
                    continue;
                AdapterInfo info;
                readInstance(roots, id, roots.nodes(id), info);
                if (info.node.presence == DeviceNode::Presence::Absent)
                    continue;
                // A device with its driver and no problem is a bus or a part of one (the FTDI
                // chip's USB side, a composite device), not a port that failed.
                if (!info.driver.isEmpty() && info.node.problem == 0)
                    continue;
                info.location = id;
                info.device = id;
                info.portless = true;
                adapters.append(info);
            }
        }
    }
    return adapters;
}
