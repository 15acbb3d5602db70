// The port check and the adapter facts on made-up machines laid out like real ones.
#include "fixturesystem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cstdint>
#include <sys/xattr.h>

namespace {

// Makes a CtsReader that gives the same state for whichever port it is asked about, so a test
// decides what the CTS line says and no real port is opened. The second member of the reading
// stays empty.
CtsReader ctsAlways(CtsState state)
{
    return [state](const QString &) { return CtsReading { state, {} }; };
}

// Finds the first line of the report made by the given check, or nullptr when that check left no
// line; tests use the null to assert that a check was skipped. The pointer leads into
// report.lines, so it is good only while that report lives unchanged.
const CheckLine *line(const PortReport &report, const QString &check)
{
    // By reference, so that the address returned is that of the list's own element and not of a
    // copy that ends with the loop.
    for (const CheckLine &l : report.lines) {
        if (l.check == check)
            return &l;
    }
    return nullptr;
}

} // namespace

class TestPortDoctor : public QObject
{
    Q_OBJECT

private slots:
    // What sysfs and udev's links tell of each kind of adapter.
    void adapterFacts_data()
    {
        // In these rows an empty string means the adapter has no such fact, and a latency of -1
        // means the driver offers no latency timer.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("byId");
        QTest::addColumn<QString>("byPath");
        QTest::addColumn<int>("latency");

        QTest::newRow("FT232R") << "/dev/ttyUSB0"
                                << "ftdi_sio"
                                << "0403:6001"
                                << "A12345"
                                << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0"
                                << "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0" << 16;
        // No serial number, so the by-id name goes straight from the product to if00, where the
        // FT232R's has A12345 in between.
        QTest::newRow("CH340") << "/dev/ttyUSB1"
                               << "ch341"
                               << "1a86:7523"
                               << ""
                               << "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0"
                               << "/dev/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0" << -1;
        QTest::newRow("CP2102") << "/dev/ttyUSB2"
                                << "cp210x"
                                << "10c4:ea60"
                                << "0001"
                                << "/dev/serial/by-id/"
                                   "usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-"
                                   "if00-port0"
                                << "/dev/serial/by-path/pci-0000:00:14.0-usb-0:4:1.0-port0" << -1;
        QTest::newRow("PL2303") << "/dev/ttyUSB3"
                                << "pl2303"
                                << "067b:2303"
                                << ""
                                << "/dev/serial/by-id/"
                                   "usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0"
                                << "/dev/serial/by-path/pci-0000:00:14.0-usb-0:5:1.0-port0" << -1;
        // A built-in port has a driver but no USB device behind it: ids, serial and both kinds of
        // link stay empty.
        QTest::newRow("16550") << "/dev/ttyS0"
                               << "serial8250"
                               << ""
                               << ""
                               << ""
                               << "" << -1;
        QTest::newRow("pseudo-terminal") << "/dev/pts/3"
                                         << "pty"
                                         << ""
                                         << ""
                                         << ""
                                         << "" << -1;
        // A stable name leads to the same adapter, whatever ttyUSB number it has now.
        QTest::newRow("named by by-id")
            << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0"
            << "ftdi_sio"
            << "0403:6001"
            << "A12345"
            << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0"
            << "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0" << 16;
        // A bare name is taken as one under /dev: the expected facts are those of the CH340 row,
        // which asks for /dev/ttyUSB1.
        QTest::newRow("short name")
            << "ttyUSB1"
            << "ch341"
            << "1a86:7523"
            << ""
            << "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0"
            << "/dev/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0" << -1;
    }
    void adapterFacts()
    {
        QFETCH(QString, location);
        FixtureSystem system;
        // All the adapters are plugged in together for every row, so a lookup that strays to a
        // neighbour shows up as wrong facts. The ttyUSB number belongs to the fixture adapter and
        // not to the order of adding: the CP2102 is ttyUSB2 even when it is the only one.
        system.addUsb(FixtureSystem::ft232r());
        system.addUsb(FixtureSystem::ch340());
        system.addUsb(FixtureSystem::cp2102());
        system.addUsb(FixtureSystem::pl2303());
        system.addBuiltIn();
        system.addPseudoTerminal(3);

        const AdapterInfo info = adapterInfo(system.roots(), location);
        QVERIFY(info.exists());
        QTEST(info.driver, "driver");
        // Without the usb() test, two empty ids would be joined to ":" and not match the empty
        // string expected of the 16550 and the pseudo-terminal.
        QTEST(info.usb() ? info.vendorId + QLatin1Char(':') + info.productId : QString(), "ids");
        QTEST(info.serial, "serial");
        // value(0) gives an empty string for an empty list, which is what the rows without links
        // expect.
        QTEST(info.byId.value(0), "byId");
        QTEST(info.byPath.value(0), "byPath");
        QTEST(info.latencyTimer, "latency");
        // The lines above look at the first link only; this one catches a link listed twice, or
        // one given to a port that is not USB.
        QCOMPARE(info.byId.size(), info.usb() ? 1 : 0);
    }

    // Two USB devices of one make that their serial numbers do not tell apart get one by-id name
    // from udev, whose link leads to the one plugged in last: each is known by its socket then.
    void sharedById_data()
    {
        QTest::addColumn<QString>("first"); // the serial number of each; "-" none
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("sameMake");
        QTest::addColumn<bool>("shared");
        QTest::newRow("two CH340 without serial numbers") << "-"
                                                          << "-" << true << true;
        QTest::newRow("two of one make with one serial number") << "A50285BI"
                                                                << "A50285BI" << true << true;
        QTest::newRow("two of one make with their own") << "A12345"
                                                        << "A67890" << true << false;
        QTest::newRow("one with a serial number, one without") << "A12345"
                                                               << "-" << true << false;
        QTest::newRow("two makes without serial numbers") << "-"
                                                          << "-" << false << false;
    }
    void sharedById()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, sameMake);
        QFETCH(bool, shared);
        FixtureSystem system;
        UsbAdapter a = FixtureSystem::ch340();
        a.tty = QStringLiteral("ttyUSB0");
        a.busPort = 3;
        a.devNumbers = QStringLiteral("188:0");
        a.serial = first == QLatin1String("-") ? QString() : first;
        UsbAdapter b = sameMake ? a : FixtureSystem::pl2303();
        b.tty = QStringLiteral("ttyUSB1");
        b.busPort = 4;
        b.devNumbers = QStringLiteral("188:1");
        b.serial = second == QLatin1String("-") ? QString() : second;
        system.addUsb(a);
        system.addUsb(b);
        QList<AdapterInfo> infos { adapterInfo(system.roots(), QStringLiteral("/dev/ttyUSB0")),
            adapterInfo(system.roots(), QStringLiteral("/dev/ttyUSB1")) };
        // As udev leaves it: one link for both when the name is shared, to the one plugged last.
        QCOMPARE(infos[0].byId.isEmpty(), shared);
        QCOMPARE(infos[1].byId.size(), 1);
        markSharedNames(infos);
        for (int i = 0; i < 2; ++i) {
            const AdapterInfo &info = infos[i];
            QCOMPARE(info.byIdShared, shared);
            const QString socket
                = QStringLiteral("/dev/serial/by-path/") + FixtureSystem::byPath(i == 0 ? 3 : 4);
            QCOMPARE(info.stableName(), shared || info.byId.isEmpty() ? socket : info.byId[0]);
            const QString facts = info.facts().join(QLatin1Char('\n'));
            QVERIFY2(facts.contains(QLatin1String("a shared name")) == shared, qPrintable(facts));
            if (shared)
                QVERIFY2(facts.contains(first == QLatin1String("-")
                                 ? QLatin1String("of the same make without a serial number")
                                 : QLatin1String("of the same make and serial number")),
                    qPrintable(facts));
        }
        // Alone, its name is its own.
        QList<AdapterInfo> alone { infos[1] };
        markSharedNames(alone);
        QVERIFY(!alone[0].byIdShared);
        QCOMPARE(alone[0].stableName(), alone[0].byId.value(0));
    }

    // A latency timer above 1 ms is a problem only where zamcfg cannot get 1 ms on open: the
    // FTDI driver honours the low-latency flag any user may set, and root (or whoever may write
    // the file) sets the timer itself. Otherwise its cost and the rule are printed.
    void latencyTimer_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("timerOwnedByTech");
        QTest::addColumn<int>("timer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("says");
        QTest::newRow("FT232R out of the box, a technician")
            << "ftdi_sio" << false << false << 16 << true << "low-latency flag";
        QTest::newRow("FT232R out of the box, root")
            << "ftdi_sio" << true << false << 16 << true << "low-latency flag";
        QTest::newRow("a timer the driver keeps, a technician")
            << "usbserial_generic" << false << false << 16 << false << "latency timer 16 ms";
        QTest::newRow("a timer the driver keeps, root")
            << "usbserial_generic" << true << false << 16 << true << "sets it to 1 ms";
        QTest::newRow("a timer the technician may write")
            << "usbserial_generic" << false << true << 16 << true << "sets it to 1 ms";
        QTest::newRow("set to 1 ms by a rule")
            << "usbserial_generic" << false << false << 1 << true << "replies come at once";
    }
    void latencyTimer()
    {
        QFETCH(QString, driver);
        QFETCH(bool, root);
        QFETCH(bool, timerOwnedByTech);
        QFETCH(int, timer);
        FixtureSystem system;
        UsbAdapter adapter = FixtureSystem::ft232r();
        adapter.driver = driver;
        adapter.latencyTimer = timer;
        system.addUsb(adapter);
        const QString timerFile = system.path(QStringLiteral(
            "sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/latency_timer"));
        QVERIFY(QFile::exists(timerFile));
        QVERIFY(::chmod(QFile::encodeName(timerFile).constData(), 0644) == 0);
        if (timerOwnedByTech)
            QVERIFY(::chown(QFile::encodeName(timerFile).constData(), FixtureSystem::kTechUid,
                        FixtureSystem::kTechGid)
                == 0);
        UserIdentity me
            = FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() });
        if (root) {
            me.uid = 0;
            me.userName = QStringLiteral("root");
        }
        const DoctorContext c { system.roots(), me, ctsAlways(CtsState::On) };
        const PortReport report = checkPort(c, QStringLiteral("/dev/ttyUSB0"));
        const CheckLine *latency = line(report, QStringLiteral("latency"));
        QVERIFY(latency);
        QFETCH(QString, says);
        QVERIFY2(latency->text.contains(says), qPrintable(latency->text));
        QTEST(latency->ok, "ok");
        // Everything else is fine: the report's verdict is the latency line's.
        for (const CheckLine &l : report.lines)
            QVERIFY2(l.ok || l.check == QLatin1String("latency"), qPrintable(l.text));
        QCOMPARE(report.problem(), !latency->ok);
        if (latency->ok)
            return;
        QVERIFY(latency->fix.value(0).contains(QLatin1String(
            "ACTION==\"add\", SUBSYSTEM==\"usb-serial\", DRIVER==\"usbserial_generic\", "
            "ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", ATTR{latency_timer}=\"1\"")));
        QVERIFY(latency->fix.value(0).contains(QLatin1String("sudo tee /etc/udev/rules.d/")));
        QVERIFY(latency->why.contains(QLatin1String("2.27 s")));
    }

    // Unplugged while the check runs: the node is gone by the time the port is opened to read
    // CTS. The report says it disappeared, and counts as a port that is not there.
    void removedDuringTheCheck()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ch340());
        const QString node = system.path(QStringLiteral("dev/ttyUSB1"));
        QVERIFY(QFileInfo::exists(node));
        const DoctorContext c { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            [&](const QString &path) {
                QFile::remove(node);
                return readCts(path);
            } };
        const PortReport report = checkPort(c, QStringLiteral("/dev/ttyUSB1"));
        QVERIFY(report.disappeared);
        QVERIFY(!report.exists());
        QVERIFY(report.problem());
        QVERIFY(!line(report, QStringLiteral("cts")));
        const CheckLine &last = report.lines.last();
        QCOMPARE(last.check, QStringLiteral("device"));
        QVERIFY(!last.ok);
        QCOMPARE(last.text, QStringLiteral("/dev/ttyUSB1 disappeared while it was checked."));
        QVERIFY2(!reportText(report).contains(QLatin1String("No such file")),
            qPrintable(reportText(report)));
    }

    // Worked out by hand from the frames: a Get is the probe (4+2 bytes), the identify
    // request (1+4) and 100 reads (4+2): 611 bytes at 1.0417 ms = 0.64 s, and 102 replies that
    // each wait up to the timer. A Send writes instead (8+3): 1111 bytes = 1.16 s.
    void latencyCostOnPaper()
    {
        // The timer's share is 102 replies at 16 ms = 1.632 s, or 0.102 s at 1 ms. Added to 0.6365
        // s of bytes, a Get takes 2.27 s or 0.74 s; added to 1.157 s, a Send takes 2.79 s or 1.26
        // s. The sums use the unrounded byte times.
        const QString text = latencyCost(16);
        for (const char *figure : { "102 exchanges", "611 bytes", "0.64 s", "2.27 s", "0.74 s",
                 "1111 bytes", "1.16 s", "2.79 s", "1.26 s" })
            QVERIFY2(text.contains(QLatin1String(figure)), figure);
    }

    // brltty installed with rules for the CH340's chip, and holding the port.
    void ch340WithBrltty()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ch340());
        system.installBrltty();
        system.addProcess(612, QStringLiteral("brltty"), { QStringLiteral("/dev/ttyUSB1") });
        system.addProcess(700, QStringLiteral("bash"), { QStringLiteral("/dev/pts/0") });
        const DoctorContext c { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            ctsAlways(CtsState::On) };
        const PortReport report = checkPort(c, QStringLiteral("/dev/ttyUSB1"));
        const CheckLine *brltty = line(report, QStringLiteral("brltty"));
        QVERIFY(brltty && !brltty->ok);
        QVERIFY(brltty->text.contains(QLatin1String("/usr/lib/udev/rules.d/85-brltty.rules")));
        QVERIFY(brltty->why.contains(QLatin1String("sudo apt remove brltty")));
        QCOMPARE(brltty->fix,
            QStringList({ QStringLiteral("sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules"),
                QStringLiteral("sudo udevadm control --reload") }));
        const CheckLine *holders = line(report, QStringLiteral("holders"));
        QVERIFY(holders && !holders->ok);
        QVERIFY2(
            holders->text.contains(QLatin1String("brltty (pid 612)")), qPrintable(holders->text));
        QVERIFY(!holders->text.contains(QLatin1String("bash")));
        // The port is not opened under a holder: no CTS reading.
        QVERIFY(!line(report, QStringLiteral("cts")));

        // The rules masked, brltty gone: fine.
        QFile::link(QStringLiteral("/dev/null"),
            system.path(QStringLiteral("etc/udev/rules.d/85-brltty.rules")));
        QVERIFY(QDir(system.path(QStringLiteral("proc/612"))).removeRecursively());
        QVERIFY(!checkPort(c, QStringLiteral("/dev/ttyUSB1")).problem());
    }

    // ModemManager running and holding the CP2102; the rule that keeps it away is printed for the
    // adapter's ids, and once udev applied it the port is fine.
    void cp2102WithModemManager()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::cp2102());
        // One process serves two checks: that it runs matters to the modemmanager line, that it
        // has the port open matters to the holders line.
        system.addProcess(431, QStringLiteral("ModemManager"), { QStringLiteral("/dev/ttyUSB2") });
        const DoctorContext c { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            ctsAlways(CtsState::On) };
        PortReport report = checkPort(c, QStringLiteral("/dev/ttyUSB2"));
        const CheckLine *mm = line(report, QStringLiteral("modemmanager"));
        QVERIFY(mm && !mm->ok);
        QVERIFY2(mm->fix.value(0).contains(
                     QLatin1String("ATTRS{idVendor}==\"10c4\", ATTRS{idProduct}==\"ea60\", "
                                   "ENV{ID_MM_DEVICE_IGNORE}=\"1\"")),
            qPrintable(mm->fix.value(0)));
        const CheckLine *holders = line(report, QStringLiteral("holders"));
        QVERIFY(holders->text.contains(QLatin1String("ModemManager (pid 431)")));
        // No brltty here.
        QVERIFY(line(report, QStringLiteral("brltty"))->ok);

        // The rule applied and the probing over: ModemManager may keep running.
        system.ignoredByModemManager(QStringLiteral("188:2"));
        // Only the open files go, the process itself stays. So the modemmanager line can turn fine
        // only through the ignore mark, not because ModemManager is gone.
        QDir(system.path(QStringLiteral("proc/431/fd"))).removeRecursively();
        // The new report replaces the old one, and with it the lines that mm and holders pointed
        // to; look lines up again from here on.
        report = checkPort(c, QStringLiteral("/dev/ttyUSB2"));
        QVERIFY(line(report, QStringLiteral("modemmanager"))->ok);
        QVERIFY(!report.problem());
    }

    // A fix is pasted into a shell: each of its lines is a command, and whatever a person does
    // by hand (log in again, replug the adapter, choose between two ways) is in the why. Every
    // kind of problem on Linux, on two machines and a technician outside the group.
    void fixHoldsCommandsOnly()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ch340());
        system.installBrltty();
        system.addProcess(612, QStringLiteral("brltty"), { QStringLiteral("/dev/ttyUSB1") });
        system.addUsb(FixtureSystem::cp2102());
        system.addProcess(431, QStringLiteral("ModemManager"), { QStringLiteral("/dev/ttyUSB2") });
        system.addProcess(777, QStringLiteral("minicom"), { QStringLiteral("/dev/ttyUSB2") });
        UsbAdapter slow = FixtureSystem::ft232r();
        slow.driver = QStringLiteral("usbserial_generic");
        system.addUsb(slow);
        system.addBuiltIn();
        system.setGroups({ QStringLiteral("tech") });
        const DoctorContext outside { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid }), ctsAlways(CtsState::Off) };
        system.setGroups({});
        const DoctorContext never { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid }), ctsAlways(CtsState::Off) };
        const DoctorContext member { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            ctsAlways(CtsState::Off) };
        const QRegularExpression command(QStringLiteral(
            "^(sudo|echo|zamctl|kill|newgrp) [^()]*$|^echo '.*' \\| sudo tee \\S+$"));
        QSet<QString> checks;
        for (const DoctorContext *c : { &outside, &never, &member }) {
            for (const QString &port : { QStringLiteral("/dev/ttyUSB0"),
                     QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyUSB2"),
                     QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB9") }) {
                for (const CheckLine &l : checkPort(*c, port).lines) {
                    if (l.ok)
                        continue;
                    checks << l.check;
                    for (const QString &fix : l.fix) {
                        QVERIFY2(command.match(fix).hasMatch(), qPrintable(fix));
                        for (const char *prose : { "then ", ", or", "until", "see the " })
                            QVERIFY2(!fix.contains(QLatin1String(prose)), qPrintable(fix));
                    }
                }
            }
        }
        // Every kind of problem was met.
        for (const char *check :
            { "device", "access", "holders", "brltty", "modemmanager", "latency", "cts" })
            QVERIFY2(checks.contains(QLatin1String(check)), check);
    }

    // Who may open a node root:dialout 0660, and what to type when not. An access list (udev's
    // uaccess gives the user at the seat one) is judged as the kernel judges it, mask and all.
    // "apart": dialout is numbered unlike the node's owner, as on a real machine, so that the
    // group is seen to be judged by the node's group and not by its owner's number.
    void access_data()
    {
        QTest::addColumn<QStringList>("listedInGroup");
        QTest::addColumn<bool>("inSession");
        QTest::addColumn<int>("aclMask"); // -1: no access list; else user:tech:rw- and this mask
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("apart");
        QTest::addColumn<QStringList>("ownersGroup"); // apart only: the group numbered as root
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fix");
        const QStringList none;
        QTest::newRow("member") << QStringList { "tech" } << true << -1 << 0660 << false << none
                                << true << "tech may open it."
                                << "";
        QTest::newRow("not a member") << none << false << -1 << 0660 << false << none << false
                                      << "tech may not open it: not in the group dialout."
                                      << "sudo usermod -aG dialout tech";
        QTest::newRow("joined, not logged in again")
            << QStringList { "tech" } << false << -1 << 0660 << false << none << false
            << "tech is in the group dialout, but not in this login session yet."
            << "newgrp dialout";
        QTest::newRow("not a member, the seat's access list")
            << none << false << 6 << 0660 << false << none << true
            << "tech may open it (the device's access list allows it, as udev gives it to the "
               "user at the seat)."
            << "";
        QTest::newRow("an access list whose mask takes it away")
            << none << false << 0 << 0660 << false << none << false
            << "tech may not open it: only its owner may."
            << "sudo chmod 0660 /dev/ttyUSB3";
        // The group may read, not write: no Get or Send opens it.
        QTest::newRow("the group may only read (0640)")
            << QStringList { "tech" } << true << -1 << 0640 << true << none << false
            << "tech may not open it: the group dialout has no read and write right on it."
            << "sudo chmod g+rw /dev/ttyUSB3";
        QTest::newRow("member, owner and group apart")
            << QStringList { "tech" } << true << -1 << 0660 << true << none << true
            << "tech may open it."
            << "";
        QTest::newRow("joined, not logged in again, owner and group apart")
            << QStringList { "tech" } << false << -1 << 0660 << true << none << false
            << "tech is in the group dialout, but not in this login session yet."
            << "newgrp dialout";
        // Listed in the group that has the owner's number, which owns nothing here.
        QTest::newRow("in the owner's group, not in dialout")
            << none << false << -1 << 0660 << true << QStringList { "tech" } << false
            << "tech may not open it: not in the group dialout."
            << "sudo usermod -aG dialout tech";
    }
    void access()
    {
        QFETCH(QStringList, listedInGroup);
        QFETCH(bool, inSession);
        QFETCH(int, aclMask);
        QFETCH(int, mode);
        QFETCH(bool, apart);
        QFETCH(QStringList, ownersGroup);
        FixtureSystem system;
        system.addUsb(FixtureSystem::pl2303());
        system.setGroups(listedInGroup);
        const QByteArray nodePath = QFile::encodeName(system.path(QStringLiteral("dev/ttyUSB3")));
        QVERIFY(::chmod(nodePath.constData(), mode_t(mode)) == 0);
        gid_t nodeGroup = FixtureSystem::nodeGroup();
        if (apart) {
            if (!system.nodeApart(QStringLiteral("ttyUSB3")))
                QSKIP("only root may give the node a group of another number");
            system.setGroupsApart(listedInGroup, ownersGroup);
            nodeGroup = FixtureSystem::apartGroup();
            struct stat node
            {
            };
            QVERIFY(::stat(nodePath.constData(), &node) == 0);
            QVERIFY(node.st_gid != node.st_uid);
        }
        if (aclMask >= 0) {
            // user::rw- user:tech:rw- group::rw- mask::MASK other::---, as the kernel stores it.
            struct Entry
            {
                std::uint16_t tag, perm;
                std::uint32_t id;
            };
            const std::uint32_t any = 0xFFFFFFFF;
            const Entry entries[] { { 0x01, 6, any }, { 0x02, 6, FixtureSystem::kTechUid },
                { 0x04, 6, any }, { 0x10, std::uint16_t(aclMask), any }, { 0x20, 0, any } };
            QByteArray blob(4, '\0');
            blob[0] = 2;
            blob.append(reinterpret_cast<const char *>(entries), sizeof entries);
            const QByteArray node = QFile::encodeName(system.path(QStringLiteral("dev/ttyUSB3")));
            if (::setxattr(node.constData(), "system.posix_acl_access", blob.constData(),
                    static_cast<std::size_t>(blob.size()), 0)
                != 0)
                QSKIP("this file system keeps no access lists");
        }
        QList<gid_t> groups { FixtureSystem::kTechGid };
        if (inSession)
            groups << nodeGroup;
        const DoctorContext c { system.roots(), FixtureSystem::tech(groups),
            ctsAlways(CtsState::On) };
        const PortReport report = checkPort(c, QStringLiteral("/dev/ttyUSB3"));
        const CheckLine *access = line(report, QStringLiteral("access"));
        QTEST(access->ok, "ok");
        QTEST(access->text, "text");
        QTEST(access->fix.value(0), "fix");
        if (aclMask < 0)
            QVERIFY2(line(report, QStringLiteral("device"))
                         ->text.contains(QStringLiteral("group dialout, mode %1 (0%2)")
                                             .arg(mode == 0640 ? "rw-r-----" : "rw-rw----")
                                             .arg(mode, 0, 8)),
                qPrintable(line(report, QStringLiteral("device"))->text));
        // A port that may not be opened is not opened for the CTS reading either.
        QCOMPARE(line(report, QStringLiteral("cts")) != nullptr, access->ok);
    }

    // A run reads the processes once, at its first port, however many ports it checks (walking
    // them all is what the check costs most): a program that opens a port after that is seen by
    // the next run. A single port's check reads them once for all its lines.
    void processesReadOncePerRun()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ft232r());
        system.addUsb(FixtureSystem::ch340());
        system.addUsb(FixtureSystem::cp2102());
        system.addProcess(431, QStringLiteral("minicom"), { QStringLiteral("/dev/ttyUSB2") });
        QStringList ctsRead;
        const DoctorContext c { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            [&](const QString &path) {
                ctsRead << path;
                // While the first port is opened, a terminal program takes the second.
                if (ctsRead.size() == 1)
                    system.addProcess(
                        777, QStringLiteral("picocom"), { QStringLiteral("/dev/ttyUSB1") });
                return CtsReading { CtsState::On, {} };
            } };
        const QStringList ports { QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1"),
            QStringLiteral("/dev/ttyUSB2") };
        QList<int> heard;
        const QList<PortReport> first = checkPorts(c, ports, [&](int index, const PortReport &r) {
            heard << index;
            return r.port == ports[index];
        });
        QCOMPARE(heard, QList<int>({ 0, 1, 2 }));
        QCOMPARE(first.size(), 3);
        QVERIFY(line(first[0], QStringLiteral("holders"))->ok);
        QVERIFY2(line(first[1], QStringLiteral("holders"))->ok,
            qPrintable(line(first[1], QStringLiteral("holders"))->text));
        // What was running at the start is seen at every port.
        QVERIFY(line(first[2], QStringLiteral("holders"))
                    ->text.contains(QLatin1String("minicom (pid 431)")));
        const QList<PortReport> again = checkPorts(c, ports);
        QVERIFY(line(again[1], QStringLiteral("holders"))
                    ->text.contains(QLatin1String("picocom (pid 777)")));
        QVERIFY(line(checkPort(c, ports[1]), QStringLiteral("holders"))
                    ->text.contains(QLatin1String("picocom (pid 777)")));
        // Answered false, the run ends at that port.
        QCOMPARE(checkPorts(c, ports, [](int, const PortReport &) { return false; }).size(), 1);
    }

    // CTS off names the three things to look at; a pseudo-terminal has no line to look at.
    void cts_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("says");
        QTest::newRow("on") << "/dev/ttyS0" << int(CtsState::On) << true << "CTS is on";
        QTest::newRow("off") << "/dev/ttyS0" << int(CtsState::Off) << false << "CTS is off.";
        QTest::newRow("pseudo-terminal") << "/dev/pts/3" << int(CtsState::NoModemLines) << true
                                         << "a pseudo-terminal has no CTS line";
    }
    void cts()
    {
        QFETCH(QString, port);
        QFETCH(int, state);
        FixtureSystem system;
        system.addBuiltIn();
        system.addPseudoTerminal(3);
        const DoctorContext c { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            ctsAlways(CtsState(state)) };
        const PortReport report = checkPort(c, port);
        const CheckLine *cts = line(report, QStringLiteral("cts"));
        QVERIFY(cts);
        QTEST(cts->ok, "ok");
        QFETCH(QString, says);
        QVERIFY2(cts->text.contains(says), qPrintable(cts->text));
        if (!cts->ok) {
            // Things to look at, not to type: they are said, and there is nothing to paste.
            QVERIFY(cts->why.contains(QLatin1String("powered")));
            QVERIFY(cts->why.contains(QLatin1String("plugged into the module")));
            QVERIFY(cts->why.contains(QLatin1String("RTS and CTS")));
            QVERIFY(cts->fix.isEmpty());
        }
        // The built-in port is no USB adapter: no brltty line; ModemManager leaves it alone.
        QVERIFY(!line(report, QStringLiteral("brltty")));
    }

    // A port that does not exist is a problem in itself, and its report ends at that one line:
    // with no node there is nothing for the other checks to look at.
    void missingPort()
    {
        FixtureSystem system;
        const DoctorContext c { system.roots(), FixtureSystem::tech({}), ctsAlways(CtsState::On) };
        const PortReport report = checkPort(c, QStringLiteral("/dev/ttyUSB9"));
        QVERIFY(!report.exists());
        QVERIFY(report.problem());
        QCOMPARE(report.lines.size(), 1);
    }

    // One JSON object a line, one per check, with the fix of a problem.
    void json()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ft232r());
        const DoctorContext c { system.roots(), FixtureSystem::tech({}), ctsAlways(CtsState::On) };
        const PortReport report = checkPort(c, QStringLiteral("ttyUSB0"));
        const QList<QJsonObject> lines = reportJson(report);
        QCOMPARE(lines.size(), report.lines.size());
        bool sawFix = false;
        for (const QJsonObject &o : lines) {
            QCOMPARE(o.value(QStringLiteral("device")).toString(), QStringLiteral("/dev/ttyUSB0"));
            if (o.value(QStringLiteral("check")).toString() == QLatin1String("access")) {
                QCOMPARE(o.value(QStringLiteral("ok")).toBool(), false);
                QCOMPARE(o.value(QStringLiteral("fix")).toArray().first().toString(),
                    QStringLiteral("sudo usermod -aG dialout tech"));
                sawFix = true;
            }
        }
        QVERIFY(sawFix);
    }
};

// Nothing here needs a window, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPortDoctor)
#include "tst_portdoctor.moc"
