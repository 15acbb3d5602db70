#include "ports/adapterinfo.h"

bool AdapterInfo::probedByModems() const
{
    return name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM"));
}

QString AdapterInfo::stableName() const
{
    if (!byId.isEmpty())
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

QStringList AdapterInfo::facts() const
{
    QStringList lines;
    if (!driver.isEmpty())
        lines << QStringLiteral("driver: %1").arg(driver);
    if (usb()) {
        QString ids = QStringLiteral("USB ids: %1:%2").arg(vendorId, productId);
        const QString words
            = QStringList { manufacturer, product }.join(QLatin1Char(' ')).trimmed();
        if (!words.isEmpty())
            ids += QStringLiteral(" (%1)").arg(words);
        lines << ids;
        lines << QStringLiteral("serial number: %1")
                     .arg(serial.isEmpty() ? QStringLiteral("none") : serial);
    }
    lines << systemFacts();
    if (latencyTimer >= 0)
        lines << QStringLiteral("latency timer: %1 ms").arg(latencyTimer);
    return lines;
}
