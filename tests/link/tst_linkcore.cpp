// Frames, the image a Get leaves, and what only a fake port can show: a module without CTS.
#include "fakeport.h"
#include "pacedport.h"

#include "link/frames.h"
#include "link/transactions.h"

#include <QTest>

#include <chrono>

using zam::LinkStatus;
using zam::ProgramData;

namespace {

zam::Image distinctImage()
{
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>((a * 37 + 11) % 256);
    return image;
}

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

    // A byte that no request asked for (a reply sent twice, a byte behind the last reply, a
    // stray byte between two steps, a line that never stops sending) ends the transfer with
    // status 2 at the address where it showed; it is never taken for the next address's reply,
    // and nothing after that address is asked for.
    void outOfStep_data()
    {
        QTest::addColumn<QString>("step"); // identify, get, send, verify (a Send, then its read)
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("stray"); // a byte waits when the transfer after identify begins
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failedAddress");
        QTest::addColumn<int>("writes"); // requests that went out

        QTest::newRow("get: in step") << "get"
                                      << "" << false << 0 << -1 << 102;
        QTest::newRow("identify: probe reply twice") << "identify"
                                                     << "double@probe" << false << 2 << -1 << 1;
        QTest::newRow("identify: identity twice") << "identify"
                                                  << "double@identify" << false << 2 << -1 << 2;
        QTest::newRow("identify: a line that never stops") << "identify"
                                                           << "flood" << false << 2 << -1 << 0;
        QTest::newRow("identify: sending on after the probe reply")
            << "identify"
            << "flood@probe" << false << 2 << -1 << 1;
        QTest::newRow("get: read reply twice at 010")
            << "get"
            << "double@read:010" << false << 2 << 10 << 2 + 11;
        QTest::newRow("get: a byte behind the last reply")
            << "get"
            << "extra@read:099" << false << 2 << 99 << 2 + 100;
        QTest::newRow("get: the reply again, 5 ms on, at 010")
            << "get"
            << "late@read:010" << false << 2 << 11 << 2 + 12;
        QTest::newRow("get: the last reply again, 5 ms on")
            << "get"
            << "late@read:099" << false << 2 << 99 << 2 + 100;
        QTest::newRow("get: sending on from 050") << "get"
                                                  << "flood@read:050" << false << 2 << 50 << 2 + 51;
        QTest::newRow("get: a stray byte before the first read") << "get"
                                                                 << "" << true << 2 << 0 << 2;
        QTest::newRow("send: acknowledgement twice at 020")
            << "send"
            << "double@write:020" << false << 2 << 20 << 2 + 21;
        QTest::newRow("send: the last acknowledgement again, 5 ms on")
            << "send"
            << "late@write:099" << false << 2 << 99 << 2 + 100;
        QTest::newRow("send: sending on from 030")
            << "send"
            << "flood@write:030" << false << 2 << 30 << 2 + 31;
        QTest::newRow("send: a stray byte before the first write") << "send"
                                                                   << "" << true << 2 << 0 << 2;
        QTest::newRow("verify: read reply twice at 040")
            << "verify"
            << "double@read:040" << false << 2 << 40 << 2 + 100 + 41;
    }

    void outOfStep()
    {
        QFETCH(QString, step);
        QFETCH(QString, fault);
        QFETCH(bool, stray);
        QFETCH(int, status);
        QFETCH(int, failedAddress);
        QFETCH(int, writes);

        FakePort port;
        port.module.memory = distinctImage();
        if (!fault.isEmpty()) {
            const auto parsed = parseFault(fault.toStdString());
            QVERIFY(parsed);
            port.module.faults.push_back(*parsed);
        }
        port.open();
        ProgramData data;
        data.DeviceSeries = 'x';
        data.DeviceRevision = 'y';
        data.SettingsImage.fill(0x44);
        data.ReceivedImage.fill(0xEE);
        LinkStatus result = zam::identify(port, data);
        int ended = -1;
        zam::Image readBack {};
        readBack.fill(0xEE);
        if (result == LinkStatus::Done && stray)
            port.addInput({ 0x55 });
        if (result == LinkStatus::Done && step == "get")
            result = zam::readAll(port, data, ended);
        if (result == LinkStatus::Done && (step == "send" || step == "verify"))
            result = zam::writeAll(port, data, ended);
        if (result == LinkStatus::Done && step == "verify")
            result = zam::readImage(port, data.DeviceRevision, readBack, ended);

        QCOMPARE(int(result), status);
        QCOMPARE(ended, failedAddress);
        QCOMPARE(port.writes, writes);
        QCOMPARE(data.DeviceRevision, step == "identify" && status != 0 ? 'y' : 'e');
        // A line that never stops is given up on, not read for ever.
        QVERIFY2(
            port.bytesRead <= zam::kDiscardBytes + 64, qPrintable(QString::number(port.bytesRead)));
        const int upTo = failedAddress < 0 ? zam::kAddressCount : failedAddress;
        if (step == "get") {
            // Nothing shifted: each address holds its own byte, and none after the failing one
            // (which holds its own or none, as the reply seemed right until the line said more).
            for (int a = 0; a < zam::kAddressCount; ++a) {
                if (a == failedAddress && data.ReceivedImage[a] == distinctImage()[a])
                    continue;
                QCOMPARE(data.ReceivedImage[a], a < upTo ? distinctImage()[a] : 0xEE);
            }
        }
        if (step == "send") {
            // The failing address's request went out and was taken; none after it.
            const int taken = stray ? 0 : failedAddress + 1;
            for (int a = 0; a < zam::kAddressCount; ++a)
                QCOMPARE(port.module.memory[a], a < taken ? 0x44 : distinctImage()[a]);
        }
        if (step == "verify") {
            for (int a = 0; a < zam::kAddressCount; ++a)
                QCOMPARE(readBack[a], a < upTo ? 0x44 : 0xEE);
        }
    }

    // On a line that keeps 9600 bit/s time the window behind a reply is kept while the next
    // request goes out. A byte behind a reply still ends the transfer at that reply's address,
    // also one that comes after the window but before the next reply could have; no byte ever
    // lands at another address; and a line in step never fails, with a module that answers at
    // once or a write that returns late.
    void outOfStepOnATimedLine_data()
    {
        QTest::addColumn<QString>("step"); // identify, get, send
        QTest::addColumn<QString>("fault"); // the module's
        QTest::addColumn<int>("tailAt"); // the address whose reply has a tail behind it, or -1
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("tailAfterUs"); // the pause between the reply and its tail
        QTest::addColumn<int>("writeLateUs");
        QTest::addColumn<int>("turnaroundUs");
        QTest::addColumn<int>("handsOverEveryUs"); // the adapter's latency timer; 0: none
        QTest::addColumn<int>("lookLateUs"); // the thread kept waiting before each look
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failedAddress");
        QTest::addColumn<int>("writes"); // requests that went out

        const QByteArray none;
        const QByteArray value("\x09\r", 2);
        const QByteArray ok("OK\r");
        QTest::newRow("get: in step, the module answers at once")
            << "get"
            << "" << -1 << none << 0 << 0 << 0 << 0 << 0 << 0 << -1 << 102;
        QTest::newRow("get: in step, writes return 3 ms late, the module slow to answer")
            << "get"
            << "" << -1 << none << 0 << 3000 << 2000 << 0 << 0 << 0 << -1 << 102;
        QTest::newRow("get: in step, writes return 3 ms late, the module answers at once")
            << "get"
            << "" << -1 << none << 0 << 3000 << 0 << 0 << 0 << 0 << -1 << 102;
        QTest::newRow("send: in step, writes return 3 ms late")
            << "send"
            << "" << -1 << none << 0 << 3000 << 0 << 0 << 0 << 0 << -1 << 102;
        QTest::newRow("identify: identity twice")
            << "identify"
            << "double@identify" << -1 << none << 0 << 0 << 0 << 0 << 0 << 2 << -1 << 2;
        QTest::newRow("get: read reply twice at 010")
            << "get"
            << "double@read:010" << 10 << none << 0 << 0 << 0 << 0 << 0 << 2 << 10 << 2 + 12;
        QTest::newRow("get: a value 2 ms behind the reply at 010, the next request going out")
            << "get"
            << "" << 10 << value << 2000 << 0 << 0 << 0 << 0 << 2 << 10 << 2 + 12;
        QTest::newRow("get: a byte right behind the last reply")
            << "get"
            << "" << 99 << QByteArray("\x55") << 0 << 0 << 0 << 0 << 0 << 2 << 99 << 2 + 100;
        QTest::newRow("get: a value 2 ms behind the last reply")
            << "get"
            << "" << 99 << value << 2000 << 0 << 0 << 0 << 0 << 2 << 99 << 2 + 100;
        QTest::newRow("send: acknowledgement twice at 020")
            << "send"
            << "double@write:020" << 20 << none << 0 << 0 << 0 << 0 << 0 << 2 << 20 << 2 + 22;
        QTest::newRow("send: OK 2 ms behind the acknowledgement at 020")
            << "send"
            << "" << 20 << ok << 2000 << 0 << 0 << 0 << 0 << 2 << 20 << 2 + 22;
        QTest::newRow("get: in step, an adapter that hands bytes over every 16 ms")
            << "get"
            << "" << -1 << none << 0 << 0 << 0 << 16000 << 0 << 0 << -1 << 102;
        // The tail comes with the reply, before the next request goes out.
        QTest::newRow("get: read reply twice at 010, an adapter that hands bytes over every 16 ms")
            << "get"
            << "double@read:010" << 10 << none << 0 << 0 << 0 << 16000 << 0 << 2 << 10 << 2 + 11;
        // The thread kept waiting after the reply at 010: the tail behind it is already there
        // when the program looks, too late to tell whether it came within the window. The reply
        // is not trusted on a guess.
        QTest::newRow("get: read reply twice at 010, each look at the input 3 ms late")
            << "get"
            << "double@read:010" << 10 << none << 0 << 0 << 0 << 0 << 3000 << 2 << 10 << 2 + 11;
        QTest::newRow("get: in step, each look at the input 3 ms late")
            << "get"
            << "" << -1 << none << 0 << 0 << 0 << 0 << 3000 << 0 << -1 << 102;
        // The write came back too late to tell a tail from the next reply: the reply it shifted
        // shows behind it, at the next address, before anything is stored there.
        QTest::newRow("get: a value behind the reply at 010, seen too late to tell")
            << "get"
            << "" << 10 << value << 0 << 3000 << 2000 << 0 << 0 << 2 << 11 << 2 + 12;
    }

    void outOfStepOnATimedLine()
    {
        QFETCH(QString, step);
        QFETCH(QString, fault);
        QFETCH(int, tailAt);
        QFETCH(QByteArray, tail);
        QFETCH(int, tailAfterUs);
        QFETCH(int, writeLateUs);
        QFETCH(int, turnaroundUs);
        QFETCH(int, handsOverEveryUs);
        QFETCH(int, lookLateUs);
        QFETCH(int, status);
        QFETCH(int, failedAddress);
        QFETCH(int, writes);

        using std::chrono::microseconds;
        PacedPort port;
        port.module.memory = distinctImage();
        if (!fault.isEmpty()) {
            const auto parsed = parseFault(fault.toStdString());
            QVERIFY(parsed);
            port.module.faults.push_back(*parsed);
        }
        ProgramData data;
        data.DeviceSeries = 'x';
        data.DeviceRevision = 'y';
        data.SettingsImage.fill(0x44);
        data.ReceivedImage.fill(0xEE);
        if (tailAt >= 0 && !tail.isEmpty()) {
            if (step == "send") {
                const zam::WriteRequest request = zam::writeRequest(tailAt, 0x44);
                port.tailTo.assign(request.begin(), request.end());
            } else {
                const zam::ReadRequest request = zam::readRequest(tailAt);
                port.tailTo.assign(request.begin(), request.end());
            }
            port.tail.assign(tail.begin(), tail.end());
        }
        port.tailAfter = microseconds(tailAfterUs);
        port.writeLate = microseconds(writeLateUs);
        port.turnaround = microseconds(turnaroundUs);
        port.handsOverEvery = microseconds(handsOverEveryUs);
        port.lookLate = microseconds(lookLateUs);
        port.open();

        LinkStatus result = zam::identify(port, data);
        int ended = -1;
        if (result == LinkStatus::Done && step == "get")
            result = zam::readAll(port, data, ended);
        if (result == LinkStatus::Done && step == "send")
            result = zam::writeAll(port, data, ended);

        QCOMPARE(int(result), status);
        QCOMPARE(ended, failedAddress);
        QCOMPARE(port.writes, writes);
        QCOMPARE(data.DeviceRevision, step == "identify" && status != 0 ? 'y' : 'e');
        const int upTo = failedAddress < 0 ? zam::kAddressCount : failedAddress;
        if (step == "get") {
            for (int a = 0; a < zam::kAddressCount; ++a) {
                if (a == failedAddress && data.ReceivedImage[a] == distinctImage()[a])
                    continue;
                QCOMPARE(data.ReceivedImage[a], a < upTo ? distinctImage()[a] : 0xEE);
            }
        }
        if (step == "send") {
            // What was written holds the sent value; past the request that went out while the
            // window was kept, the module holds its own.
            for (int a = 0; a < zam::kAddressCount; ++a) {
                if (a < writes - 2)
                    QCOMPARE(port.module.memory[a], 0x44);
                else
                    QCOMPARE(port.module.memory[a], distinctImage()[a]);
            }
        }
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

    // The time-outs of the module's protocol, as the figures the protocol gives them.
    void timeouts()
    {
        using std::chrono::milliseconds;
        QCOMPARE(zam::readTimeout(1), milliseconds(250));
        QCOMPARE(zam::readTimeout(2), milliseconds(300));
        QCOMPARE(zam::readTimeout(3), milliseconds(350));
        QCOMPARE(zam::readTimeout(4), milliseconds(400));
        QCOMPARE(zam::kReadInterval, milliseconds(50));
        QCOMPARE(zam::writeTimeout(1), milliseconds(1100));
        QCOMPARE(zam::writeTimeout(4), milliseconds(1400));
        QCOMPARE(zam::writeTimeout(8), milliseconds(1800));
    }

    // A request that cannot go out because the module holds CTS off ends at its write time-out
    // with status 1; where the driver shows CTS (a USB adapter, whose chip takes every byte at
    // once) by CTS, elsewhere by the driver's queue. What is left is discarded.
    void ctsOffGivesNotSent_data()
    {
        QTest::addColumn<bool>("adapter");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("ctsOffFromWrite");
        QTest::addColumn<int>("waited"); // ms from the failing write to the end

        for (bool adapter : { true, false }) {
            const char *kind = adapter ? "adapter" : "pseudo-terminal";
            QTest::addRow("%s: probe", kind) << adapter << "identify" << 0 << 1400;
            QTest::addRow("%s: identify request", kind) << adapter << "identify" << 1 << 1100;
            QTest::addRow("%s: read request of 050", kind) << adapter << "get" << 2 + 50 << 1400;
            QTest::addRow("%s: write request of 030", kind) << adapter << "send" << 2 + 30 << 1800;
        }
    }

    void ctsOffGivesNotSent()
    {
        QFETCH(bool, adapter);
        QFETCH(QString, step);
        QFETCH(int, ctsOffFromWrite);
        QFETCH(int, waited);

        FakePort port;
        port.adapter = adapter;
        port.ctsOffFromWrite = ctsOffFromWrite;
        port.module.memory = distinctImage();
        port.open();
        ProgramData data;
        data.DeviceRevision = 'x';
        data.ReceivedImage.fill(0xEE);
        data.SettingsImage.fill(0x44);
        LinkStatus status = zam::identify(port, data);
        if (step == "get" && status == LinkStatus::Done)
            status = zam::readAll(port, data);
        else if (step == "send" && status == LinkStatus::Done)
            status = zam::writeAll(port, data);

        QCOMPARE(status, LinkStatus::NotSent);
        QCOMPARE(port.writes, ctsOffFromWrite + 1);
        QCOMPARE(port.writeResults.back(), 0u);
        QCOMPARE(port.clock.now() - port.writeTimes.back(), std::chrono::milliseconds(waited));
        QCOMPARE(port.discards, 1);
        QCOMPARE(data.DeviceRevision, ctsOffFromWrite < 2 ? 'x' : 'e');
        if (step == "get") {
            for (int a = 0; a < zam::kAddressCount; ++a)
                QCOMPARE(data.ReceivedImage[a], a < 50 ? port.module.memory[a] : 0xEE);
        }
        if (step == "send") {
            for (int a = 0; a < zam::kAddressCount; ++a)
                QCOMPARE(port.module.memory[a], a < 30 ? 0x44 : distinctImage()[a]);
        }
    }

    // CTS that comes on while a write waits: the bytes count as sent once they have gone.
    void ctsComingOnLetsTheWriteFinish_data()
    {
        QTest::addColumn<bool>("adapter");
        QTest::newRow("adapter") << true;
        QTest::newRow("pseudo-terminal") << false;
    }

    void ctsComingOnLetsTheWriteFinish()
    {
        QFETCH(bool, adapter);
        FakePort port;
        port.adapter = adapter;
        port.cts = false;
        port.ctsOnAt = std::chrono::milliseconds(500);
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QCOMPARE(port.writeResults.front(), 4u);
        QCOMPARE(port.writeTimes.at(1), std::chrono::milliseconds(500));
        QCOMPARE(port.discards, 0);
    }

    // A silent module makes every read wait its whole time-out.
    void missingRepliesWaitTheirTimeouts()
    {
        FakePort port;
        port.module.answersNothing = true;
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::NoReply);
        QCOMPARE(port.clock.now(), std::chrono::milliseconds(300));
    }

    // DTR is dropped as soon as the port opens. A driver with modem lines that refuses makes the
    // open fail; a line without modem lines (a pseudo-terminal) is no failure.
    void dtrHeldOff()
    {
        FakePort adapter;
        adapter.adapter = true;
        adapter.open();
        QVERIFY(adapter.connected());
        QVERIFY(!adapter.dtr);

        FakePort refusing;
        refusing.adapter = true;
        refusing.dtrRefused = true;
        try {
            refusing.open();
            QFAIL("opened although DTR stays on");
        } catch (const zam::PortOpenError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("DTR")), e.what());
        }
        QVERIFY(!refusing.connected());
        QCOMPARE(refusing.opened, 0);

        FakePort terminal;
        terminal.dtrRefused = true;
        terminal.open();
        QVERIFY(terminal.connected());
    }

    // The probe is the first "?000" of each transaction, also right after an identify-only one.
    void probeOfEachTransaction()
    {
        FakePort port;
        port.module.faults.push_back(*parseFault("silent@read:000"));
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        port.close();
        port.open();
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QCOMPARE(zam::readAll(port, data), LinkStatus::NoReply);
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
