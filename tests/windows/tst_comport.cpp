// The serial port as a Windows program opens it, against the virtual module on a Wine COM port.
// comport-wine.py runs each function with the module it needs (ZAM_TEST_COMPORT names the port,
// ZAM_TEST_SIMLOG the module's frame log as a Windows path); run alone, they are skipped.
#include "link/frames.h"
#include "link/lowlatency.h"
#include "link/openfailure.h"
#include "link/serialport.h"
#include "link/transactions.h"
#include "model/tables.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <vector>

#include <windows.h>

using zam::LinkStatus;
using zam::ProgramData;

namespace {

QString comPort()
{
    return qEnvironmentVariable("ZAM_TEST_COMPORT");
}

// The requests the module received, without notes: "?000", "R", ...
QStringList simRequests()
{
    QFile file(qEnvironmentVariable("ZAM_TEST_SIMLOG"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList requests;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("< ")))
            requests << line.mid(2).section(QLatin1String("  ("), 0, 0);
    }
    return requests;
}

zam::Image distinctMemory()
{
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>((a * 37 + 11) % 256);
    image[10] = 0x0D;
    return image;
}

// The count once the module's reply has had time to arrive.
std::size_t countWhenSettled(SerialPort &port, std::size_t expected)
{
    std::size_t count = port.inputCount();
    for (int i = 0; i < 100 && count != expected; ++i) {
        ::Sleep(10);
        count = port.inputCount();
    }
    return count;
}

// What a failed open threw.
struct OpenFailed
{
    QString reason;
    zam::OpenFailure kind = zam::OpenFailure::Other;
    bool threw = false;
};

OpenFailed tryOpen(SerialPort &port)
{
    OpenFailed failed;
    try {
        port.open();
    } catch (const zam::PortOpenError &e) {
        failed = { QString::fromUtf8(e.what()), e.kind(), true };
    }
    return failed;
}

} // namespace

class TestComPort : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (comPort().isEmpty())
            QSKIP("run by comport-wine.py, which gives the module a Wine COM port");
    }

    // A module as it should be: every transfer, under the name as given and in other case.
    void transfers()
    {
        SerialPort port(comPort());
        QStringList trace;
        port.setTrace([&](const QString &line) { trace << line; });
        port.open();
        QVERIFY(port.connected());
        // Windows has no low-latency setting: nothing is asked, and the trace says so plainly.
        QCOMPARE(trace.size(), 1);
        QVERIFY2(trace[0].startsWith(QLatin1String("low latency: not asked (Windows has no such "
                                                   "setting for a port")),
            qPrintable(trace[0]));

        ProgramData data;
        data.DeviceRevision = 'y';
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QCOMPARE(QString::fromLatin1(zam::identityText(data)), QStringLiteral("2e"));
        QCOMPARE(zam::readAll(port, data), LinkStatus::Done);
        QCOMPARE(data.ReceivedImage, zam::kDefaultSettings);

        data.SettingsImage = distinctMemory();
        QCOMPARE(zam::writeAll(port, data), LinkStatus::Done);
        port.close();
        QVERIFY(!port.connected());

        // Names ignore case on Windows: the port opens as the registry may have kept it.
        SerialPort lower(comPort().toLower());
        lower.open();
        ProgramData back;
        QCOMPARE(zam::identify(lower, back), LinkStatus::Done);
        QCOMPARE(zam::readAll(lower, back), LinkStatus::Done);
        QCOMPARE(back.ReceivedImage, distinctMemory());
        lower.close();

        const QStringList requests = simRequests();
        QCOMPARE(requests.mid(0, 3),
            (QStringList { QStringLiteral("?000"), QStringLiteral("R"), QStringLiteral("?000") }));
        QVERIFY(requests.contains(QStringLiteral("*010013\\x0D")));
        QCOMPARE(requests.size(), 2 * (2 + 100) + 100);
    }

    // Bytes nobody read: the count sees what the driver holds, so identification throws it all
    // away before its probe.
    void waitingInputCounted()
    {
        SerialPort port(comPort());
        port.open();
        QCOMPARE(port.inputCount(), 0u);
        const auto stray = zam::readRequest(5);
        QCOMPARE(port.write(stray.data(), stray.size()), 4u);
        QCOMPARE(countWhenSettled(port, 2), 2u);
        // Read one byte: the other waits in the driver's queue.
        std::uint8_t first = 0;
        QCOMPARE(port.read(&first, 1), 1u);
        QCOMPARE(first, zam::kDefaultSettings[5]);
        QCOMPARE(port.inputCount(), 1u);
        QCOMPARE(port.write(stray.data(), stray.size()), 4u);
        QCOMPARE(countWhenSettled(port, 3), 3u);

        ProgramData data;
        data.DeviceRevision = 'y';
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QCOMPARE(data.DeviceRevision, 'e');
        QCOMPARE(port.inputCount(), 0u);
    }

    // Two replies back to back: a read takes the first, the count sees the second waiting.
    void secondReplyCounted()
    {
        SerialPort port(comPort());
        port.open();
        const auto a = zam::readRequest(5);
        const auto b = zam::readRequest(6);
        std::vector<std::uint8_t> both(a.begin(), a.end());
        both.insert(both.end(), b.begin(), b.end());
        QCOMPARE(port.write(both.data(), both.size()), 8u);
        std::array<std::uint8_t, 2> reply {};
        QCOMPARE(port.read(reply.data(), 2), 2u);
        QCOMPARE(reply[0], zam::kDefaultSettings[5]);
        QCOMPARE(countWhenSettled(port, 2), 2u);
        QCOMPARE(port.read(reply.data(), 2), 2u);
        QCOMPARE(reply[0], zam::kDefaultSettings[6]);
        QCOMPARE(port.inputCount(), 0u);
    }

    // A reply with a byte too many, at the line's own pace: the byte waits in the input, and
    // the next identification throws it away before its probe.
    void extraByteDiscarded()
    {
        SerialPort port(comPort());
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        const auto request = zam::readRequest(7);
        QCOMPARE(port.write(request.data(), request.size()), 4u);
        std::array<std::uint8_t, 2> reply {};
        QCOMPARE(port.read(reply.data(), 2), 2u);
        QCOMPARE(countWhenSettled(port, 1), 1u);
        data.DeviceRevision = 'y';
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QCOMPARE(data.DeviceRevision, 'e');
        QCOMPARE(port.inputCount(), 0u);
    }

    // A reply sent twice at the line's own pace, through the COM port's driver: the window
    // behind the reply is kept while the next request goes out, and the Get still ends at the
    // doubled reply's address with no byte of the module's at another address.
    void doubledReplyAtLinePace()
    {
        SerialPort port(comPort());
        port.open();
        ProgramData data;
        data.DeviceRevision = 'y';
        data.ReceivedImage.fill(0xEE);
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QElapsedTimer timer;
        timer.start();
        int ended = -1;
        QCOMPARE(zam::readAll(port, data, ended), LinkStatus::NoReply);
        qInfo("failed at %d after %lld ms", ended, timer.elapsed());
        port.close();
        QCOMPARE(ended, 10);
        for (int a = 0; a < zam::kAddressCount; ++a)
            QCOMPARE(data.ReceivedImage[a], a < 10 ? zam::kDefaultSettings[a] : 0xEE);
    }

    // A Get in step at the line's pace: its time is printed, as a figure only.
    void getAtLinePace()
    {
        SerialPort port(comPort());
        port.open();
        ProgramData data;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QCOMPARE(zam::readAll(port, data), LinkStatus::Done);
        qInfo("a Get at 9600 bit/s took %lld ms", timer.elapsed());
        port.close();
        QCOMPARE(data.ReceivedImage, zam::kDefaultSettings);
    }

    // The module's read time-outs through Windows' overlapped reads; the figures are printed,
    // only generous bounds are asserted.
    void silentModuleTimesOut()
    {
        SerialPort port(comPort());
        port.open();
        const qint64 timeouts[] = { 250, 300, 350, 400 };
        for (std::size_t count : { 1u, 2u, 3u, 4u }) {
            std::array<std::uint8_t, 4> buffer;
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(port.read(buffer.data(), count), 0u);
            const qint64 elapsed = timer.elapsed();
            const qint64 expected = timeouts[count - 1];
            qInfo("read of %zu bytes from a silent module: %lld ms (time-out %lld ms)", count,
                elapsed, expected);
            QVERIFY(elapsed >= expected);
            QVERIFY(elapsed < expected + 400);
        }
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::NoReply);
    }

    void readIntervalTimeout()
    {
        // One byte of the two, then silence: the read ends 50 ms after that byte.
        SerialPort port(comPort());
        port.open();
        const auto request = zam::readRequest(5);
        QCOMPARE(port.write(request.data(), request.size()), 4u);
        std::array<std::uint8_t, 2> buffer;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(port.read(buffer.data(), 2), 1u);
        const qint64 elapsed = timer.elapsed();
        qInfo("read of 2 bytes when 1 came: %lld ms (interval 50 ms, total 300 ms)", elapsed);
        QVERIFY(elapsed >= 50);
        QVERIFY(elapsed < 300);
    }

    // A module that never reads: once the line's buffer is full a write cannot finish, and what
    // is left of it is thrown away at its time-out.
    void writeTimeoutWhenTheLineStalls()
    {
        SerialPort port(comPort());
        port.open();
        const auto request = zam::writeRequest(1, 2);
        std::size_t sent = request.size();
        int writes = 0;
        QElapsedTimer timer;
        while (sent == request.size() && writes < 100'000) {
            timer.start();
            sent = port.write(request.data(), request.size());
            ++writes;
        }
        const qint64 elapsed = timer.elapsed();
        qInfo("write of 8 bytes into a full line: %zu sent after %lld ms (time-out 1800 ms), "
              "after %d writes",
            sent, elapsed, writes);
        QVERIFY(sent < request.size());
        QVERIFY(elapsed >= 1800);
        QVERIFY(elapsed < 1800 + 1000);
        port.close();
        QVERIFY(!port.connected());
    }

    // No such COM port, one the system refuses as its serial driver refuses a port another
    // program holds, and one that fails otherwise: each said as it is, with the kind a script
    // acts on. Wine lets any number of programs open one COM port, so the driver links
    // ZAM_TEST_HELDPORT to a folder (access denied, as for a held port) and
    // ZAM_TEST_FAILINGPORT to a locked pseudo-terminal.
    void openFailures()
    {
        SerialPort missing(QStringLiteral("COM250"));
        const OpenFailed absent = tryOpen(missing);
        QVERIFY(absent.threw);
        QVERIFY(!missing.connected());
        QCOMPARE(absent.reason,
            QStringLiteral("There is no port COM250 on this computer: the adapter may be "
                           "unplugged, or Windows may have given it another COM number."));
        QCOMPARE(absent.kind, zam::OpenFailure::Missing);

        const QString heldName = qEnvironmentVariable("ZAM_TEST_HELDPORT");
        QVERIFY(!heldName.isEmpty());
        SerialPort held(heldName);
        const OpenFailed busy = tryOpen(held);
        QVERIFY(busy.threw);
        QVERIFY(!held.connected());
        QCOMPARE(busy.reason,
            QStringLiteral("The port %1 is busy: another program is using it. Close that "
                           "program, then try again.")
                .arg(heldName));
        QCOMPARE(busy.kind, zam::OpenFailure::Busy);

        const QString failingName = qEnvironmentVariable("ZAM_TEST_FAILINGPORT");
        QVERIFY(!failingName.isEmpty());
        SerialPort failing(failingName);
        const OpenFailed other = tryOpen(failing);
        QVERIFY(other.threw);
        // The port's name, then the system's own words for what went wrong.
        QVERIFY2(
            other.reason.startsWith(failingName + QStringLiteral(": ")), qPrintable(other.reason));
        QVERIFY2(other.reason.size() > failingName.size() + 8, qPrintable(other.reason));
        QVERIFY2(!other.reason.contains(QLatin1String("busy")), qPrintable(other.reason));
        QCOMPARE(other.kind, zam::OpenFailure::Other);

        // The module's port opens as ever after the failures.
        SerialPort port(comPort());
        port.open();
        QVERIFY(port.connected());
    }
};

QTEST_GUILESS_MAIN(TestComPort)
#include "tst_comport.moc"
