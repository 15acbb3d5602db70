// The virtual module plugged in and pulled out by SIGUSR1, seen through the real serial port.
#include "link/serialport.h"
#include "link/simprocess.h"
#include "link/transactions.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Identifies the module and reads it whole; nullopt when it does not answer.
std::optional<zam::Image> readModule(const QString &path)
{
    SerialPort port(path);
    port.open();
    // The closer is declared after the port, so it is destroyed first, whichever return is taken.
    const zam::PortCloser closer(port);
    zam::ProgramData data;
    // Identify has to come first: the revision it stores decides which addresses readAll asks for.
    // An address the revision does not admit keeps its 0 in the received image.
    if (zam::identify(port, data) != zam::LinkStatus::Done
        || zam::readAll(port, data) != zam::LinkStatus::Done)
        return std::nullopt;
    return data.ReceivedImage;
}

// Identifies the module, then writes the addresses its revision admits. When identify fails
// nothing is written, and the caller gets that status instead.
zam::LinkStatus writeImage(const QString &path, const zam::Image &image)
{
    SerialPort port(path);
    port.open();
    const zam::PortCloser closer(port);
    zam::ProgramData data;
    data.SettingsImage = image;
    zam::LinkStatus status = zam::identify(port, data);
    if (status == zam::LinkStatus::Done)
        status = zam::writeAll(port, data);
    return status;
}

zam::Image scribbled()
{
    // Address 0 gets 200, address 7 gets 193 and address 99 gets 101, so each value differs from
    // its neighbours and a byte stored at the wrong address shows.
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>(200 - a);
    return image;
}

} // namespace

// Each test run starts its own virtual module, so nothing carries over between them. A toggle's
// effect depends on the state before it: after --absent the first one plugs a module in, without
// that option it pulls one out.
class TestSimPlug : public QObject
{
    Q_OBJECT

private slots:
    void absentModuleAnswersNothing()
    {
        SimProcess sim({ QStringLiteral("--absent") });
        QVERIFY(!sim.path.isEmpty());
        SerialPort port(sim.path);
        port.open();
        const zam::PortCloser closer(port);
        zam::ProgramData data;
        QCOMPARE(zam::identify(port, data), zam::LinkStatus::NoReply);
        // The logged probe shows that the request did reach the simulator, so NoReply comes from
        // the absent module and not from a dead line.
        QVERIFY(sim.frames().contains(QStringLiteral("< ?000  (no module)")));
    }

    // Each module plugged in starts from what the options gave, not from what the last one was
    // left holding.
    void eachNewModuleStartsFresh_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("built-in settings") << QString();
        QTest::newRow("--memory") << QStringLiteral("--memory");
        QTest::newRow("--file") << QStringLiteral("--file");
    }
    void eachNewModuleStartsFresh()
    {
        QFETCH(QString, start);
        zam::Image expected = zam::kDefaultSettings;
        QStringList arguments { QStringLiteral("--absent") };
        const zam::Image distinct = distinctMemory();
        QTemporaryDir dir;
        if (start == QLatin1String("--file")) {
            QFile file(dir.filePath(QStringLiteral("station.zam")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory084 = 10\r\n");
            // Closing flushes the text to disk before the simulator is started with this file.
            file.close();
            arguments << start << file.fileName();
            // The file names two addresses only; the others are expected to keep the built-in
            // settings.
            expected[0] = 3;
            expected[84] = 10;
        }
        SimProcess sim(arguments, start == QLatin1String("--memory") ? &distinct : nullptr);
        if (start == QLatin1String("--memory"))
            expected = distinct;

        QVERIFY(!readModule(sim.path));
        QVERIFY(sim.toggleModule());
        const auto first = readModule(sim.path);
        QVERIFY(first);
        QCOMPARE(*first, expected);
        const zam::Image initial = *first;

        // Overwrites every address, since the default revision admits them all, so anything left
        // over in the next module would show.
        QCOMPARE(writeImage(sim.path, scribbled()), zam::LinkStatus::Done);
        QVERIFY(sim.toggleModule()); // out: its memory is dumped
        QCOMPARE(sim.dump(), scribbled());
        QVERIFY(!readModule(sim.path));

        QVERIFY(sim.toggleModule()); // a new module
        QCOMPARE(*readModule(sim.path), initial);
    }

    // The file is read again at each plug, so a station can be handed a module that holds
    // something else.
    void eachPlugReadsTheMemoryFileAgain()
    {
        SimProcess sim({ QStringLiteral("--absent") }, &zam::kDefaultSettings);
        QVERIFY(sim.toggleModule());
        QCOMPARE(*readModule(sim.path), zam::kDefaultSettings);
        QVERIFY(sim.toggleModule());

        zam::Image oneOff = zam::kDefaultSettings;
        // Flips the lowest bit of one address, so the image differs from the previous module's in
        // a single byte.
        oneOff[50] ^= 1;
        // Has to come before the toggle, because the file is read at the moment of plugging in.
        sim.setNextMemory(oneOff);
        QVERIFY(sim.toggleModule());
        QCOMPARE(*readModule(sim.path), oneOff);
        QVERIFY(sim.toggleModule());

        sim.setNextMemory(scribbled());
        QVERIFY(sim.toggleModule());
        QCOMPARE(*readModule(sim.path), scribbled());

        // A swap: the old module's memory dumped, the new one read from the file, and the log
        // showing it out and in at once.
        QCOMPARE(writeImage(sim.path, oneOff), zam::LinkStatus::Done);
        sim.setNextMemory(zam::kDefaultSettings);
        QVERIFY(sim.swapModule());
        QCOMPARE(sim.dump(), oneOff);
        QCOMPARE(*readModule(sim.path), zam::kDefaultSettings);
        // Earlier toggles were plugs and pulls too, so only the last two marks are compared: out
        // first, then in.
        const QStringList marks = sim.frames().filter(QRegularExpression(QStringLiteral("^# ")));
        QCOMPARE(marks.mid(marks.size() - 2),
            QStringList({ QStringLiteral("# module pulled out"), QStringLiteral("# module plugged in") }));
    }

    void revisionAndFaultsCarryOverToNewModules()
    {
        SimProcess sim({ QStringLiteral("--revision"), QStringLiteral("b"),
            QStringLiteral("--stuck"), QStringLiteral("007") });
        // The module starts plugged in here, so this pulls it out and the next toggle plugs in a
        // new one.
        QVERIFY(sim.toggleModule());
        QVERIFY(sim.toggleModule());
        SerialPort port(sim.path);
        port.open();
        const zam::PortCloser closer(port);
        zam::ProgramData data;
        data.SettingsImage = scribbled();
        QCOMPARE(zam::identify(port, data), zam::LinkStatus::Done);
        QCOMPARE(data.DeviceRevision, 'b');
        QCOMPARE(zam::writeAll(port, data), zam::LinkStatus::Done);
        port.close();
        const zam::Image memory = sim.memory();
        // The stuck address acknowledges its write, as writeAll ended in Done, yet keeps its old
        // value.
        QCOMPARE(memory[7], zam::kDefaultSettings[7]);
        QCOMPARE(memory[8], scribbled()[8]);
        // Revision b does not admit address 084, so writeAll never sent it.
        QCOMPARE(memory[84], zam::kDefaultSettings[84]);
        QVERIFY(sim.stoppedCleanly());
    }
};

QTEST_GUILESS_MAIN(TestSimPlug)
#include "tst_simplug.moc"
