// The port check on Windows: made-up machines in the real registry, another real program holding
// a device, the running system's DOS devices and ports, and the Help menu's window.
#include "ports/portcheckdialog.h"
#include "registryfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <winternl.h>

namespace {

// Makes a CTS reader that gives the same state for whatever port it is asked about. The error
// stays empty, so the tests that use it are about other checks, or about what follows once the
// port has opened. The state is captured by value, so the reader still works after this function
// has returned.
CtsReader ctsAlways(CtsState state)
{
    return [state](const QString &) { return CtsReading { state, {}, zam::OpenFailure::Other }; };
}

// The counterpart of ctsAlways: a reader for which the port never opens. The failure kind matters
// as much as the text, since Missing leads the check to say the port does not exist, while Busy
// leads it to look for another program. Capturing by copy gives the reader its own error string,
// so callers may pass a temporary.
CtsReader refused(zam::OpenFailure failure, const QString &error)
{
    return [=](const QString &) { return CtsReading { CtsState::NotOpened, error, failure }; };
}

// The account the check runs for in the tests with made-up machines. The pid is the real one of
// this test process: holderNotShown puts a handle under that pid in its list, and
// heldByAnotherProgram keeps a real one open, and both expect it to be left out.
UserIdentity tech(bool administrator = false)
{
    UserIdentity me;
    me.userName = QStringLiteral("tech");
    me.administrator = administrator;
    me.pid = pid_t(GetCurrentProcessId());
    return me;
}

// Finds the first line with that check name, or null when the report has none, which several tests
// use to assert that a check was not made. The pointer goes into the report's own list, so
// ftdiLatencyTimer and heldByAnotherProgram look the line up again after assigning a new report.
const CheckLine *line(const PortReport &report, const QString &check)
{
    for (const CheckLine &l : report.lines) {
        if (l.check == check)
            return &l;
    }
    return nullptr;
}

// Keeps the order of the report, so comparing the result with a fixed list pins both which checks
// were made and their sequence.
QStringList checks(const PortReport &report)
{
    QStringList names;
    for (const CheckLine &l : report.lines)
        names << l.check;
    return names;
}

QString all(const PortReport &report)
{
    return reportText(report);
}

// The kernel's name for what a handle has open, as another process's handle shows it too.
QString handleName(HANDLE handle)
{
    // The call writes a UNICODE_STRING at the start of this buffer and the characters it points to
    // behind it. The alignment is what allows the bytes to be read back as that structure.
    alignas(UNICODE_STRING) char buffer[2048];
    ULONG length = 0;
    // A negative status means failure. The name then comes back empty, which heldByAnotherProgram
    // checks before it builds a machine around it.
    if (NtQueryObject(
            handle, static_cast<OBJECT_INFORMATION_CLASS>(1), buffer, sizeof buffer, &length)
        < 0)
        return {};
    const auto *name = reinterpret_cast<const UNICODE_STRING *>(buffer);
    // Length counts bytes, while fromWCharArray wants UTF-16 units of two bytes each. For
    // \Device\Null, Length is 24 and 12 characters are read. Passing the length also means no
    // terminating null is needed.
    return QString::fromWCharArray(name->Buffer, name->Length / 2);
}

} // namespace

// The class has no fields: each test builds its own machine or context, so the tests can run
// alone. A slot ending in _data fills a table, and Qt Test runs the slot of the same name without
// that ending once for each row.
class TestPortDoctorWin : public QObject
{
    Q_OBJECT

private slots:
    // What the Enum tree tells of each kind of adapter behind its COM port.
    void adapterFacts_data()
    {
        // Only the location is input; the other columns are what adapterInfo must make of it. An
        // empty ids column stands for a device that is not on USB, and a latency of -1 for an
        // adapter with no latency timer to report.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("latency");

        // The instance holds A12345A, but the serial expected is A12345: the FTDI bus driver adds
        // a letter for the chip's port, which is no part of the serial number. This path also
        // joins VID and PID with a plus sign, where the USB rows have an ampersand.
        QTest::newRow("FT232R") << "COM5"
                                << "\\\\.\\COM5"
                                << "FTSER2K"
                                << "0403:6001"
                                << "A12345"
                                << "FTDIBUS\\VID_0403+PID_6001+A12345A\\0000"
                                << "\\Device\\VCP0"
                                << "USB Serial Port" << 16;
        // This chip has no serial number, so Windows makes up the last part of the instance from
        // where it is plugged in. The ampersands in 5&2B1C&0&2 mark it as such, and the serial
        // must stay empty. The CP2102 row has a plain 0001 there, which is a real serial. The ids
        // are expected in lower case although the path has 1A86.
        QTest::newRow("CH340") << "COM3"
                               << "\\\\.\\COM3"
                               << "CH341SER_A64"
                               << "1a86:7523"
                               << ""
                               << "USB\\VID_1A86&PID_7523\\5&2B1C&0&2"
                               << "\\Device\\Serial2"
                               << "USB-SERIAL CH340" << -1;
        QTest::newRow("CP2102") << "COM4"
                                << "\\\\.\\COM4"
                                << "silabser"
                                << "10c4:ea60"
                                << "0001"
                                << "USB\\VID_10C4&PID_EA60\\0001"
                                << "\\Device\\Silabser0"
                                << "Silicon Labs CP210x USB to UART Bridge" << -1;
        QTest::newRow("PL2303") << "COM6"
                                << "\\\\.\\COM6"
                                << "Ser2pl64"
                                << "067b:2303"
                                << ""
                                << "USB\\VID_067B&PID_2303\\5&3A1F&0&3"
                                << "\\Device\\ProlificSerial0"
                                << "Prolific USB-to-Serial Comm Port" << -1;
        // A port on the mainboard: its ACPI instance has no VID or PID, so usb() must be false and
        // the ids and serial empty, while device, driver and kernel name are still found.
        QTest::newRow("16550") << "COM1"
                               << "\\\\.\\COM1"
                               << "Serial"
                               << ""
                               << ""
                               << "ACPI\\PNP0501\\0"
                               << "\\Device\\Serial0"
                               << "Communications Port" << -1;
        // As the port list names it, and as a technician types it.
        QTest::newRow("device path") << "\\\\.\\COM5"
                                     << "\\\\.\\COM5"
                                     << "FTSER2K"
                                     << "0403:6001"
                                     << "A12345"
                                     << "FTDIBUS\\VID_0403+PID_6001+A12345A\\0000"
                                     << "\\Device\\VCP0"
                                     << "USB Serial Port" << 16;
        // The name is matched without regard to case, and the device path comes out as COM4 in
        // capitals, not as it was typed.
        QTest::newRow("lower case") << "com4"
                                    << "\\\\.\\COM4"
                                    << "silabser"
                                    << "10c4:ea60"
                                    << "0001"
                                    << "USB\\VID_10C4&PID_EA60\\0001"
                                    << "\\Device\\Silabser0"
                                    << "Silicon Labs CP210x USB to UART Bridge" << -1;
    }
    void adapterFacts()
    {
        QFETCH(QString, location);
        RegistryFixture machine;
        // All five ports are on the machine in every row, so a row passes only if the lookup picks
        // the right adapter from among the others.
        for (const WindowsPort &p : { RegistryFixture::ft232r(), RegistryFixture::ch340(),
                 RegistryFixture::cp2102(), RegistryFixture::pl2303(), RegistryFixture::builtIn() })
            machine.addPort(p);

        const AdapterInfo info = adapterInfo(machine.roots(), location);
        QVERIFY(info.exists());
        QTEST(info.device, "device");
        QTEST(info.driver, "driver");
        // The two ids are joined to fit one column, so 0403 and 6001 are compared as 0403:6001.
        // For a device that is not on USB an empty string is compared, whatever the id fields
        // hold.
        QTEST(info.usb() ? info.vendorId + QLatin1Char(':') + info.productId : QString(), "ids");
        QTEST(info.serial, "serial");
        QTEST(info.instanceId, "instance");
        QTEST(info.kernelName, "kernel");
        QTEST(info.product, "product");
        QTEST(info.latencyTimer, "latency");
        QVERIFY(!info.portless);
        // Windows keeps the COM name with the adapter itself: no /dev/serial names to remember.
        QVERIFY(info.stableName().isEmpty());
        QVERIFY(info.facts().contains(QStringLiteral("device instance: ") + info.instanceId));
    }

    // The FT232R as it comes out of the box: everything fine but the 16 ms timer, with the two
    // ways to set it to 1 ms for this very adapter.
    void ftdiLatencyTimer()
    {
        RegistryFixture machine;
        machine.addPort(RegistryFixture::ft232r());
        // What a check depends on, in one place: the registry and device tree to read, the account
        // it speaks to, and how CTS is read. With CTS on, the port counts as opened and free,
        // which leaves the timer as the one thing to complain about.
        const DoctorContext c { machine.roots(), tech(), ctsAlways(CtsState::On) };
        PortReport report = checkPort(c, QStringLiteral("\\\\.\\COM5"));
        // The exact list and order for an FTDI adapter on a port that opens. A new or moved check
        // shows up here, and json() counts the same five lines.
        QCOMPARE(checks(report), QStringList({ "device", "adapter", "holders", "latency", "cts" }));
        const CheckLine *latency = line(report, QStringLiteral("latency"));
        QVERIFY(!latency->ok);
        QCOMPARE(latency->text,
            QStringLiteral("latency timer 16 ms (LatencyTimer in HKEY_LOCAL_MACHINE\\SYSTEM\\"
                           "CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+A12345A\\0000\\"
                           "Device Parameters)."));
        // Three entries, which belong together: a way through Device Manager, the same change as a
        // command, and the replugging that follows. The command carries the instance of this very
        // adapter, so it must change with the path in the line's text.
        QCOMPARE(latency->fix,
            QStringList({ "Device Manager > Ports (COM & LPT) > USB Serial Port (COM5) > "
                          "Properties > Port Settings > Advanced... > Latency Timer (msec): 1 > OK",
                "or, in a Command Prompt run as administrator: reg add "
                "\"HKLM\\SYSTEM\\CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+"
                "A12345A\\0000\\"
                "Device Parameters\" /v LatencyTimer /t REG_DWORD /d 1 /f",
                "then unplug the adapter and plug it in again" }));
        // What 16 ms costs, worked out by hand: a Get up to 2.27 s instead of 0.74 s.
        QVERIFY2(latency->why.contains(QLatin1String("up to 2.27 s")), qPrintable(latency->why));
        QVERIFY(latency->why.contains(QLatin1String("only an administrator")));
        // Makes sure the timer is the only problem found. If another check fails, the test prints
        // that check's own text.
        for (const CheckLine &l : report.lines)
            QVERIFY2(l.ok || l.check == QLatin1String("latency"), qPrintable(l.text));
        QCOMPARE(line(report, QStringLiteral("device"))->text,
            QStringLiteral("COM5: device \\Device\\VCP0"));

        // What reg add does: the same value, now 1.
        machine.setDword(RegistryFixture::parameters(RegistryFixture::ft232r().instance),
            QStringLiteral("LatencyTimer"), 1);
        // The context is the one made before the value was changed, so this also shows that the
        // check reads the timer from the registry each time and not once when the roots were made.
        report = checkPort(c, QStringLiteral("\\\\.\\COM5"));
        QVERIFY2(!report.problem(), qPrintable(all(report)));
        QCOMPARE(line(report, QStringLiteral("latency"))->text,
            QStringLiteral("latency timer 1 ms: replies come at once."));
    }

    // The driver reads a REG_DWORD; anything else leaves it at its default of 16 ms.
    void latencyValue_data()
    {
        // The kind is a small notation that latencyValue takes apart: a word for the registry
        // type, a space, then the value. The ms column is what the adapter reports, and says is
        // only a part of the line's text, enough to tell the cases apart.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("says");
        QTest::newRow("16") << "dword 16" << 16 << false << "(LatencyTimer in HKEY_LOCAL_MACHINE";
        QTest::newRow("2") << "dword 2" << 2 << false << "latency timer 2 ms";
        QTest::newRow("1") << "dword 1" << 1 << true << "latency timer 1 ms";
        // With no value in the registry the report must still give 16 and call it a problem, and
        // its text must say that the number is the driver's default and was not read.
        QTest::newRow("missing") << "missing" << 16 << false
                                 << "(no LatencyTimer value, so the driver's default: "
                                    "HKEY_LOCAL_MACHINE";
        // The string holds 1, the very setting wanted, so a check that turned any value into a
        // number would wrongly pass it. The expected 16 shows that the type counts.
        QTest::newRow("a string") << "string 1" << 16 << false
                                  << "LatencyTimer is not a REG_DWORD, so the driver ignores it";
    }
    void latencyValue()
    {
        QFETCH(QString, kind);
        RegistryFixture machine;
        WindowsPort ftdi = RegistryFixture::ft232r();
        // Leaves the value out when the port is added, so that the registry holds just what the
        // row's kind writes below.
        ftdi.latency = -1;
        machine.addPort(ftdi);
        const QString parameters = RegistryFixture::parameters(ftdi.instance);
        // mid(6) skips the word dword and its space, so "dword 16" gives 16; mid(7) does the same
        // for string. The kind "missing" matches neither branch and leaves the adapter without a
        // value.
        if (kind.startsWith(QLatin1String("dword")))
            machine.setDword(parameters, QStringLiteral("LatencyTimer"), kind.mid(6).toUInt());
        else if (kind.startsWith(QLatin1String("string")))
            machine.setString(parameters, QStringLiteral("LatencyTimer"), kind.mid(7));
        const DoctorContext c { machine.roots(), tech(), ctsAlways(CtsState::On) };
        const PortReport report = checkPort(c, QStringLiteral("COM5"));
        const CheckLine *latency = line(report, QStringLiteral("latency"));
        // On failure QVERIFY returns from the test, so the lines below never follow a null
        // pointer.
        QVERIFY(latency);
        QTEST(report.adapter.latencyTimer, "ms");
        QTEST(latency->ok, "ok");
        QFETCH(QString, says);
        QVERIFY2(latency->text.contains(says), qPrintable(latency->text));
    }

    // An FTDI adapter unplugged long ago keeps COM5 in its record, with its own timer: the check
    // reads the one plugged in now, wherever the registry lists it.
    void unpluggedAdapterWithTheSameName()
    {
        RegistryFixture machine;
        WindowsPort old = RegistryFixture::ft232r();
        // This record is added first and its timer is already at 1 ms. A check that took the first
        // FTDI adapter with the name COM5 would report serial A00000A and no problem, and both
        // comparisons below would catch it.
        old.instance = QStringLiteral("FTDIBUS\\VID_0403+PID_6001+A00000A\\0000");
        old.latency = 1;
        machine.addPort(old);
        machine.addPort(RegistryFixture::ft232r());
        machine.setNode(old.instance, { DeviceNode::Presence::Absent, 0 });
        DoctorContext c { machine.roots(), tech(), ctsAlways(CtsState::On) };
        PortReport report = checkPort(c, QStringLiteral("COM5"));
        QCOMPARE(report.adapter.serial, QStringLiteral("A12345"));
        // The failing line proves that the 16 ms of the plugged-in adapter was read, not the 1 ms
        // in the old record.
        QVERIFY(!line(report, QStringLiteral("latency"))->ok);

        // A device tree that cannot tell still prefers the adapter it does not know to be gone.
        machine.setNode(RegistryFixture::ft232r().instance, { DeviceNode::Presence::Unknown, 0 });
        // Taken again after setNode, so the context has the changed presence for certain. Now
        // neither adapter is known to be present: one is unknown, the other absent, and the
        // unknown one must win.
        c.roots = machine.roots();
        report = checkPort(c, QStringLiteral("COM5"));
        QCOMPARE(report.adapter.serial, QStringLiteral("A12345"));
    }

    // A name Windows does not know: where to find the one it gave the adapter.
    void noSuchPort_data()
    {
        QTest::addColumn<bool>("withPorts");
        QTest::addColumn<QString>("lists");
        // The ports are added as COM5, then COM1, but expected as COM1, COM5: the message puts
        // them in order.
        QTest::newRow("others listed") << true << " Windows lists: COM1, COM5.";
        QTest::newRow("none listed") << false << " Windows lists no serial port at all.";
    }
    void noSuchPort()
    {
        QFETCH(bool, withPorts);
        RegistryFixture machine;
        if (withPorts) {
            machine.addPort(RegistryFixture::ft232r());
            machine.addPort(RegistryFixture::builtIn());
        }
        // Both sources must agree before a port is said not to exist: the registry does not list
        // COM7 and opening it fails as Missing. unlistedPortThatOpens has the same gap in the
        // registry, but there the port opens and so exists.
        const DoctorContext c { machine.roots(), tech(),
            refused(zam::OpenFailure::Missing,
                QStringLiteral("The system cannot find the file "
                               "specified.")) };
        const PortReport report = checkPort(c, QStringLiteral("COM7"));
        QVERIFY(!report.exists());
        // The report ends with the device line. With no port there is no adapter, holder or CTS to
        // speak of.
        QCOMPARE(report.lines.size(), 1);
        const CheckLine &device = report.lines.first();
        QCOMPARE(device.check, QStringLiteral("device"));
        QVERIFY(!device.ok);
        QCOMPARE(device.text,
            QStringLiteral("COM7 does not exist: Windows lists no serial port of that name."));
        QFETCH(QString, lists);
        QVERIFY2(device.why.endsWith(lists), qPrintable(device.why));
        // value() gives an empty string for an entry that is not there, so a shorter list of fixes
        // fails the comparison instead of reading past the end.
        QVERIFY(device.fix.value(0).contains(QLatin1String("Device Manager")));
        QVERIFY(device.fix.value(0).contains(QLatin1String("Ports (COM & LPT)")));
        QCOMPARE(device.fix.value(1), QStringLiteral("or: zamctl ports --long"));
    }

    // A port Windows does not list but that opens (a virtual port's driver may keep to itself) is
    // checked as one.
    void unlistedPortThatOpens()
    {
        RegistryFixture machine;
        // Off is an answer only a port that opened can give. It serves here to show that the check
        // treats COM9 as existing and still goes on to judge its CTS line.
        const DoctorContext c { machine.roots(), tech(), ctsAlways(CtsState::Off) };
        const PortReport report = checkPort(c, QStringLiteral("COM9"));
        QVERIFY(report.exists());
        QCOMPARE(line(report, QStringLiteral("device"))->text,
            QStringLiteral("COM9: not among the serial ports Windows lists, but it opens."));
        QVERIFY(!line(report, QStringLiteral("cts"))->ok);
    }

    // The USB serial adapters Windows made no COM port of, and the driver each needs, named by the
    // vendor's id (or the CDC class).
    void portlessAdapter_data()
    {
        // Each row describes one device record: its hardware, its driver service if any, whether
        // it is plugged in, and the problem code Device Manager shows. The fix column holds only
        // the beginning of the first fix, so some rows give the whole advice and others just the
        // driver's name.
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("compatible");
        QTest::addColumn<int>("presence");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text"); // empty: not reported
        QTest::addColumn<QString>("fix");

        const int present = int(DeviceNode::Presence::Present);
        QTest::newRow("CH340 without a driver")
            << "USB\\VID_1A86&PID_7523\\5&2B1C&0&2"
            << "USB Serial"
            << "" << QStringList() << present << 28
            << "a USB serial adapter with a WCH CH340 or CH341 (1a86:7523, \"USB Serial\") is "
               "plugged in, but Windows has no driver for it: it has no COM port."
            << "install WCH's CH340/CH341 driver (CH341SER, on WCH's web site); or let Windows "
               "look for it: Device Manager > Other devices > USB Serial > Update driver > Search "
               "automatically for drivers";
        QTest::newRow("FTDI without a driver")
            << "USB\\VID_0403&PID_6001\\A12345"
            << "FT232R USB UART"
            << "" << QStringList() << present << 28
            << "a USB serial adapter with an FTDI chip (0403:6001, \"FT232R USB UART\") is "
               "plugged in, but Windows has no driver for it: it has no COM port."
            << "install FTDI's VCP driver";
        // The FTDI bus driver is there, its port driver is not.
        QTest::newRow("FTDI port without a driver")
            << "FTDIBUS\\VID_0403+PID_6001+A12345A\\0000"
            << "USB Serial Port"
            << "" << QStringList() << present << 28
            << "a USB serial adapter with an FTDI chip (0403:6001, \"USB Serial Port\") is "
               "plugged in, but Windows has no driver for it: it has no COM port."
            << "install FTDI's VCP driver";
        // Here a service is recorded, so the driver is installed but fails. The text must name
        // that driver and the code with its meaning, and the advice is to reinstall, not to look
        // for a missing driver.
        QTest::newRow("PL2303 the driver refuses")
            << "USB\\VID_067B&PID_2303\\5&3A1F&0&3"
            << "USB-Serial Controller"
            << "Ser2pl64" << QStringList() << present << 10
            << "a USB serial adapter with a Prolific PL2303 (067b:2303, \"USB-Serial "
               "Controller\") is plugged in, but its driver (Ser2pl64) does not work: Device "
               "Manager shows code 10 (the device cannot start)."
            << "Device Manager > USB-Serial Controller > Properties > General gives Windows' "
               "words for code 10; reinstall the driver: Uninstall device, then install "
               "Prolific's PL2303 driver (on Prolific's web site)";
        // A disabled device also has a driver and a problem code, but reinstalling would be the
        // wrong advice: for code 22 the fix is to enable it.
        QTest::newRow("CP210x disabled")
            << "USB\\VID_10C4&PID_EA60\\0001"
            << "CP2102 USB to UART Bridge Controller"
            << "silabser" << QStringList() << present << 22
            << "a USB serial adapter with a Silicon Labs CP210x (10c4:ea60, \"CP2102 USB to UART "
               "Bridge Controller\") is plugged in, but its driver (silabser) does not work: "
               "Device Manager shows code 22 (the device is disabled)."
            << "Device Manager > CP2102 USB to UART Bridge Controller > Enable device";
        // No chip maker is named for this device: the compatible ids with Class_02 tell that it is
        // a serial device, so the text speaks of USB CDC and the fix points to the driver Windows
        // already has.
        QTest::newRow("CDC serial device")
            << "USB\\VID_2341&PID_0043\\75830333238351F0E1A1"
            << "Arduino Uno"
            << ""
            << QStringList { "USB\\Class_02&SubClass_02&Prot_01", "USB\\Class_02&SubClass_02" }
            << present << 28
            << "a USB serial adapter with a USB CDC serial device (2341:0043, \"Arduino Uno\") is "
               "plugged in, but Windows has no driver for it: it has no COM port."
            << "let Windows install Windows' own usbser driver";
        // The adapter is still reported, but the wording must not claim that it is plugged in. The
        // code is 0 here, so the lack of a driver has to come from the empty service.
        QTest::newRow("record of an unknown presence")
            << "USB\\VID_1A86&PID_7523\\5&2B1C&0&2"
            << "USB Serial"
            << "" << QStringList() << int(DeviceNode::Presence::Unknown) << 0
            << "Windows keeps a record of a USB serial adapter with a WCH CH340 or CH341 "
               "(1a86:7523, \"USB Serial\") that has no driver, and so no COM port; whether it is "
               "plugged in now, Windows did not say."
            << "install WCH's CH340/CH341 driver";
        // Windows keeps the records of adapters long unplugged: they are no problem now.
        QTest::newRow("unplugged")
            << "USB\\VID_1A86&PID_7523\\5&2B1C&0&2"
            << "USB Serial"
            << "" << QStringList() << int(DeviceNode::Presence::Absent) << 0 << ""
            << "";
        // Plugged in and without a driver, like the CH340 above, yet neither its vendor nor a CDC
        // class marks it as a serial adapter. The check must keep silent about it.
        QTest::newRow("a webcam without a driver") << "USB\\VID_046D&PID_0825\\8F3A2B10"
                                                   << "USB Camera"
                                                   << "" << QStringList() << present << 28 << ""
                                                   << "";
        // The FTDI chip's USB side: its bus driver is there, its port is in FTDIBUS.
        QTest::newRow("FTDI bus with its driver")
            << "USB\\VID_0403&PID_6001\\A12345"
            << "USB Serial Converter"
            << "FTDIBUS" << QStringList() << present << 0 << ""
            << "";
    }
    void portlessAdapter()
    {
        QFETCH(QString, instance);
        QFETCH(QString, description);
        QFETCH(QString, service);
        QFETCH(QStringList, compatible);
        QFETCH(int, presence);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, fix);
        RegistryFixture machine;
        // One ordinary port is there in each row, so the list has a known first entry and its
        // length shows whether the adapter was added to it.
        machine.addPort(RegistryFixture::builtIn());
        machine.addDevice(instance, description, service, compatible);
        machine.setNode(instance, { DeviceNode::Presence(presence), unsigned(code) });
        // Opening fails as Missing, which makes COM3 below a name that Windows does not know at
        // all.
        const DoctorContext c { machine.roots(), tech(),
            refused(zam::OpenFailure::Missing, QStringLiteral("not there")) };

        // zamctl doctor and ports --long list it beside the COM ports.
        const QList<PortEntry> ports = portsUnder(c.roots);
        QCOMPARE(ports.first().location, QStringLiteral("\\\\.\\COM1"));
        // COM1 alone when the row expects no report, otherwise COM1 followed by the adapter.
        QCOMPARE(ports.size(), text.isEmpty() ? 1 : 2);
        // A name Windows does not know brings it up too: it is most often the one looked for.
        const PortReport missing = checkPort(c, QStringLiteral("COM3"));
        const CheckLine *missingDriver = line(missing, QStringLiteral("driver"));
        if (text.isEmpty()) {
            // For a row with no expected text the test ends here: there is no adapter to look up
            // by its instance.
            QVERIFY(!missingDriver);
            return;
        }
        QVERIFY(missingDriver);
        QCOMPARE(missingDriver->text, text);
        QCOMPARE(ports.last().location, instance);
        // Without a COM name the instance path serves as the location, the same string the port
        // list gave. The report then has only the adapter and driver lines, as there is no port to
        // open for holders or CTS.
        const PortReport report = checkPort(c, instance);
        QVERIFY(report.exists());
        QVERIFY(report.adapter.portless);
        QCOMPARE(checks(report), QStringList({ "adapter", "driver" }));
        const CheckLine *driver = line(report, QStringLiteral("driver"));
        QVERIFY(!driver->ok);
        QCOMPARE(driver->text, text);
        QVERIFY2(driver->fix.value(0).startsWith(fix), qPrintable(driver->fix.value(0)));
        QVERIFY(driver->fix.last().contains(QLatin1String("unplug the adapter")));
        QVERIFY(driver->why.contains(QLatin1String("no COM port")));
    }

    // Another real program holds the device: the check finds it in the handle table and names it,
    // never itself, which has the device open too.
    void heldByAnotherProgram()
    {
        // Sharing both reading and writing lets the other program open the device too. This handle
        // gives the kernel's name for the device and stays open through both checks, so the check
        // has the test's own process to leave out each time.
        const HANDLE own = CreateFileW(L"\\\\.\\NUL", GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        QVERIFY(own != INVALID_HANDLE_VALUE);
        const QString kernel = handleName(own);
        QVERIFY(!kernel.isEmpty());

        QProcess holder;
        // The helper program has to be in the same directory as the test's executable, and gets
        // the device to open as its argument.
        holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/portholder.exe"),
            { QStringLiteral("\\\\.\\NUL") });
        QVERIFY2(holder.waitForStarted(20000), qPrintable(holder.errorString()));
        // Having started is not enough: the check may run only once the other process has the
        // device open, and its line "holding" is what the test waits for.
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("holding"));
        const qint64 pid = holder.processId();

        // On the machine the check reads, that device is behind COM9; Windows refuses to open it.
        RegistryFixture machine;
        // In this key the value's name is the kernel device and its data the COM name. The entry
        // makes the device that both processes hold pass for COM9, so no serial hardware is
        // needed.
        machine.setString(
            QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM"), kernel, QStringLiteral("COM9"));
        // Unlike the tests that call roots() without an argument, this one needs the handles of
        // the running system, since it must find a real process. Busy is the failure that means
        // another program has the port.
        const DoctorContext c { machine.roots(true), tech(),
            refused(zam::OpenFailure::Busy, QStringLiteral("Access is denied.")) };
        PortReport report = checkPort(c, QStringLiteral("COM9"));
        const CheckLine *holders = line(report, QStringLiteral("holders"));
        QVERIFY(holders && !holders->ok);
        QCOMPARE(holders->text,
            QStringLiteral("held open by portholder.exe (pid %1): another program.").arg(pid));
        QCOMPARE(holders->fix,
            QStringList {
                QStringLiteral("close portholder.exe (pid %1), or: taskkill /PID %1").arg(pid) });
        // A port another program holds is not opened for CTS either.
        QVERIFY(!line(report, QStringLiteral("cts")));

        // It ends; whoever still holds the port is not one this account may see.
        holder.closeWriteChannel();
        // Closing the helper's input tells it to end. Waiting until it has finished matters,
        // because Windows closes a process's handles as it ends; a check made sooner could still
        // find it.
        QVERIFY(holder.waitForFinished(20000));
        report = checkPort(c, QStringLiteral("COM9"));
        holders = line(report, QStringLiteral("holders"));
        QVERIFY(!holders->ok);
        // Only the beginning is compared. The sentence after it depends on how many processes this
        // account can look into, which differs from one machine to the next.
        QVERIFY2(
            holders->text.startsWith(QLatin1String(
                "Windows refuses to open it (Access is denied.): another program has it open.")),
            qPrintable(holders->text));
        // The test's own handle is still open at this point, so this and the next line also show
        // that the check does not name its own process when it finds no other.
        QVERIFY(!holders->text.contains(QLatin1String("held open by")));
        QVERIFY(!holders->text.contains(QLatin1String("pid")));
        CloseHandle(own);
    }

    // Where Windows does not show the holder, the check says so, and how to see it.
    void holderNotShown_data()
    {
        // The first two columns are what the search of the handles reports: how many processes it
        // could not look into, and whether it came to an end. The last tells whether running as
        // administrator is worth suggesting.
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("adviceToElevate");
        QTest::newRow("a plain account")
            << 37 << true << false
            << " Which one, Windows does not tell this account: 37 processes of other accounts, of "
               "services or of the system could not be looked into."
            << true;
        // The same gap as for the plain account, but the advice to run as administrator is left
        // out, since this user already does.
        QTest::newRow("an administrator")
            << 3 << true << true
            << " Which one, Windows does not tell this account: 3 processes of other accounts, of "
               "services or of the system could not be looked into."
            << false;
        // Nothing was closed to the search, so more rights would not show more, and the advice is
        // left out here as well.
        QTest::newRow("every process seen")
            << 0 << true << false << " None of the programs Windows shows to this account holds it."
            << false;
        // The count is 0 here too, but the search did not finish. The text must say so, and not
        // claim that none of the programs holds the port.
        QTest::newRow("search given up")
            << 0 << false << false << " The search for it among the programs did not finish."
            << false;
    }
    void holderNotShown()
    {
        QFETCH(int, unreadable);
        QFETCH(bool, complete);
        QFETCH(bool, administrator);
        RegistryFixture machine;
        machine.addPort(RegistryFixture::cp2102());
        // A copy of the machine's roots, in which only the list of open handles is replaced. The
        // registry behind it is still the fixture's, where COM4 belongs to \Device\Silabser0.
        SystemRoots roots = machine.roots();
        // A handle of another device, and one of this process on the port, which is no holder.
        roots.handles = [=] {
            // Holders are matched by the kernel's device name: putty.exe has \Device\Serial0 open,
            // which is not the device of COM4, so it must not be blamed for it.
            return OpenDevices {
                { { 4242, QStringLiteral("putty.exe"), QStringLiteral("\\Device\\Serial0") },
                    { pid_t(GetCurrentProcessId()), QStringLiteral("self.exe"),
                        QStringLiteral("\\Device\\Silabser0") } },
                unreadable, complete
            };
        };
        const DoctorContext c { roots, tech(administrator),
            refused(zam::OpenFailure::Busy, QStringLiteral("Access is denied.")) };
        const PortReport report = checkPort(c, QStringLiteral("COM4"));
        const CheckLine *holders = line(report, QStringLiteral("holders"));
        QVERIFY(holders && !holders->ok);
        QFETCH(QString, says);
        QCOMPARE(holders->text,
            QStringLiteral("Windows refuses to open it (Access is denied.): another program has "
                           "it open.")
                + says);
        QCOMPARE(holders->fix.first(),
            QStringLiteral("close the program that uses COM4: a terminal program, another zamcfg "
                           "or zamctl, or a modem, GPS or phone tool"));
        QFETCH(bool, adviceToElevate);
        // The general advice comes first in every row; the command for an administrator is a
        // second entry, only where the row expects it.
        QCOMPARE(holders->fix.size(), adviceToElevate ? 2 : 1);
        if (adviceToElevate)
            QCOMPARE(holders->fix.last(),
                QStringLiteral("to see which program it is: zamctl doctor --port COM4, in a "
                               "Command Prompt run as administrator"));
    }

    // A terminal program on the port is named as one.
    void terminalProgramHolds()
    {
        RegistryFixture machine;
        machine.addPort(RegistryFixture::ch340());
        SystemRoots roots = machine.roots();
        // Serial2 is the kernel device of the CH340 on COM3, so this process is a real match. Its
        // name is spelled with capitals, unlike putty.exe above, and must appear in the text as
        // given.
        roots.handles = [] {
            return OpenDevices {
                { { 4242, QStringLiteral("PuTTY.exe"), QStringLiteral("\\Device\\Serial2") } }
            };
        };
        const DoctorContext c { roots, tech(),
            refused(zam::OpenFailure::Busy, QStringLiteral("Access is denied.")) };
        const CheckLine *holders
            = line(checkPort(c, QStringLiteral("COM3")), QStringLiteral("holders"));
        QCOMPARE(holders->text,
            QStringLiteral("held open by PuTTY.exe (pid 4242): a terminal program."));
    }

    // CTS as opening the port shows it; a port that will not open for another reason says why.
    void cts_data()
    {
        // The enum is kept as an int in the table and cast back in the test, so the type needs no
        // registration with Qt's meta-type system.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("on") << int(CtsState::On) << true
                            << "CTS is on: something powered is on the line (a module in program "
                               "mode asserts it).";
        QTest::newRow("off") << int(CtsState::Off) << false << "CTS is off.";
        // No modem lines is not a problem: some drivers cannot report CTS, so the line passes but
        // says that nothing was checked.
        QTest::newRow("no modem lines") << int(CtsState::NoModemLines) << true
                                        << "the driver reports no modem lines; CTS not checked.";
        QTest::newRow("not opened") << int(CtsState::NotOpened) << false
                                    << "could not open it to read CTS: A device attached to the "
                                       "system is not functioning.";
    }
    void cts()
    {
        QFETCH(int, state);
        RegistryFixture machine;
        machine.addPort(RegistryFixture::builtIn());
        // The error is set in every row, including those where the port opened. As the texts are
        // compared whole, this shows that it is quoted only when the port did not open.
        const CtsReading reading { CtsState(state),
            QStringLiteral("A device attached to the system is not functioning."),
            zam::OpenFailure::Other };
        // The lambda refers to the local reading, which is declared before the context and so
        // outlives it.
        const DoctorContext c { machine.roots(), tech(), [&](const QString &) { return reading; } };
        const PortReport report = checkPort(c, QStringLiteral("COM1"));
        const CheckLine *cts = line(report, QStringLiteral("cts"));
        QVERIFY(cts);
        QTEST(cts->ok, "ok");
        QTEST(cts->text, "text");
        if (CtsState(state) == CtsState::Off) {
            // Steps for hands, not commands: they are the why, and there is nothing to type.
            QVERIFY(cts->why.contains(QLatin1String("powered")));
            QVERIFY(cts->why.contains(QLatin1String("RTS and CTS")));
            QVERIFY(cts->fix.isEmpty());
        }
        // Only a port that opened tells that nobody else holds it.
        QCOMPARE(line(report, QStringLiteral("holders")) != nullptr,
            CtsState(state) != CtsState::NotOpened);
    }

    // The running system: a DOS device Windows knows, opened for real, and one it does not.
    void runningSystem()
    {
        // Gives COM9 a real target, so the check can open it without any hardware. The raw flag
        // passes the kernel path as it stands; without it Windows would take the string for a DOS
        // path and convert it. The name must exist before the context is used.
        QVERIFY(DefineDosDeviceW(DDD_RAW_TARGET_PATH, L"COM9", L"\\Device\\Null"));
        const DoctorContext c = DoctorContext::current();
        const AdapterInfo info = adapterInfo(c.roots, QStringLiteral("COM9"));
        QVERIFY(info.exists());
        QCOMPARE(info.kernelName, QStringLiteral("\\Device\\Null"));
        const PortReport report = checkPort(c, QStringLiteral("COM9"));
        QCOMPARE(line(report, QStringLiteral("device"))->text,
            QStringLiteral("COM9: device \\Device\\Null"));
        // The real open succeeded, so nobody else holds the port, and the line passes.
        QVERIFY(line(report, QStringLiteral("holders"))->ok);
        // The null device has no modem lines to read.
        QCOMPARE(line(report, QStringLiteral("cts"))->text,
            QStringLiteral("the driver reports no modem lines; CTS not checked."));
        // The mapping would otherwise outlast the test. The target is given again so that Windows
        // removes this definition of COM9 and not another one.
        QVERIFY(DefineDosDeviceW(
            DDD_REMOVE_DEFINITION | DDD_RAW_TARGET_PATH, L"COM9", L"\\Device\\Null"));

        // Reads through the real reader, not a made-up one: opening a name that does not exist
        // must come back as Missing, the failure that noSuchPort merely assumes. It needs a
        // machine with no COM231.
        const CtsReading absent = readCts(QStringLiteral("COM231"));
        QCOMPARE(absent.state, CtsState::NotOpened);
        QCOMPARE(absent.failure, zam::OpenFailure::Missing);
        QVERIFY(!absent.error.isEmpty());
        const PortReport missing = checkPort(c, QStringLiteral("COM231"));
        QVERIFY(!missing.exists());
        QCOMPARE(missing.lines.first().text,
            QStringLiteral("COM231 does not exist: Windows lists no serial port of that name."));
    }

    // One JSON object a line, with the port's device as Windows opens it.
    void json()
    {
        RegistryFixture machine;
        machine.addPort(RegistryFixture::ft232r());
        const DoctorContext c { machine.roots(), tech(), ctsAlways(CtsState::On) };
        // One object for each line of the report: device, adapter, holders, latency and cts, the
        // same five as in ftdiLatencyTimer.
        const QList<QJsonObject> lines = reportJson(checkPort(c, QStringLiteral("\\\\.\\COM5")));
        QCOMPARE(lines.size(), 5);
        for (const QJsonObject &o : lines) {
            QCOMPARE(o.value(QStringLiteral("port")).toString(), QStringLiteral("\\\\.\\COM5"));
            QCOMPARE(o.value(QStringLiteral("device")).toString(), QStringLiteral("\\\\.\\COM5"));
            // The key is left out altogether when there is nothing to fix, not written as an empty
            // list. With CTS on, only the 16 ms timer has a fix, so only its object may carry the
            // key.
            QCOMPARE(o.contains(QStringLiteral("fix")),
                o.value(QStringLiteral("check")).toString() == QLatin1String("latency"));
        }
    }

    // Help > Check Serial Ports... with no COM port at all: the adapter without a driver is what
    // it reports, not that there is nothing to check.
    void windowShowsPortlessAdapter()
    {
        RegistryFixture machine;
        machine.addDevice(
            QStringLiteral("USB\\VID_1A86&PID_7523\\5&2B1C&0&2"), QStringLiteral("USB Serial"));
        const DoctorContext c { machine.roots(), tech(), ctsAlways(CtsState::On) };
        // An empty port list and an empty location: nothing is chosen, so the window checks
        // whatever the machine has, which here is the adapter alone.
        PortCheckDialog dialog(c, {}, QString());
        // The check runs on a thread of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.checking(), 20000);
        // Read only after checking() has turned false, when the report is complete. The adapter's
        // part is headed by its instance path, as it has no COM name.
        const QString report = dialog.ReportText->toPlainText();
        QVERIFY2(report.startsWith(QLatin1String("USB\\VID_1A86&PID_7523\\5&2B1C&0&2\n")),
            qPrintable(report));
        QVERIFY(report.contains(QLatin1String("PROBLEM driver: a USB serial adapter with a WCH "
                                              "CH340 or CH341")));
        QVERIFY(dialog.SummaryLabel->text().startsWith(QLatin1String("Problems found on 1")));
        // Checking one port of the list leaves it out.
        PortCheckDialog one(c, { { QStringLiteral("COM1"), QStringLiteral("\\\\.\\COM1") } },
            QStringLiteral("\\\\.\\COM1"));
        // The second window has a thread of its own to wait for. COM1 is not in this machine's
        // registry, but the reader says it opens, so there is something to report on it.
        QTRY_VERIFY_WITH_TIMEOUT(!one.checking(), 20000);
        // Without this, an empty report would pass the next line for no good reason.
        QVERIFY(!one.ReportText->toPlainText().isEmpty());
        QVERIFY(!one.ReportText->toPlainText().contains(QLatin1String("VID_1A86")));
    }
};

// Supplies main() and the application object, which the window needs and which
// heldByAnotherProgram asks for its directory. The moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPortDoctorWin)
#include "tst_portdoctor_win.moc"
