// The port check on Windows: the COM port Windows lists and the device instance behind it, whether
// another program holds it (and which, where Windows lets this account see), an FTDI adapter's
// latency timer in the registry, the USB serial adapters Windows made no COM port of, and the CTS
// line.
#include "ports/portdoctor.h"

#include "ports/portdoctor_p.h"
#include "ports/portlist.h"

#include <QCoreApplication>

#include <algorithm>

#include <windows.h>

namespace {

using doctor::ctsCheck;
using doctor::fine;
using doctor::problem;

// Under this key each value is named after a kernel device and holds the COM name Windows gave it,
// so listedNames reads the data of the values and not their names.
const QString kSerialComm = QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM");

// Cuts the four characters of the device prefix, so "\\.\COM5" gives "COM5"; a name without the
// prefix comes back unchanged.
QString comName(const QString &location)
{
    return location.startsWith(QLatin1String("\\\\.\\")) ? location.mid(4) : location;
}

// Goes through comName first, so a location that already carries the prefix does not get it twice.
// CreateFileW needs the prefix for COM10 and above; for COM1 to COM9 it does no harm.
QString deviceName(const QString &location)
{
    return QStringLiteral("\\\\.\\") + comName(location);
}

// Turns a Windows error code into the system's own words, or "error 1234" when Windows has no text
// for the code. The code has to be taken from GetLastError before any other call can replace it.
QString systemError(DWORD code)
{
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER Windows allocates the text itself and stores its address in the
    // pointer, hence the cast of the pointer's address. IGNORE_INSERTS keeps placeholders in a
    // message from being filled out of arguments that are not passed.
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // On failure the pointer is still null, which selects the numbered fallback. System messages
    // end in a line break, and trimmed() removes it so that the text can stand inside a sentence.
    const QString message
        = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("error %1").arg(code);
    // The buffer came from Windows' local heap and must go back through LocalFree, which accepts
    // the null pointer of a failed lookup.
    LocalFree(text);
    return message;
}

// The registry key as reg.exe takes it.
QString regKey(const QString &systemName)
{
    QString key = systemName;
    // 19 is the length of the prefix with its backslash, so "HKEY_LOCAL_MACHINE\SYSTEM\X" becomes
    // "HKLM\SYSTEM\X". A key in another hive passes through as it is.
    if (key.startsWith(QLatin1String("HKEY_LOCAL_MACHINE\\")))
        key = QStringLiteral("HKLM\\") + key.mid(19);
    return key;
}

// The COM ports Windows lists, without the adapters it made none of.
QStringList listedNames(const SystemRoots &roots)
{
    QStringList names;
    // The running system is asked through the normal port list; any other set of roots has its own
    // registry values read, so that a check of it does not mix in the ports of this machine.
    if (roots.isRunningSystem()) {
        names = portNames(listSerialPorts());
    } else {
        for (const QString &device : roots.valueNames(kSerialComm)) {
            const RegistryValue name = roots.value(kSerialComm, device);
            // A value of another type or with empty text names no port and is left out.
            if (name.type == RegistryValue::Type::Text && !name.text().isEmpty())
                names << name.text();
        }
        // The order is by text without regard to case, not by number: COM10 comes before COM2.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    }
    return names;
}

// Device Manager's words for the codes a serial adapter meets.
QString problemWords(unsigned code)
{
    switch (code) {
    case 1:
        return QCoreApplication::translate("PortCheck", "the device is not configured correctly");
    case 10:
        return QCoreApplication::translate("PortCheck", "the device cannot start");
    case 18:
        return QCoreApplication::translate("PortCheck", "its driver must be reinstalled");
    case 22:
        return QCoreApplication::translate("PortCheck", "the device is disabled");
    case 28:
        return QCoreApplication::translate(
            "PortCheck", "the drivers for this device are not installed");
    case 31:
        return QCoreApplication::translate("PortCheck", "Windows cannot load its driver");
    case 39:
        return QCoreApplication::translate("PortCheck", "its driver is missing or damaged");
    case 43:
        return QCoreApplication::translate(
            "PortCheck", "Windows stopped it because it reported problems");
    case 52:
        return QCoreApplication::translate(
            "PortCheck", "Windows cannot verify its driver's signature");
    default:
        return {};
    }
}

// How Device Manager names the adapter, for the steps to take there.
QString managerName(const AdapterInfo &a)
{
    if (!a.friendlyName.isEmpty())
        return a.friendlyName;
    if (!a.product.isEmpty())
        return a.product;
    return a.name.isEmpty() ? QCoreApplication::translate("PortCheck", "the adapter")
                            : QCoreApplication::translate("PortCheck", "the port %1").arg(a.name);
}

// Judges the driver by two facts: whether one is recorded and which problem code the device node
// carries. Code 0 with a driver is fine; no driver or code 28 leads to installing one; any other
// code leads to enabling or reinstalling. The descriptions built in the middle serve both problem
// reports.
CheckLine driverCheck(const AdapterInfo &a)
{
    const ChipFamily family = chipFamily(a.vendorId, a.compatibleIds);
    // Code 28 means that no driver is installed, so it counts as having none even when a driver
    // name is recorded.
    const bool noDriver = a.driver.isEmpty() || a.node.problem == 28;
    if (!noDriver && a.node.problem == 0)
        return fine(QStringLiteral("driver"),
            QCoreApplication::translate(
                "PortCheck", "its driver (%1) is installed and Windows reports no problem with it.")
                .arg(a.driver));
    QString what = QCoreApplication::translate("PortCheck", "a USB serial adapter");
    if (family.known())
        what = QCoreApplication::translate("PortCheck", "%1 with %2").arg(what, family.chips);
    // Collects what identifies the adapter, for example 0403:6001, "FT232R". Either part may be
    // missing: the comma is added when the ids come first, and the brackets when there is anything
    // to put in them.
    QString ids;
    if (a.usb())
        ids = a.vendorId + QLatin1Char(':') + a.productId;
    if (!a.product.isEmpty())
        ids += (ids.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char('"') + a.product
            + QLatin1Char('"');
    if (!ids.isEmpty())
        what += QStringLiteral(" (%1)").arg(ids);
    // For a chip family that is not recognised the advice can only point to the maker's driver in
    // general.
    const QString driver = family.known()
        ? family.driver
        : QCoreApplication::translate("PortCheck", "the driver of the adapter's maker");
    const QString name = managerName(a);
    const QString replug = QCoreApplication::translate("PortCheck",
        "then unplug the adapter and plug it in again: Device Manager lists it under Ports (COM & "
        "LPT) with its COM name");
    const QString why = QCoreApplication::translate("PortCheck",
        "Without a working driver Windows makes no COM port of the "
        "adapter: no program can reach the module through it.");
    if (noDriver) {
        // A record in Windows does not prove that the adapter is connected, so with unknown
        // presence the text says so and does not claim that it is plugged in.
        const QString text = a.node.presence == DeviceNode::Presence::Unknown
            ? QCoreApplication::translate("PortCheck",
                "Windows keeps a record of %1 that has no driver, and so no COM "
                "port; whether it is plugged in now, Windows did not say.")
                  .arg(what)
            : QCoreApplication::translate("PortCheck",
                "%1 is plugged in, but Windows has no driver for it: it has no COM "
                "port.")
                  .arg(what);
        const QString search = QCoreApplication::translate("PortCheck",
            "Device Manager > Other devices > %1 > Update driver > Search "
            "automatically for drivers")
                                   .arg(name);
        QStringList fix;
        // For a driver that counts as built in, Windows' own search is the first step; otherwise
        // installing the driver comes first and the search is the alternative.
        if (family.builtIn)
            fix << QCoreApplication::translate("PortCheck", "let Windows install %1: %2")
                       .arg(driver, search);
        else
            fix << QCoreApplication::translate(
                "PortCheck", "install %1; or let Windows look for it: %2")
                       .arg(driver, search);
        fix << replug;
        return problem(QStringLiteral("driver"), text, why, fix);
    }
    const QString words = problemWords(a.node.problem);
    QString text = QCoreApplication::translate("PortCheck",
        "%1 is plugged in, but its driver (%2) does not work: Device "
        "Manager shows code %3")
                       .arg(what, a.driver)
                       .arg(a.node.problem);
    text += words.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(words);
    QStringList fix;
    // Code 22 is a disabled device: enabling it is enough, and advice to reinstall the driver
    // would send the user the wrong way.
    if (a.node.problem == 22)
        fix << QCoreApplication::translate("PortCheck", "Device Manager > %1 > Enable device")
                   .arg(name);
    else
        fix << QCoreApplication::translate("PortCheck",
            "Device Manager > %1 > Properties > General gives Windows' words "
            "for code %2; reinstall the driver: Uninstall device, then install "
            "%3")
                   .arg(name)
                   .arg(a.node.problem)
                   .arg(driver);
    fix << replug;
    return problem(QStringLiteral("driver"), text, why, fix);
}

// Compares the whole name in lower case, so "PuTTY.exe" is known as a terminal program, while a
// name with a folder in front would end as "another program".
QString holderKind(const QString &image)
{
    const QString name = image.toLower();
    static const QStringList terminals { QStringLiteral("putty.exe"), QStringLiteral("kitty.exe"),
        QStringLiteral("ttermpro.exe"), QStringLiteral("realterm.exe"), QStringLiteral("hterm.exe"),
        QStringLiteral("coolterm.exe"), QStringLiteral("termite.exe"),
        QStringLiteral("securecrt.exe"), QStringLiteral("mobaxterm.exe"),
        QStringLiteral("hypertrm.exe") };
    if (terminals.contains(name))
        return QCoreApplication::translate("PortCheck", "a terminal program");
    if (name == QLatin1String("zamcfg.exe") || name == QLatin1String("zamctl.exe"))
        return QCoreApplication::translate("PortCheck", "another zamcfg or zamctl");
    return QCoreApplication::translate("PortCheck", "another program");
}

// Called after Windows refused the open as busy, so that the port is held is already settled; what
// remains is to name the holder. If the search finds one, the report lists it with the command to
// end it; if not, it explains why the holder stays unnamed.
CheckLine holdersCheck(const DoctorContext &c, const AdapterInfo &a, const CtsReading &refusal)
{
    // portHolders reports through this how many processes could not be looked into; a negative
    // count stands for a search that did not finish. It stays 0 when there is no kernel name to
    // search for.
    int unreadable = 0;
    const QList<PortHolder> holders
        = a.kernelName.isEmpty() ? QList<PortHolder>() : portHolders(c, a.kernelName, &unreadable);
    const QString why = QCoreApplication::translate("PortCheck",
        "zamcfg opens the port alone; while another program has it, Windows refuses zamcfg the "
        "port and every Get and Send ends with \"Unable to open\".");
    if (!holders.isEmpty()) {
        QStringList names;
        QStringList fix;
        for (const PortHolder &h : holders) {
            // One entry reads like "putty.exe (pid 4120): a terminal program", and each holder
            // gets its own step to close it.
            names << QStringLiteral("%1 (pid %2): %3")
                         .arg(h.command)
                         .arg(h.pid)
                         .arg(holderKind(h.command));
            fix << QCoreApplication::translate(
                "PortCheck", "close %1 (pid %2), or: taskkill /PID %2")
                       .arg(h.command)
                       .arg(h.pid);
        }
        return problem(QStringLiteral("holders"),
            QCoreApplication::translate("PortCheck", "held open by %1.")
                .arg(names.join(QStringLiteral("; "))),
            why, fix);
    }
    // Windows names a port's holder only to whom may look into that holder's handles: an account
    // sees its own programs, an administrator nearly all. Whatever it does not show stays unnamed.
    QString text = QCoreApplication::translate(
        "PortCheck", "Windows refuses to open it (%1): another program has it open.")
                       .arg(refusal.error);
    QStringList fix { QCoreApplication::translate("PortCheck",
        "close the program that uses %1: a terminal program, another "
        "zamcfg or zamctl, or a modem, GPS or phone tool")
                          .arg(a.name) };
    // This case must come first: without a kernel name no search ran, and the count of 0 would
    // otherwise claim that the visible programs had been looked through.
    if (a.kernelName.isEmpty()) {
        text += QCoreApplication::translate("PortCheck",
            " Windows names no device behind %1 to look for among the "
            "programs' handles.")
                    .arg(a.name);
    } else if (unreadable < 0) {
        text += QCoreApplication::translate(
            "PortCheck", " The search for it among the programs did not finish.");
    } else if (unreadable > 0) {
        text += QCoreApplication::translate("PortCheck",
            " Which one, Windows does not tell this account: %1 processes of "
            "other accounts, of services or of the system could not be looked "
            "into.")
                    .arg(unreadable);
        // An administrator gains nothing from running the command again as administrator, so the
        // hint is left out there.
        if (!c.me.administrator)
            fix << QCoreApplication::translate("PortCheck",
                "to see which program it is: zamctl doctor --port %1, in a "
                "Command Prompt run as administrator")
                       .arg(a.name);
    } else {
        text += QCoreApplication::translate(
            "PortCheck", " None of the programs Windows shows to this account holds it.");
    }
    return problem(QStringLiteral("holders"), text, why, fix);
}

// Expects a timer that was really read: checkPort skips negative values, which would pass here as
// fine. 0 and 1 ms are fine, and from 2 ms up, such as 16, the report gives the cost and the steps
// to lower it.
CheckLine latencyCheck(const AdapterInfo &a)
{
    if (a.latencyTimer <= 1)
        return fine(QStringLiteral("latency"),
            QCoreApplication::translate("PortCheck", "latency timer %1 ms: replies come at once.")
                .arg(a.latencyTimer));
    // A note takes the place of the value's name in front of the registry path when there is one.
    const QString where = a.latencyNote.isEmpty()
        ? QCoreApplication::translate("PortCheck", "LatencyTimer in %1").arg(a.latencyTimerPath)
        : QStringLiteral("%1: %2").arg(a.latencyNote, a.latencyTimerPath);
    return problem(QStringLiteral("latency"),
        QCoreApplication::translate("PortCheck", "latency timer %1 ms (%2).")
            .arg(a.latencyTimer)
            .arg(where),
        latencyCost(a.latencyTimer)
            + QCoreApplication::translate("PortCheck",
                " zamcfg cannot lower it on Windows: the FTDI driver reads it from "
                "the registry, where only an administrator may change it."),
        { QCoreApplication::translate("PortCheck",
              "Device Manager > Ports (COM & LPT) > %1 > Properties > Port Settings > "
              "Advanced... > Latency Timer (msec): 1 > OK")
                .arg(managerName(a)),
            QStringLiteral("or, in a Command Prompt run as administrator: reg add \"%1\" /v "
                           "LatencyTimer /t REG_DWORD /d 1 /f")
                .arg(regKey(a.latencyTimerPath)),
            QCoreApplication::translate(
                "PortCheck", "then unplug the adapter and plug it in again") });
}

// The report of an adapter named by its device instance: one Windows made no COM port of.
PortReport adapterReport(PortReport report)
{
    // The report is a copy of the caller's, and this reference points into that copy. No open is
    // tried on a device instance, so the report has no lines on holders, latency or CTS.
    const AdapterInfo &a = report.adapter;
    if (!a.facts().isEmpty())
        report.lines << fine(QStringLiteral("adapter"), a.facts().join(QStringLiteral("; ")));
    report.lines << driverCheck(a);
    return report;
}

} // namespace

// Opens the port once, reads the modem lines and closes it again. A failed open fills in the error
// text and, where the code tells, the kind of failure; checkPort draws from this one reading
// whether the port exists, whether it is held and what CTS shows.
CtsReading readCts(const QString &path)
{
    CtsReading reading;
    const QString device = deviceName(path);
    // The share mode of 0 is what Windows requires for a serial port. The device string is kept in
    // a variable because utf16() points into it and must stay valid during the call.
    const HANDLE port = CreateFileW(reinterpret_cast<const wchar_t *>(device.utf16()),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        // Read at once, since the calls that build the message may overwrite the thread's last
        // error.
        const DWORD code = GetLastError();
        reading.error = systemError(code);
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            reading.failure = zam::OpenFailure::Missing;
        // A serial port is opened by one program at a time: a second open is refused.
        else if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION)
            reading.failure = zam::OpenFailure::Busy;
        return reading;
    }
    DWORD lines = 0;
    // A device can open and still refuse this query, for example one without modem lines. That is
    // kept apart from CTS being off, which is a real reading.
    if (!GetCommModemStatus(port, &lines))
        reading.state = CtsState::NoModemLines;
    else
        reading.state = (lines & MS_CTS_ON) ? CtsState::On : CtsState::Off;
    // The port is held exclusively until here, so leaving the handle open would lock out every
    // other program and this one's next open.
    CloseHandle(port);
    return reading;
}

QList<PortEntry> portsUnder(const SystemRoots &roots)
{
    QList<PortEntry> ports;
    if (roots.isRunningSystem()) {
        ports = listSerialPorts();
    } else {
        for (const QString &name : listedNames(roots))
            ports.append({ name, QStringLiteral("\\\\.\\") + name });
    }
    // An adapter without a COM port is listed with its instance id as both name and location;
    // checkPort recognises such a location and reports on its driver instead of opening it.
    for (const AdapterInfo &a : portlessAdapters(roots))
        ports.append({ a.instanceId, a.instanceId });
    return ports;
}

// Groups the flat list of open devices by process: pid 8 with two devices and pid 9 with one give
// two entries, the first with two files.
ProcessList readProcesses(const DoctorContext &context)
{
    const OpenDevices open = context.roots.handles();
    ProcessList list;
    // A count from an incomplete search would look like a full answer, so -1 replaces it, and
    // holdersCheck says that the search did not finish.
    list.unreadable = open.complete ? open.unreadable : -1;
    for (const OpenDevice &d : open.devices) {
        // This program's own handles are skipped, or it could name itself as the holder of the
        // port.
        if (d.pid == context.me.pid)
            continue;
        auto it = std::find_if(list.processes.begin(), list.processes.end(),
            [&](const ProcessFiles &p) { return p.pid == d.pid; });
        if (it == list.processes.end()) {
            list.processes.append({ d.pid, d.image, {} });
            // Appending may move the list's storage, so the iterator is taken anew before the file
            // is added through it.
            it = list.processes.end() - 1;
        }
        it->files << d.device;
    }
    return list;
}

namespace doctor {

// Windows treats device names without regard to case, so \Device\VCP0 and \device\vcp0 are the
// same device.
bool sameDevice(const QString &file, const QString &device)
{
    return file.compare(device, Qt::CaseInsensitive) == 0;
}

} // namespace doctor

// Without a process list the call goes to checkPorts with this single location. A call from there
// back to here must carry the list, or the two would call each other without end.
PortReport checkPort(const DoctorContext &c, const QString &location)
{
    // One look at the handles serves the whole port.
    if (!c.processes)
        return checkPorts(c, { location }).first();
    PortReport report;
    report.port = location;
    report.adapter = adapterInfo(c.roots, location);
    AdapterInfo &a = report.adapter;
    // The test for an empty instance id matters: for an unknown port both fields can be empty and
    // equal, and it would be reported as an adapter without a port.
    if (!a.instanceId.isEmpty() && a.device == a.instanceId)
        return adapterReport(report);

    // One open tells whether the port is there, whether another program holds it, and CTS.
    const CtsReading opened = c.cts(a.exists() ? a.device : deviceName(location));
    // A refusal as busy proves that the port exists just as a successful open does; any other
    // failure proves nothing.
    const bool there
        = opened.state != CtsState::NotOpened || opened.failure == zam::OpenFailure::Busy;
    // Windows may not list a port that still opens. Its name and device are then taken from the
    // location, so the lines below have something to show.
    if (!a.exists() && there) {
        a.name = comName(location);
        a.device = deviceName(location);
    }
    if (!a.exists()) {
        const QStringList listed = listedNames(c.roots);
        report.lines << problem(QStringLiteral("device"),
            QCoreApplication::translate(
                "PortCheck", "%1 does not exist: Windows lists no serial port of that name.")
                .arg(location),
            QCoreApplication::translate("PortCheck",
                "There is no port to open: the adapter is unplugged, has no working "
                "driver, or Windows gave it another name.")
                + (listed.isEmpty()
                        ? QCoreApplication::translate(
                            "PortCheck", " Windows lists no serial port at all.")
                        : QCoreApplication::translate("PortCheck", " Windows lists: %1.")
                              .arg(listed.join(QStringLiteral(", ")))),
            { QCoreApplication::translate("PortCheck",
                  "plug the adapter in, then open Device Manager (Win+X > Device "
                  "Manager) and look under Ports (COM & LPT): the adapter shows as, "
                  "for example, \"USB Serial Port (COM5)\"; COM5 is the name to give"),
                QStringLiteral("or: zamctl ports --long") });
        // An adapter Windows made no port of is most often the one looked for.
        for (const AdapterInfo &portless : portlessAdapters(c.roots))
            report.lines << driverCheck(portless);
        return report;
    }
    // An empty kernel name at this point belongs to a port that is missing from Windows' list but
    // answered the open.
    report.lines << fine(QStringLiteral("device"),
        a.kernelName.isEmpty() ? QCoreApplication::translate(
            "PortCheck", "%1: not among the serial ports Windows lists, but it opens.")
                                     .arg(a.name)
                               : QStringLiteral("%1: device %2").arg(a.name, a.kernelName));
    if (!a.facts().isEmpty())
        report.lines << fine(QStringLiteral("adapter"), a.facts().join(QStringLiteral("; ")));
    // The driver gets a line when Windows reports a problem code; for a working port, silence
    // means that there is none.
    if (a.node.problem != 0)
        report.lines << driverCheck(a);
    // An open that failed for another reason says nothing about other programs, so in that case no
    // holders line is written at all.
    if (opened.failure == zam::OpenFailure::Busy)
        report.lines << holdersCheck(c, a, opened);
    else if (opened.state != CtsState::NotOpened)
        report.lines << fine(QStringLiteral("holders"),
            QCoreApplication::translate("PortCheck", "no other program has it open."));
    // A negative value means that there is no latency timer to judge.
    if (a.latencyTimer >= 0)
        report.lines << latencyCheck(a);
    // While another program holds the port CTS cannot be read, and the holders line has already
    // given the cause. Other failures still go to ctsCheck.
    if (opened.failure != zam::OpenFailure::Busy)
        report.lines << ctsCheck(opened, false);
    return report;
}
