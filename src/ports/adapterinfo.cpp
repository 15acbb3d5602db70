#include "ports/adapterinfo.h"

#include <QCoreApplication>

#include <algorithm>

bool AdapterInfo::probedByModems() const
{
    return name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM"));
}

QString AdapterInfo::stableName() const
{
    if (!byId.isEmpty() && !byIdShared)
        return byId.first();
    if (!byPath.isEmpty())
        return byPath.first();
    return {};
}

QString AdapterInfo::summary() const
{
    QStringList parts;
    if (!driver.isEmpty())
        parts << driver;
    if (usb())
        parts << vendorId + QLatin1Char(':') + productId;
    if (!serial.isEmpty())
        parts << QStringLiteral("serial ") + serial;
    return parts.join(QLatin1Char(' '));
}

// In the window's language where the window shows them (a port's tooltip, the port check);
// zamctl installs no translation and prints them in English.
QStringList AdapterInfo::facts() const
{
    QStringList lines;
    if (!driver.isEmpty())
        lines << QCoreApplication::translate("AdapterInfo", "driver: %1").arg(driver);
    if (usb()) {
        QString ids
            = QCoreApplication::translate("AdapterInfo", "USB ids: %1:%2").arg(vendorId, productId);
        const QString words
            = QStringList { manufacturer, product }.join(QLatin1Char(' ')).trimmed();
        if (!words.isEmpty())
            ids += QStringLiteral(" (%1)").arg(words);
        lines << ids;
        lines << QCoreApplication::translate("AdapterInfo", "serial number: %1")
                     .arg(serial.isEmpty() ? QCoreApplication::translate("AdapterInfo", "none")
                                           : serial);
    }
    lines << systemFacts();
    if (latencyTimer >= 0)
        lines
            << QCoreApplication::translate("AdapterInfo", "latency timer: %1 ms").arg(latencyTimer);
    return lines;
}

void markSharedNames(QList<AdapterInfo> &adapters)
{
    // udev names a USB serial port by its device's maker, product and serial number (and the
    // interface): two devices alike in all of these get one name. The ports of one multi-port
    // device differ in their interface and share their USB device.
    const auto alike = [](const AdapterInfo &a, const AdapterInfo &b) {
        return a.usb() && b.usb() && !a.usbDevice.isEmpty() && !b.usbDevice.isEmpty()
            && a.usbDevice != b.usbDevice && a.vendorId == b.vendorId && a.productId == b.productId
            && a.serial == b.serial && a.manufacturer == b.manufacturer && a.product == b.product;
    };
    for (AdapterInfo &a : adapters) {
        a.byIdShared = std::any_of(adapters.cbegin(), adapters.cend(),
            [&](const AdapterInfo &b) { return &a != &b && alike(a, b); });
    }
}
