// zamctl doctor, zamctl ports --long and ports named by their stable names: the real executable
// on made-up machines, on this machine's own pseudo-terminals and device nodes, and against
// zam-sim modules behind links that move as udev moves them.
#include "cli/zamctlprocess.h"
#include "link/simprocess.h"
#include "ports/fixturesystem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

QProcessEnvironment onFixture(const FixtureSystem &system)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAMCFG_ROOT"), system.root);
    env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), QString());
    return env;
}

QProcessEnvironment plain(const QString &history = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), QString());
    if (!history.isEmpty())
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), history);
    return env;
}

// The laptop of the closing note: an FT232R fresh out of the box and a CH340 that brltty has
// claimed, with the technician's account in dialout.
void laptop(FixtureSystem &system)
{
    system.addUsb(FixtureSystem::ft232r());
    system.addUsb(FixtureSystem::ch340());
    system.installBrltty();
    system.addProcess(612, QStringLiteral("brltty"), { QStringLiteral("/dev/ttyUSB1") });
}

// A bench PC: a CP2102 that ModemManager probes, a PL2303 and the built-in port.
void benchPc(FixtureSystem &system)
{
    system.addUsb(FixtureSystem::cp2102());
    system.addUsb(FixtureSystem::pl2303());
    system.addBuiltIn();
    system.addProcess(431, QStringLiteral("ModemManager"), { QStringLiteral("/dev/ttyUSB2") });
}

void relink(const QString &link, const QString &target)
{
    QFile::remove(link);
    QVERIFY(QFile::link(target, link));
}

} // namespace

class TestZamctlDoctor : public QObject
{
    Q_OBJECT

private slots:
    // Exit statuses: 0 all fine, 1 a problem, 2 usage, 4 no such port.
    void exitStatus_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("laptop") << "laptop" << QStringList { "doctor" } << 1
                                << "PROBLEM brltty: brltty is installed";
        QTest::newRow("bench PC") << "bench" << QStringList { "doctor" } << 1
                                  << "PROBLEM modemmanager: ModemManager is running";
        QTest::newRow("built-in port alone")
            << "builtin" << QStringList { "doctor", "--port", "ttyS0" } << 0
            << "ok      adapter: driver: serial8250";
        QTest::newRow("no such port")
            << "laptop" << QStringList { "doctor", "--port", "/dev/ttyUSB7" } << 4
            << "PROBLEM device: /dev/ttyUSB7 does not exist.";
        QTest::newRow("an operand") << "laptop" << QStringList { "doctor", "ttyUSB0" } << 2 << "";
        QTest::newRow("--long") << "laptop" << QStringList { "doctor", "--long" } << 2 << "";
        QTest::newRow("by-id name")
            << "laptop"
            << QStringList { "doctor", "--port",
                   "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0" }
            << 0
            << "ok      latency: latency timer 16 ms "
               "(/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/"
               "1-2:1.0/ttyUSB0/latency_timer): zamcfg sets the driver's low-latency flag";
    }
    void exitStatus()
    {
        QFETCH(QString, machine);
        QFETCH(QStringList, arguments);
        FixtureSystem system;
        if (machine == QLatin1String("laptop"))
            laptop(system);
        else if (machine == QLatin1String("bench"))
            benchPc(system);
        else
            system.addBuiltIn();
        const ZamctlRun run = runZamctl(arguments, onFixture(system));
        QTEST(run.status, "status");
        QFETCH(QString, says);
        QVERIFY2(QString::fromLocal8Bit(run.out).contains(says), run.out + run.err);
        // Shown for the closing note: the checks as a technician sees them.
        if (arguments == QStringList { QStringLiteral("doctor") })
            qInfo().noquote() << "\n" << run.out;
    }

    // Nothing to check is still one JSON object a line, and still exit 1.
    void jsonWithNoPorts()
    {
        FixtureSystem system;
        const ZamctlRun run = runZamctl({ "doctor", "--json" }, onFixture(system));
        QCOMPARE(run.status, 1);
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(lines.first(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o.value(QStringLiteral("check")).toString(), QStringLiteral("ports"));
        QCOMPARE(o.value(QStringLiteral("ok")).toBool(true), false);
        QCOMPARE(o.value(QStringLiteral("fix")).toArray(),
            QJsonArray({ QStringLiteral("zamctl ports --long") }));
    }

    void json()
    {
        FixtureSystem system;
        benchPc(system);
        const ZamctlRun run = runZamctl({ "doctor", "--json" }, onFixture(system));
        QCOMPARE(run.status, 1);
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QVERIFY(lines.size() > 10);
        QStringList ports;
        for (const QByteArray &line : lines) {
            QJsonParseError error;
            const QJsonObject o = QJsonDocument::fromJson(line, &error).object();
            QCOMPARE(error.error, QJsonParseError::NoError);
            if (!ports.contains(o.value(QStringLiteral("port")).toString()))
                ports << o.value(QStringLiteral("port")).toString();
            if (o.value(QStringLiteral("check")).toString() == QLatin1String("holders")
                && o.value(QStringLiteral("port")).toString() == QLatin1String("/dev/ttyUSB2"))
                QVERIFY(o.value(QStringLiteral("text"))
                            .toString()
                            .contains(QLatin1String("ModemManager (pid 431)")));
        }
        QCOMPARE(ports,
            QStringList({ QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB2"),
                QStringLiteral("/dev/ttyUSB3") }));
    }

    // The kernel makes ttyS0 to ttyS31 whether or not there is a UART behind them; sysfs says
    // type 0 for those. They are no ports to check or to choose, in any command, and plain
    // ports lists the tree's ports as doctor does, not the machine's.
    void phantomSerialPortsLeftOut()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ch340());
        system.addBuiltIn(QStringLiteral("ttyS0"));
        system.write(QStringLiteral("sys/devices/platform/serial8250/tty/ttyS0/type"),
            QStringLiteral("4\n"));
        for (int n = 1; n < 4; ++n) {
            const QString tty = QStringLiteral("ttyS%1").arg(n);
            system.addBuiltIn(tty);
            system.write(QStringLiteral("sys/devices/platform/serial8250/tty/%1/type").arg(tty),
                QStringLiteral("0\n"));
        }
        const ZamctlRun ports = runZamctl({ "ports" }, onFixture(system));
        QCOMPARE(ports.status, 0);
        QCOMPARE(QString::fromLocal8Bit(ports.out), QStringLiteral("ttyS0\nttyUSB1\n"));
        const ZamctlRun longList = runZamctl({ "ports", "--long" }, onFixture(system));
        const ZamctlRun doctor = runZamctl({ "doctor" }, onFixture(system));
        for (const ZamctlRun *run : { &longList, &doctor }) {
            const QString out = QString::fromLocal8Bit(run->out);
            QVERIFY2(out.contains(QLatin1String("/dev/ttyS0")), qPrintable(out));
            QVERIFY2(out.contains(QLatin1String("/dev/ttyUSB1")), qPrintable(out));
            for (const char *phantom : { "ttyS1", "ttyS2", "ttyS3" })
                QVERIFY2(!out.contains(QLatin1String(phantom)), qPrintable(out));
        }
    }

    void portsLong()
    {
        FixtureSystem system;
        laptop(system);
        const ZamctlRun run = runZamctl({ "ports", "--long" }, onFixture(system));
        QCOMPARE(run.status, 0);
        const QString out = QString::fromLocal8Bit(run.out);
        qInfo().noquote() << "\n" << out;
        QVERIFY(out.startsWith(QLatin1String("ttyUSB0  /dev/ttyUSB0\n  driver: ftdi_sio\n")));
        for (const char *fact :
            { "USB ids: 0403:6001 (FTDI FT232R USB UART)", "serial number: A12345",
                "by-id: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0",
                "by-path: /dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
                "latency timer: 16 ms", "ttyUSB1  /dev/ttyUSB1\n  driver: ch341",
                "serial number: none" })
            QVERIFY2(out.contains(QLatin1String(fact)), fact);
        QCOMPARE(runZamctl({ "ports", "--long", "--port", "x" }, onFixture(system)).status, 2);
    }

    // Two CH340 without serial numbers: udev gives both one by-id name, and the list says so
    // for each.
    void portsLongSharedName()
    {
        FixtureSystem system;
        for (int n : { 0, 1 }) {
            UsbAdapter a = FixtureSystem::ch340();
            a.tty = QStringLiteral("ttyUSB%1").arg(n);
            a.busPort = 3 + n;
            a.devNumbers = QStringLiteral("188:%1").arg(n);
            system.addUsb(a);
        }
        const ZamctlRun run = runZamctl({ "ports", "--long" }, onFixture(system));
        QCOMPARE(run.status, 0);
        const QString out = QString::fromLocal8Bit(run.out);
        const qsizetype second = out.indexOf(QLatin1String("ttyUSB1  /dev/ttyUSB1"));
        QVERIFY2(second > 0, qPrintable(out));
        const QString first = out.left(second);
        QVERIFY2(first.contains(QLatin1String("by-id: none of its own (a shared name")),
            qPrintable(out));
        QVERIFY2(out.mid(second).contains(
                     QLatin1String("by-id: /dev/serial/by-id/usb-1a86_USB_Serial-if00-port0 (a "
                                   "shared name: another adapter of the same make without a "
                                   "serial number gets it too")),
            qPrintable(out));
    }

    // This machine's own pseudo-terminal, as zam-sim makes it.
    void realPseudoTerminal()
    {
        SimProcess sim;
        const ZamctlRun run = runZamctl({ "doctor", "--port", sim.path }, plain());
        const QString out = QString::fromLocal8Bit(run.out);
        QVERIFY2(out.contains(QLatin1String("ok      adapter: driver: pty")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("a pseudo-terminal has no CTS line")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("may open it.")), qPrintable(out));
        QCOMPARE(run.status, 0);
    }

    // A device node root:dialout 0660 made with mknod, checked by a user who has dropped root:
    // outside the group the fix is the usermod command; inside it the port opens.
    void nodeOfTheDialoutGroup()
    {
        if (::geteuid() != 0)
            QSKIP("making a device node needs root");
        const group *dialout = ::getgrnam("dialout");
        if (!dialout)
            QSKIP("this machine has no group dialout");
        const gid_t dialoutGid = dialout->gr_gid;
        // The numbers of a built-in port where it opens, so that the port is really opened; a
        // pseudo-terminal's otherwise (the kernel opens those only inside their own file system,
        // so only the rights are checked then).
        SimProcess sim;
        struct stat pty
        {
        };
        QCOMPARE(::stat(QFile::encodeName(sim.path).constData(), &pty), 0);
        bool opens = false;
        if (::stat("/dev/ttyS0", &pty) == 0) {
            const int fd = ::open("/dev/ttyS0", O_RDWR | O_NOCTTY | O_NONBLOCK);
            opens = fd >= 0;
            if (fd >= 0)
                ::close(fd);
        }
        if (!opens)
            QCOMPARE(::stat(QFile::encodeName(sim.path).constData(), &pty), 0);
        QTemporaryDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        const QString node = dir.filePath(QStringLiteral("ttyZAM0"));
        QCOMPARE(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0660, pty.st_rdev), 0);
        QCOMPARE(::chown(QFile::encodeName(node).constData(), 0, dialoutGid), 0);
        QCOMPARE(::chmod(QFile::encodeName(node).constData(), 0660), 0);
        // The build tree may be closed to that user: it runs a copy.
        const QString program = dir.filePath(QStringLiteral("zamctl"));
        QVERIFY(QFile::copy(QStringLiteral(ZAMCTL_PATH), program));
        QVERIFY(QFile::setPermissions(
            program, QFile::permissions(program) | QFileDevice::ExeOther | QFileDevice::ReadOther));

        const ZamctlRun outside = runZamctl(
            { "doctor", "--port", node }, plain(), 30000,
            [] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0
                    || ::setuid(kNobody) != 0)
                    ::_exit(99);
            },
            program);
        QString out = QString::fromLocal8Bit(outside.out);
        qInfo().noquote() << "\n" << out;
        QCOMPARE(outside.status, 1);
        QVERIFY2(out.contains(QLatin1String("owner root, group dialout, mode rw-rw---- (0660)")),
            qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("PROBLEM access: nobody may not open it: not in the "
                                            "group dialout.")),
            qPrintable(out));
        QVERIFY(out.contains(QLatin1String("fix: sudo usermod -aG dialout nobody")));

        const ZamctlRun inside = runZamctl(
            { "doctor", "--port", node }, plain(), 30000,
            [dialoutGid] {
                if (::setgroups(1, &dialoutGid) != 0 || ::setgid(kNobody) != 0
                    || ::setuid(kNobody) != 0)
                    ::_exit(99);
            },
            program);
        out = QString::fromLocal8Bit(inside.out);
        QVERIFY2(
            out.contains(QLatin1String("ok      access: nobody may open it.")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String(" cts: ")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("Permission denied")), qPrintable(out));
        // Opened for the CTS reading: the line reads one way or another, or says it has none.
        if (opens)
            QVERIFY2(!out.contains(QLatin1String("could not open")), qPrintable(out));
    }

    // --port takes a by-id name; --trace says what low latency was asked and granted.
    void byIdNameAndTrace()
    {
        SimProcess sim;
        QTemporaryDir dir;
        const QString link
            = dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A12345-if00-port0"));
        QVERIFY(QFile::link(sim.path, link));
        const ZamctlRun run = runZamctl({ "identify", "--trace", "--port", link },
            plain(dir.filePath(QStringLiteral("history.sqlite"))));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray("2e\n"));
        QVERIFY2(run.err.contains("# low latency: asked, refused"), run.err);
    }

    // A station's socket: the by-path link moves to the adapter plugged into it again (here, from
    // one module's terminal to another's), and the job follows it.
    void byPathAcrossReplug()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("station.zam"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory004 = 77\r\n");
        }
        auto first = std::make_unique<SimProcess>();
        SimProcess second;
        const QString socket = dir.filePath(QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0-port0"));
        relink(socket, first->path);

        QProcess station;
        station.setProcessEnvironment(plain(dir.filePath(QStringLiteral("history.sqlite"))));
        station.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("program"), file, QStringLiteral("--port"), socket });
        QByteArray out;
        const auto lines = [&] {
            out += station.readAllStandardOutput();
            return out.count('\n');
        };
        QVERIFY2(QTest::qWaitFor([&] { return lines() >= 1; }, 20000), out);

        // Unplugged: the first terminal goes away; plugged into the same socket again, the link
        // leads to the second.
        relink(socket, second.path);
        first.reset();
        QVERIFY2(QTest::qWaitFor([&] { return lines() >= 2; }, 20000),
            out + station.readAllStandardError());
        QVERIFY(signalChild(station, SIGINT));
        QVERIFY(station.waitForFinished(15000));
        lines();
        const QList<QByteArray> results = out.trimmed().split('\n');
        QCOMPARE(results.size(), 2);
        for (const QByteArray &r : results) {
            QVERIFY2(r.contains(socket.toLocal8Bit() + "\t2e\tok, "), r);
        }
        const zam::Image memory = second.memory();
        QCOMPARE(memory[0], 3);
        QCOMPARE(memory[4], 77);
    }
};

QTEST_GUILESS_MAIN(TestZamctlDoctor)
#include "tst_zamctldoctor.moc"
