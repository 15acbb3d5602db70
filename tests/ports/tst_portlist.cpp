// The port list as the window and zamctl show it, on either system: the system's ports and
// ZAMCFG_EXTRA_PORTS, sorted without regard to case, and where each name opens.
#include "link/portname.h"
#include "ports/portlist.h"

#include <QDir>
#include <QTest>

namespace {

QList<PortEntry> g_system;

QList<PortEntry> systemPorts()
{
    return g_system;
}

} // namespace

class TestPortList : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_system.clear();
        setSystemPortSource(systemPorts);
        qputenv("ZAMCFG_EXTRA_PORTS", QByteArray());
    }
    void cleanupTestCase() { setSystemPortSource(nullptr); }

    // The rule that takes a Windows port name to the device path that opens it.
    void windowsDevicePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shownAs");
        QTest::newRow("COM1") << "COM1"
                              << "\\\\.\\COM1"
                              << "COM1";
        QTest::newRow("COM9") << "COM9"
                              << "\\\\.\\COM9"
                              << "COM9";
        // Only the device path opens the ports above COM9.
        QTest::newRow("COM10") << "COM10"
                               << "\\\\.\\COM10"
                               << "COM10";
        QTest::newRow("COM256") << "COM256"
                                << "\\\\.\\COM256"
                                << "COM256";
        QTest::newRow("in other case") << "com12"
                                       << "\\\\.\\com12"
                                       << "com12";
        // A driver's own names are device names too.
        QTest::newRow("virtual port") << "CNCA0"
                                      << "\\\\.\\CNCA0"
                                      << "CNCA0";
        QTest::newRow("device path") << "\\\\.\\COM3"
                                     << "\\\\.\\COM3"
                                     << "COM3";
        QTest::newRow("device path, slashes") << "//./COM3"
                                              << "//./COM3"
                                              << "COM3";
        QTest::newRow("a file") << "C:\\ports\\com3"
                                << "C:\\ports\\com3"
                                << "C:\\ports\\com3";
        QTest::newRow("a Linux path") << "/dev/ttyUSB0"
                                      << "/dev/ttyUSB0"
                                      << "/dev/ttyUSB0";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void windowsDevicePath()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, shownAs);
        QCOMPARE(PortName::windowsDevicePath(name), path);
        QCOMPARE(PortName::windowsPortName(path), shownAs);
    }

    // COM10 comes before COM2, and a name's case does not move it.
    void sortedWithoutCase()
    {
        g_system
            = { { "COM2", "\\\\.\\COM2" }, { "COM10", "\\\\.\\COM10" }, { "COM1", "\\\\.\\COM1" } };
        const QString sep = QDir::listSeparator();
        qputenv("ZAMCFG_EXTRA_PORTS", ("cnca0" + sep + "COM3").toUtf8());
        QCOMPARE(portNames(listSerialPorts()),
            (QStringList { "cnca0", "COM1", "COM10", "COM2", "COM3" }));
    }

    // The variable's separator is the one of the system's PATH: ':' on Linux, ';' on Windows,
    // where ':' belongs to a drive (C:\...) and may not separate.
    void extraPortsSeparator()
    {
#ifdef Q_OS_WIN
        qputenv("ZAMCFG_EXTRA_PORTS", "COM20;\\\\.\\CNCA0;;COM5");
        const QList<PortEntry> ports = listSerialPorts();
        QCOMPARE(portNames(ports), (QStringList { "CNCA0", "COM20", "COM5" }));
        // Each opens as the device it names.
        QCOMPARE(portLocation(ports, "COM20"), QStringLiteral("\\\\.\\COM20"));
        QCOMPARE(portLocation(ports, "cnca0"), QStringLiteral("\\\\.\\CNCA0"));
#else
        qputenv("ZAMCFG_EXTRA_PORTS", "/dev/zz-b:/dev/aa-a::/dev/mm");
        const QList<PortEntry> ports = listSerialPorts();
        QCOMPARE(portNames(ports), (QStringList { "/dev/aa-a", "/dev/mm", "/dev/zz-b" }));
        QCOMPARE(portLocation(ports, "/dev/mm"), QStringLiteral("/dev/mm"));
#endif
    }

    // A port the system lists already is not listed twice for being named again, also in other
    // case on Windows, whose names ignore case.
    void extraPortListedOnce()
    {
#ifdef Q_OS_WIN
        g_system = { { "COM3", "\\\\.\\COM3" } };
        qputenv("ZAMCFG_EXTRA_PORTS", "com3;\\\\.\\COM3;COM4");
        QCOMPARE(portNames(listSerialPorts()), (QStringList { "COM3", "COM4" }));
#else
        g_system = { { "ttyUSB0", "/dev/ttyUSB0" } };
        qputenv("ZAMCFG_EXTRA_PORTS", "/dev/ttyUSB0:/dev/ttyUSB1");
        QCOMPARE(portNames(listSerialPorts()), (QStringList { "/dev/ttyUSB1", "ttyUSB0" }));
#endif
    }

    // A name the list lacks opens where the system keeps its ports, not in the current folder.
    void unlistedNameOpensAsDevice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("location");
#ifdef Q_OS_WIN
        QTest::newRow("COM12") << "COM12"
                               << "\\\\.\\COM12";
        QTest::newRow("com3") << "com3"
                              << "\\\\.\\com3";
        QTest::newRow("listed, other case") << "com2"
                                            << "\\\\.\\COM2";
        QTest::newRow("device path") << "\\\\.\\COM7"
                                     << "\\\\.\\COM7";
#else
        QTest::newRow("pts/3") << "pts/3"
                               << "/dev/pts/3";
        QTest::newRow("ttyUSB9") << "ttyUSB9"
                                 << "/dev/ttyUSB9";
        QTest::newRow("listed") << "ttyS2"
                                << "/dev/ttyS2";
        QTest::newRow("here") << "./pty"
                              << "./pty";
        QTest::newRow("a path") << "/tmp/pty"
                                << "/tmp/pty";
#endif
    }

    void unlistedNameOpensAsDevice()
    {
        QFETCH(QString, name);
        QFETCH(QString, location);
        g_system = { { "COM2", "\\\\.\\COM2" }, { "ttyS2", "/dev/ttyS2" } };
        QCOMPARE(resolvePortLocation(name), location);
    }
};

QTEST_GUILESS_MAIN(TestPortList)
#include "tst_portlist.moc"
