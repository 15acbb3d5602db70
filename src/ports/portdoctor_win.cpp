// The port check on Windows: the COM port, whether another program holds it, and the CTS line.
#include "ports/portdoctor.h"

#include "ports/portlist.h"

#include <QDir>

#include <windows.h>

namespace {

QString deviceName(const QString &location)
{
    return location.startsWith(QLatin1String("\\\\.\\")) ? location
                                                          : QStringLiteral("\\\\.\\") + location;
}

QString systemError(DWORD code)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
            | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message = text ? QString::fromWCharArray(text).trimmed()
                                 : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return message;
}

CheckLine fine(const QString &check, const QString &text)
{
    return { check, true, text, {}, {} };
}

CheckLine problem(
    const QString &check, const QString &text, const QString &why, const QStringList &fix)
{
    return { check, false, text, why, fix };
}

} // namespace

CtsReading readCts(const QString &path)
{
    CtsReading reading;
    const QString device = deviceName(path);
    const HANDLE port = CreateFileW(reinterpret_cast<const wchar_t *>(device.utf16()),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        reading.error = systemError(GetLastError());
        return reading;
    }
    DWORD lines = 0;
    if (!GetCommModemStatus(port, &lines))
        reading.state = CtsState::NoModemLines;
    else
        reading.state = (lines & MS_CTS_ON) ? CtsState::On : CtsState::Off;
    CloseHandle(port);
    return reading;
}

QList<PortEntry> portsUnder(const SystemRoots &)
{
    return listSerialPorts();
}

QList<PortHolder> portHolders(const DoctorContext &, const QString &, int *unreadable)
{
    if (unreadable)
        *unreadable = 0;
    return {};
}

bool processRunning(const SystemRoots &, const QString &)
{
    return false;
}

PortReport checkPort(const DoctorContext &c, const QString &location)
{
    PortReport report;
    report.port = location;
    report.adapter = adapterInfo(c.roots, location);
    if (!report.exists()) {
        report.lines << problem(QStringLiteral("device"),
            QStringLiteral("%1 does not exist").arg(location),
            QStringLiteral("Windows lists no serial port of that name"),
            { QStringLiteral("plug the adapter in, and look in Device Manager, under Ports (COM "
                             "& LPT), for the name Windows gave it") });
        return report;
    }
    report.lines << fine(QStringLiteral("device"), QStringLiteral("%1 exists").arg(location));
    const CtsReading cts = c.cts(location);
    if (cts.state == CtsState::NotOpened) {
        report.lines << problem(QStringLiteral("holders"),
            QStringLiteral("%1 could not be opened: %2").arg(location, cts.error),
            QStringLiteral("another program may hold the port"),
            { QStringLiteral("close the other program that uses %1").arg(location) });
        return report;
    }
    if (cts.state == CtsState::Off) {
        report.lines << problem(QStringLiteral("cts"), QStringLiteral("CTS is off"),
            QStringLiteral("the module holds CTS on in program mode; with it off every write "
                           "waits"),
            { QStringLiteral("check that the module is powered and in program mode") });
    } else {
        report.lines << fine(QStringLiteral("cts"),
            cts.state == CtsState::On ? QStringLiteral("CTS is on")
                                      : QStringLiteral("the port reports no modem lines"));
    }
    return report;
}
