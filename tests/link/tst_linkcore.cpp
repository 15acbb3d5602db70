// Frames, the image a Get leaves, and what only a fake port can show: a module without CTS.
#include "fakeport.h"

#include "link/frames.h"
#include "link/transactions.h"

#include <QTest>

#include <chrono>

using zam::LinkStatus;
using zam::ProgramData;

namespace {

QByteArray bytes(std::span<const std::uint8_t> frame)
{
    return QByteArray(
        reinterpret_cast<const char *>(frame.data()), static_cast<qsizetype>(frame.size()));
}

} // namespace

class TestLinkCore : public QObject
{
    Q_OBJECT

private slots:
    void frames()
    {
        QCOMPARE(bytes(zam::readRequest(42)), QByteArray("\x3F\x30\x34\x32"));
        QCOMPARE(bytes(zam::readRequest(0)), QByteArray("?000"));
        QCOMPARE(bytes(zam::writeRequest(5, 7)), QByteArray("\x2A\x30\x30\x35\x30\x30\x37\x0D"));
        QCOMPARE(bytes(zam::writeRequest(99, 255)), QByteArray("*099255\r"));
        QCOMPARE(bytes(zam::writeRequest(0, 0)), QByteArray("*000000\r"));
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("identity");

        QTest::newRow("value and CR") << QByteArray("\x05\r", 2) << true << false << "";
        QTest::newRow("CR as value") << QByteArray("\r\r", 2) << true << false << "";
        QTest::newRow("NUL as value") << QByteArray("\0\r", 2) << true << false << "";
        QTest::newRow("value without CR") << QByteArray("\x05\n", 2) << false << false << "";
        QTest::newRow("one byte") << QByteArray("\r", 1) << false << false << "";
        QTest::newRow("OK") << QByteArray("OK\r") << false << true << "";
        QTest::newRow("ok lower case") << QByteArray("ok\r") << false << false << "";
        QTest::newRow("OK without CR") << QByteArray("OK") << false << false << "";
        QTest::newRow("s2e") << QByteArray("s2e\r") << false << false << "2e";
        QTest::newRow("s2E") << QByteArray("s2E\r") << false << false << "2E";
        QTest::newRow("S2e") << QByteArray("S2e\r") << false << false << "";
        QTest::newRow("s2e without CR") << QByteArray("s2eX") << false << false << "";
        QTest::newRow("s2") << QByteArray("s2\r") << false << false << "";
    }

    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, read);
        QFETCH(bool, write);
        QFETCH(QString, identity);

        const std::span<const std::uint8_t> span(
            reinterpret_cast<const std::uint8_t *>(reply.constData()),
            static_cast<std::size_t>(reply.size()));
        QCOMPARE(zam::readReplyValid(span), read);
        QCOMPARE(zam::writeReplyValid(span), write);
        const auto parsed = zam::parseIdentifyReply(span);
        const QString text
            = parsed ? QString(QChar(parsed->series)) + QChar(parsed->revision) : QString();
        QCOMPARE(text, identity);
    }

    // Addresses the module's revision lacks keep what the settings image held, whatever an
    // earlier read left in the received image.
    void imageAfterGet_data()
    {
        QTest::addColumn<char>("revision");
        QTest::addColumn<QList<int>>("kept");

        QTest::newRow("e") << 'e' << QList<int> {};
        QTest::newRow("b") << 'b' << QList<int> { 84 };
        QTest::newRow("a") << 'a' << QList<int> { 31, 42, 84 };
    }

    void imageAfterGet()
    {
        QFETCH(char, revision);
        QFETCH(QList<int>, kept);

        ProgramData data;
        data.DeviceRevision = revision;
        data.ReceivedImage.fill(0xAB);
        const zam::Image image = zam::imageAfterGet(data);
        for (int a = 0; a < zam::kAddressCount; ++a)
            QCOMPARE(image[a], kept.contains(a) ? zam::kDefaultSettings[a] : 0xAB);

        // Upper case ranks below every letter: only addresses of every revision are taken.
        data.DeviceRevision = 'E';
        const zam::Image upper = zam::imageAfterGet(data);
        for (int a = 0; a < zam::kAddressCount; ++a)
            QCOMPARE(upper[a], zam::FieldMinRevision[a] == 0 ? 0xAB : zam::kDefaultSettings[a]);
    }

    // Where a failed transfer ended is the address whose exchange failed.
    void whereTransferEnded_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("write");
        QTest::addColumn<char>("revision");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failedAddress");
        QTest::newRow("read to the end") << "" << false << 'e' << 0 << -1;
        QTest::newRow("read reply missing at 042") << "silent@read:042" << false << 'e' << 2 << 42;
        QTest::newRow("read reply short at 001") << "short@read:001" << false << 'e' << 2 << 1;
        QTest::newRow("read reply bad at 099") << "terminator@read:099" << false << 'e' << 2 << 99;
        QTest::newRow("write to the end") << "" << true << 'a' << 0 << -1;
        QTest::newRow("write reply missing at 031") << "silent@write:031" << true << 'e' << 2 << 31;
        QTest::newRow("write reply garbled at 083")
            << "garbage@write:083" << true << 'b' << 2 << 83;
    }

    void whereTransferEnded()
    {
        QFETCH(QString, fault);
        QFETCH(bool, write);
        QFETCH(char, revision);
        QFETCH(int, status);
        QFETCH(int, failedAddress);
        FakePort port;
        if (!fault.isEmpty())
            port.module.faults.push_back(*parseFault(fault.toStdString()));
        port.open();
        ProgramData data;
        data.DeviceRevision = revision;
        int ended = 1234;
        const LinkStatus result
            = write ? zam::writeAll(port, data, ended) : zam::readAll(port, data, ended);
        QCOMPARE(int(result), status);
        QCOMPARE(ended, failedAddress);
    }

    // The backup read: the module's bytes into an image of its own, the program's images untouched.
    void backupReadLeavesTheProgramsImages()
    {
        FakePort port;
        for (int a = 0; a < zam::kAddressCount; ++a)
            port.module.memory[a] = static_cast<std::uint8_t>(a + 100);
        port.open();
        ProgramData data;
        data.DeviceRevision = 'a';
        data.ReceivedImage.fill(7);
        const ProgramData before = data;
        zam::Image backup {};
        int ended = 1234;
        QCOMPARE(zam::readImage(port, 'a', backup, ended), LinkStatus::Done);
        QCOMPARE(ended, -1);
        for (int a = 0; a < zam::kAddressCount; ++a) {
            const bool left = a == 31 || a == 42 || a == 84;
            QCOMPARE(backup[a], left ? 0 : a + 100);
        }
        QVERIFY(data.SettingsImage == before.SettingsImage);
        QVERIFY(data.ReceivedImage == before.ReceivedImage);

        // Written back, the image reaches the module as a Send would put it there.
        zam::Image other = backup;
        other[5] = 1;
        QCOMPARE(zam::writeImage(port, other, 'e', ended), LinkStatus::Done);
        QCOMPARE(port.module.memory[5], 1);
        QCOMPARE(port.module.memory[31], 0); // revision e has 031: the image's byte went there
    }

    void noCtsEndsTheProbeAtItsTimeout()
    {
        FakePort port;
        port.cts = false;
        port.open();
        ProgramData data;
        data.DeviceRevision = 'b';
        QCOMPARE(zam::identify(port, data), LinkStatus::NotSent);
        QCOMPARE(port.clock.now(), std::chrono::milliseconds(1400));
        QCOMPARE(data.DeviceRevision, 'b');
    }

    void missingReplyWaitsTheReadTimeouts()
    {
        FakePort port;
        port.module.answersNothing = true;
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::NoReply);
        QCOMPARE(port.clock.now(), std::chrono::milliseconds(300));
    }

    void portErrorIsNoStatus()
    {
        FakePort port;
        port.failAtWrite = 10;
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QVERIFY_THROWS_EXCEPTION(zam::PortError, zam::readAll(port, data));
        {
            // The closer still closes when the transaction ends by an exception.
            port.failAtWrite = port.writes;
            try {
                const zam::PortCloser closer(port);
                port.write(nullptr, 0);
                QFAIL("no error");
            } catch (const zam::PortError &) {
            }
        }
        QVERIFY(!port.connected());
    }
};

QTEST_GUILESS_MAIN(TestLinkCore)
#include "tst_linkcore.moc"
