// The ports a batch holds are the devices themselves: a port named through a link, a link that
// dangles or disappears, a path through /dev/../, with real jobs on zam-sim's pseudo-terminal.
#include "batch/batchrunner.h"
#include "batch/heldports.h"
#include "link/simprocess.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

class TestHeldPorts : public QObject
{
    Q_OBJECT

private slots:
    // Whatever name started the job, the device is held while it runs and free after its stop,
    // even when the name no longer leads there by then.
    void heldAsTheDevice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the device itself") << QStringLiteral("device");
        QTest::newRow("a link, gone before the stop") << QStringLiteral("link gone");
        QTest::newRow("a link to a link") << QStringLiteral("link to link");
        QTest::newRow("through /dev/..") << QStringLiteral("dotdot");
        QTest::newRow("a link dangling at start") << QStringLiteral("dangling");
    }
    void heldAsTheDevice()
    {
        QFETCH(QString, how);
        SimProcess sim({ QStringLiteral("--absent") });
        QVERIFY(sim.path.startsWith(QLatin1String("/dev/")));
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("usb-ZAM_adapter-if00-port0"));
        // Where the port really is: the pseudo-terminal, or for a dangling link the device it
        // will name once the adapter appears.
        QString device = sim.path;
        QString name = link;
        if (how == QLatin1String("device")) {
            name = sim.path;
        } else if (how == QLatin1String("dotdot")) {
            name = QStringLiteral("/dev/..") + sim.path;
        } else if (how == QLatin1String("dangling")) {
            device = dir.filePath(QStringLiteral("ttyLATER0"));
            QVERIFY(QFile::link(QStringLiteral("ttyLATER0"), link)); // relative, as udev makes
        } else if (how == QLatin1String("link to link")) {
            const QString first = dir.filePath(QStringLiteral("first"));
            QVERIFY(QFile::link(sim.path, first));
            QVERIFY(QFile::link(first, link));
        } else {
            QVERIFY(QFile::link(sim.path, link));
        }

        BatchRunner runner(BatchSettings {});
        QVERIFY(runner.addPort(name, name));
        QVERIFY(HeldPorts::isHeld(device));
        QVERIFY(HeldPorts::isHeld(name));
        if (how == QLatin1String("dangling")) {
            // The adapter appears: the job's own device, held already.
            QFile appeared(device);
            QVERIFY(appeared.open(QIODevice::WriteOnly));
            QVERIFY(HeldPorts::isHeld(device));
        }
        if (how.startsWith(QLatin1String("link")))
            QVERIFY(QFile::remove(link)); // the adapter unplugged: its by-id link goes

        QSignalSpy ended(&runner, &BatchRunner::allEnded);
        runner.stop();
        QVERIFY(ended.wait(5000));
        QVERIFY(!HeldPorts::isHeld(device));
        QVERIFY(!HeldPorts::isHeld(name));
        // Free for the main window and the next batch.
        BatchRunner next(BatchSettings {});
        QVERIFY(next.addPort(device, device));
    }

    // A by-path link that names another device after a replug: at its next open the job holds
    // the device the link leads to now, and the one it left is free for the window.
    void followedAtEachOpen()
    {
        SimProcess first({ QStringLiteral("--absent") });
        SimProcess second({ QStringLiteral("--absent") });
        QVERIFY(!first.path.isEmpty() && !second.path.isEmpty());
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0-port0"));
        QVERIFY(QFile::link(first.path, link));
        BatchRunner runner(BatchSettings {});
        QVERIFY(runner.addPort(link, link));
        QVERIFY(HeldPorts::isHeld(first.path));
        QVERIFY(!HeldPorts::isHeld(second.path));

        // Replugged: the adapter goes (which the job's open port notices, whenever it opened) and
        // the socket's link now names the other adapter.
        first.stop();
        const QString moved = dir.filePath(QStringLiteral("moved"));
        QVERIFY(QFile::link(second.path, moved));
        QVERIFY(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(link).constData())
            == 0);
        QTRY_VERIFY_WITH_TIMEOUT(HeldPorts::isHeld(second.path), 10000);
        QVERIFY(!HeldPorts::isHeld(first.path));
        QCOMPARE(runner.portOnDevice(second.path), link);
        QCOMPARE(runner.portOnDevice(first.path), QString());

        QSignalSpy ended(&runner, &BatchRunner::allEnded);
        runner.stop();
        QVERIFY(ended.wait(5000));
        QVERIFY(!HeldPorts::isHeld(second.path));
    }

    // One device under several names gets one job.
    void oneJobForEachDevice()
    {
        SimProcess sim({ QStringLiteral("--absent") });
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("by-id"));
        QVERIFY(QFile::link(sim.path, link));
        BatchRunner runner(BatchSettings {});
        QVERIFY(runner.addPort(link, link));
        for (const QString &other : { sim.path, QStringLiteral("/dev/..") + sim.path, link }) {
            QCOMPARE(runner.portOnDevice(other), link);
            QVERIFY(!runner.addPort(other, other));
        }
        QCOMPARE(runner.ports(), QStringList { link });
        QCOMPARE(runner.portOnDevice(dir.filePath(QStringLiteral("none"))), QString());
    }
};

QTEST_GUILESS_MAIN(TestHeldPorts)
#include "tst_heldports.moc"
