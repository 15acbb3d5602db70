// The transactions over the real serial port, against the virtual module on a pseudo-terminal.
#include "simprocess.h"

#include "link/frames.h"
#include "link/openfailure.h"
#include "link/serialport.h"
#include "link/transactions.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using zam::LinkStatus;
using zam::ProgramData;

// QTest can hold a type in a data column only when Qt's meta-type system knows it. The macro
// specialises a Qt template, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(LinkStatus)

namespace {

// Builds the frames as the simulator logs them, with the address padded to three digits: 5 becomes
// "?005".
QStringList readRequests(const QList<int> &addresses)
{
    QStringList frames;
    for (int a : addresses)
        frames << QString::asprintf("?%03d", a);
    return frames;
}

// Lists in ascending order the addresses a revision lets through; for 'b' that leaves out 084. The
// transfers are expected to follow the same order, so the list serves as the expected sequence as
// well as the set.
QList<int> admitted(char revision)
{
    QList<int> addresses;
    for (int a = 0; a < zam::kAddressCount; ++a) {
        if (zam::addressAdmitted(a, revision))
            addresses << a;
    }
    return addresses;
}

// An exchange opens with a read of address 000 as a probe, and only then asks for the identity.
const QStringList kIdentifyFrames = { QStringLiteral("?000"), QStringLiteral("R") };

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void identify_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<LinkStatus>("status");
        QTest::addColumn<QString>("identity");

        // The identity starts as "xy" so a kept identity shows.
        QTest::newRow("s2e") << QStringList {} << LinkStatus::Done << "2e";
        QTest::newRow("s2b") << QStringList { "--revision", "b" } << LinkStatus::Done << "2b";
        QTest::newRow("other series")
            << QStringList { "--series", "7", "--revision", "f" } << LinkStatus::Done << "7f";
        // After a good probe, complete silence to "R" counts as an answer: series 2, revision a.
        QTest::newRow("no identify answer is 2a")
            << QStringList { "--silent-identify" } << LinkStatus::Done << "2a";
        // Part of an answer is not silence. From here on a damaged identify reply gives NoReply,
        // and the identity already in the data stays.
        QTest::newRow("identify 1 byte")
            << QStringList { "--fault", "short1@identify" } << LinkStatus::NoReply << "xy";
        QTest::newRow("identify 2 bytes")
            << QStringList { "--fault", "short2@identify" } << LinkStatus::NoReply << "xy";
        QTest::newRow("identify 3 bytes")
            << QStringList { "--fault", "short@identify" } << LinkStatus::NoReply << "xy";
        QTest::newRow("identify no CR")
            << QStringList { "--fault", "terminator@identify" } << LinkStatus::NoReply << "xy";
        QTest::newRow("identify not s")
            << QStringList { "--fault", "garbage@identify" } << LinkStatus::NoReply << "xy";
        // A faulty probe is a failure even when it is silent; the fallback to 2a applies to the
        // identify request alone.
        QTest::newRow("probe silent")
            << QStringList { "--fault", "silent@probe" } << LinkStatus::NoReply << "xy";
        QTest::newRow("probe 1 byte")
            << QStringList { "--fault", "short@probe" } << LinkStatus::NoReply << "xy";
        QTest::newRow("probe no CR")
            << QStringList { "--fault", "terminator@probe" } << LinkStatus::NoReply << "xy";
        QTest::newRow("silent module") << QStringList { "--silent" } << LinkStatus::NoReply << "xy";
    }

    void identify()
    {
        QFETCH(QStringList, arguments);
        QFETCH(LinkStatus, status);
        QFETCH(QString, identity);

        SimProcess sim(arguments);
        QVERIFY(!sim.path.isEmpty());
        SerialPort port(sim.path);
        port.open();
        QVERIFY(port.connected());
        ProgramData data;
        data.DeviceSeries = 'x';
        data.DeviceRevision = 'y';
        // identify reports its outcome in the status and changes the identity only on Done, so
        // both are checked.
        QCOMPARE(zam::identify(port, data), status);
        QCOMPARE(QString::fromLatin1(zam::identityText(data)), identity);
        port.close();
        QVERIFY(!port.connected());
        // A failed probe ends the exchange before the identify request.
        const bool probeFailed = QString::fromLatin1(QTest::currentDataTag()).startsWith("probe")
            || arguments.contains("--silent");
        // A damaged identify reply still shows both frames, since "R" had gone out before the
        // answer went wrong. The "silent module" row does not start with "probe", hence the test
        // for its argument.
        QCOMPARE(sim.requests(), probeFailed ? QStringList { "?000" } : kIdentifyFrames);
    }

    // The probe's reply is the value of address 000 and then CR. With 0x0D stored there the reply
    // is two CRs, so code that stopped at the first CR would take a good reply for a short one.
    void probeReplyAcceptsAnyFirstByte()
    {
        zam::Image memory = zam::kDefaultSettings;
        memory[0] = 0x0D;
        SimProcess sim({}, &memory);
        SerialPort port(sim.path);
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
    }

    void waitingInputDiscarded()
    {
        SimProcess sim;
        SerialPort port(sim.path);
        port.open();
        // A reply nobody read: three bytes wait in the input when the exchange begins.
        const auto stray = zam::readRequest(5);
        // The request is four bytes long, "?005", and its reply is left unread on purpose.
        QCOMPARE(port.write(stray.data(), stray.size()), 4u);
        // This byte travels to the module, not into the input. It belongs to no request, and the
        // probe that follows must still be answered.
        const std::uint8_t noise = 0x55;
        QCOMPARE(port.write(&noise, 1), 1u);
        // The module answers in its own time, so the check is repeated until the value and its CR
        // have both arrived.
        QTRY_COMPARE(port.inputCount(), 2u);
        ProgramData data;
        data.DeviceRevision = 'y';
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        // Had the old bytes been taken for the probe's reply, each later reply would be read two
        // bytes late and the revision could not come out as 'e'.
        QCOMPARE(data.DeviceRevision, 'e');
        QCOMPARE(port.inputCount(), 0u);
    }

    // After an identify-only command the next command's first "?000" is its probe, not a read of
    // address 000: the virtual module ends a transaction when the line has been quiet a while.
    void nextCommandStartsWithItsProbe()
    {
        // The fault strikes a read of address 000 but not a probe, though both send "?000". That
        // makes it visible which of the two the module took the frame for.
        SimProcess sim({ "--fault", "silent@read:000" });
        SerialPort port(sim.path);
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        port.close();
        QTest::qWait(300); // the user's next command comes a moment later
        port.open();
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        // No quiet time lies between identify and readAll, so this "?000" belongs to the same
        // transaction, counts as a read and meets the fault.
        QCOMPARE(zam::readAll(port, data), LinkStatus::NoReply);
        port.close();
        // The third frame is the second command's probe and the fifth is the read that failed. Had
        // the first transaction still been open, the third would have gone unanswered.
        QCOMPARE(sim.requests(), (QStringList { "?000", "R", "?000", "R", "?000" }));
    }

    void readAll_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<char>("revision");

        QTest::newRow("e: every address") << QStringList {} << 'e';
        QTest::newRow("b: not 084") << QStringList { "--revision", "b" } << 'b';
        QTest::newRow("d: not 084") << QStringList { "--revision", "d" } << 'd';
        QTest::newRow("silent identify: not 031 042 084")
            << QStringList { "--silent-identify" } << 'a';
        // Revisions compare by character code, and 'E' (69) lies below 'a' (97). Only addresses
        // that ask for no revision are left.
        QTest::newRow("upper case: only entries of 0") << QStringList { "--revision", "E" } << 'E';
    }

    void readAll()
    {
        QFETCH(QStringList, arguments);
        QFETCH(char, revision);

        const zam::Image memory = distinctMemory();
        SimProcess sim(arguments, &memory);
        SerialPort port(sim.path);
        port.open();
        ProgramData data;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        // The revision found by identify decides which addresses are read, so identify has to come
        // before readAll with the same data.
        QCOMPARE(data.DeviceRevision, revision);
        QCOMPARE(zam::readAll(port, data), LinkStatus::Done);
        port.close();

        const QList<int> addresses = admitted(revision);
        // The comparison covers order and number too: each admitted address is asked for once,
        // ascending, with no repeats and no second probe.
        QCOMPARE(sim.requests(), kIdentifyFrames + readRequests(addresses));
        // An address that was not asked for keeps the 0 the received image starts with, whatever
        // the module holds there.
        for (int a = 0; a < zam::kAddressCount; ++a)
            QCOMPARE(data.ReceivedImage[a], addresses.contains(a) ? memory[a] : 0);
        // CR as a value is an ordinary byte.
        QCOMPARE(data.ReceivedImage[10], 0x0D);
    }

    void writeAll_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<char>("revision");

        QTest::newRow("e") << QStringList {} << 'e';
        QTest::newRow("b") << QStringList { "--revision", "b" } << 'b';
        QTest::newRow("silent identify") << QStringList { "--silent-identify" } << 'a';
        QTest::newRow("upper case") << QStringList { "--revision", "C" } << 'C';
    }

    void writeAll()
    {
        QFETCH(QStringList, arguments);
        QFETCH(char, revision);

        SimProcess sim(arguments);
        SerialPort port(sim.path);
        port.open();
        ProgramData data;
        data.SettingsImage = distinctMemory();
        // The two ends of a byte's range check the padding: 255 at address 99 goes out as
        // "*099255" and 0 at address 98 as "*098000".
        data.SettingsImage[99] = 255;
        data.SettingsImage[98] = 0;
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        QCOMPARE(zam::writeAll(port, data), LinkStatus::Done);
        port.close();

        const QList<int> addresses = admitted(revision);
        // The simulator logs the closing CR as the four characters \x0D, which is why the expected
        // text has a doubled backslash.
        QStringList expected = kIdentifyFrames;
        for (int a : addresses)
            expected << QString::asprintf("*%03d%03d\\x0D", a, data.SettingsImage[a]);
        QCOMPARE(sim.requests(), expected);
        // The log shows what was sent; the module's memory shows what was stored. Skipped
        // addresses must still hold the built-in settings the simulator started from.
        const zam::Image written = sim.memory();
        for (int a = 0; a < zam::kAddressCount; ++a)
            QCOMPARE(written[a],
                addresses.contains(a) ? data.SettingsImage[a] : zam::kDefaultSettings[a]);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("send");
        QTest::addColumn<int>("lastAddress"); // the last address asked for or written

        // A fault reads as kind, request and address: this one drops the reply to the read of 050
        // and leaves the others alone.
        QTest::newRow("read reply missing") << "silent@read:050" << false << 50;
        QTest::newRow("read reply short") << "short@read:051" << false << 51;
        QTest::newRow("read reply no CR") << "terminator@read:099" << false << 99;
        QTest::newRow("read reply garbled") << "garbage@read:020" << false << 20;
        QTest::newRow("write reply missing") << "silent@write:030" << true << 30;
        QTest::newRow("write reply OK without CR") << "short@write:040" << true << 40;
        QTest::newRow("write reply no CR") << "terminator@write:041" << true << 41;
        QTest::newRow("write reply garbled") << "garbage@write:000" << true << 0;
        // The acknowledgement is compared with case: "ok" is no "OK".
        QTest::newRow("write reply ok in lower case") << "lower@write:012" << true << 12;
    }

    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(bool, send);
        QFETCH(int, lastAddress);

        // The default revision is e, which admits every address, so each row's failing address is
        // certain to be reached.
        SimProcess sim({ "--fault", fault }, nullptr);
        SerialPort port(sim.path);
        port.open();
        ProgramData data;
        data.SettingsImage = distinctMemory();
        // No built-in setting has the value 0xEE, so any byte that still holds it was not
        // received.
        data.ReceivedImage.fill(0xEE);
        QCOMPARE(zam::identify(port, data), LinkStatus::Done);
        const LinkStatus status = send ? zam::writeAll(port, data) : zam::readAll(port, data);
        QCOMPARE(status, LinkStatus::NoReply);
        port.close();

        // The first failure ends the loop: nothing after the failing address is asked for.
        const QStringList requests = sim.requests();
        const QString last = send
            ? QString::asprintf("*%03d%03d\\x0D", lastAddress, data.SettingsImage[lastAddress])
            : QString::asprintf("?%03d", lastAddress);
        // The failing request is the last one in the log, which also shows that it is not tried
        // again.
        QCOMPARE(requests.last(), last);
        if (!send) {
            // Bytes read before the failure are kept in the received image; later ones are not.
            for (int a = 0; a < zam::kAddressCount; ++a)
                QCOMPARE(data.ReceivedImage[a], a < lastAddress ? zam::kDefaultSettings[a] : 0xEE);
        } else {
            // The failing address itself is written: the module stored the byte and only its reply
            // went wrong. After a failed write, that address may therefore already hold the new
            // value.
            const zam::Image written = sim.memory();
            for (int a = 0; a < zam::kAddressCount; ++a)
                QCOMPARE(written[a],
                    a <= lastAddress ? data.SettingsImage[a] : zam::kDefaultSettings[a]);
        }
    }

    // Bytes that no request asked for, on the real port: a reply sent twice fails the transfer
    // at its address, at either pace, and a line that never stops sending fails the start
    // instead of holding it for ever. A pseudo-terminal keeps no line time, so the window behind
    // each reply is waited out before the next request goes out.
    void outOfStep_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("last"); // the last request the module got; empty: not checked
        QTest::addColumn<int>("at"); // the address the transfer ended at

        QTest::newRow("identify: identity twice")
            << QStringList { "--fault", "double@identify" } << "identify"
            << "R" << -1;
        QTest::newRow("identify: identity twice, at 9600 bit/s")
            << QStringList { "--fault", "double@identify", "--delay" } << "identify"
            << "R" << -1;
        QTest::newRow("identify: a line that never stops")
            << QStringList { "--fault", "flood" } << "identify"
            << "" << -1;
        QTest::newRow("identify: a line that never stops, at 9600 bit/s")
            << QStringList { "--fault", "flood", "--delay" } << "identify"
            << "" << -1;
        QTest::newRow("get: read reply twice at 010")
            << QStringList { "--fault", "double@read:010" } << "get"
            << "?010" << 10;
        QTest::newRow("get: read reply twice at 010, at 9600 bit/s")
            << QStringList { "--fault", "double@read:010", "--delay" } << "get"
            << "" << 10;
        QTest::newRow("get: a byte behind the last reply")
            << QStringList { "--fault", "extra@read:099" } << "get"
            << "?099" << 99;
        QTest::newRow("get: a byte behind the last reply, at 9600 bit/s")
            << QStringList { "--fault", "extra@read:099", "--delay" } << "get"
            << "?099" << 99;
        QTest::newRow("get: the last reply again, 5 ms on")
            << QStringList { "--fault", "late@read:099" } << "get"
            << "?099" << 99;
        QTest::newRow("send: the last acknowledgement again, 5 ms on, at 9600 bit/s")
            << QStringList { "--fault", "late@write:099", "--delay" } << "send"
            << "*099090\\x0D" << 99;
        QTest::newRow("send: acknowledgement twice at 020")
            << QStringList { "--fault", "double@write:020" } << "send"
            << "*020239\\x0D" << 20;
        QTest::newRow("send: acknowledgement twice at 020, at 9600 bit/s")
            << QStringList { "--fault", "double@write:020", "--delay" } << "send"
            << "" << 20;
    }

    void outOfStep()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, step);
        QFETCH(QString, last);
        QFETCH(int, at);

        SimProcess sim(arguments);
        QVERIFY(!sim.path.isEmpty());
        SerialPort port(sim.path);
        port.open();
        ProgramData data;
        data.DeviceRevision = 'y';
        data.SettingsImage = distinctMemory();
        data.ReceivedImage.fill(0xEE);
        QElapsedTimer timer;
        timer.start();
        LinkStatus status = zam::identify(port, data);
        int ended = -1;
        if (step == "get" && status == LinkStatus::Done)
            status = zam::readAll(port, data, ended);
        if (step == "send" && status == LinkStatus::Done)
            status = zam::writeAll(port, data, ended);
        const qint64 elapsed = timer.elapsed();
        port.close();
        QCOMPARE(status, LinkStatus::NoReply);
        qInfo("failed at %d after %lld ms", ended, elapsed);
        QCOMPARE(ended, at);
        if (step == "identify")
            QCOMPARE(data.DeviceRevision, 'y');
        if (!last.isEmpty())
            QCOMPARE(sim.requests().last(), last);
        // No byte of the module's ever lands at another address than its own.
        if (step == "get") {
            for (int a = 0; a < zam::kAddressCount; ++a)
                QVERIFY(data.ReceivedImage[a] == 0xEE
                    || data.ReceivedImage[a] == zam::kDefaultSettings[a]);
        }
    }

    // The module's time-outs on the real port, measured once: the figures are printed; only
    // generous bounds are asserted, since a loaded machine may be late.
    void readTimeouts()
    {
        SimProcess sim({ "--silent" });
        SerialPort port(sim.path);
        port.open();
        // The longest waits of a read of 1, 2, 3 and 4 bytes.
        const qint64 timeouts[] = { 250, 300, 350, 400 };
        // The waits are 200 ms plus 50 ms for each byte asked for, so 3 bytes give 350 ms.
        for (std::size_t count : { 1u, 2u, 3u, 4u }) {
            std::array<std::uint8_t, 4> buffer;
            QElapsedTimer timer;
            timer.start();
            // Silence is no error of the port: the read returns a count of 0 and leaves the
            // judgement to the caller.
            QCOMPARE(port.read(buffer.data(), count), 0u);
            const qint64 elapsed = timer.elapsed();
            const qint64 expected = timeouts[count - 1];
            qInfo("read of %zu bytes from a silent module: %lld ms (time-out %lld ms)", count,
                elapsed, expected);
            // A read may end late on a busy machine, but never before its time-out, so the lower
            // bound has no slack.
            QVERIFY(elapsed >= expected);
            QVERIFY(elapsed < expected + 150);
        }
    }

    void readIntervalTimeout()
    {
        // One byte of the two, then silence: the read ends 50 ms after that byte.
        SimProcess sim({ "--fault", "short@read:005" });
        SerialPort port(sim.path);
        port.open();
        const auto request = zam::readRequest(5);
        port.write(request.data(), request.size());
        std::array<std::uint8_t, 2> buffer;
        QElapsedTimer timer;
        // The clock starts after the request is written, so it covers the module's answer and the
        // 50 ms of silence after its one byte.
        timer.start();
        QCOMPARE(port.read(buffer.data(), 2), 1u);
        const qint64 elapsed = timer.elapsed();
        qInfo("read of 2 bytes when 1 came: %lld ms (interval 50 ms, total 300 ms)", elapsed);
        QVERIFY(elapsed >= 50);
        // The limit lies below the 300 ms total for two bytes; a read that ignored the interval
        // and sat out the total would fail here.
        QVERIFY(elapsed < 250);
    }

    void readReturnsAsSoonAsBytesArrive()
    {
        SimProcess sim;
        SerialPort port(sim.path);
        port.open();
        const auto request = zam::readRequest(7);
        std::array<std::uint8_t, 2> buffer;
        QElapsedTimer timer;
        timer.start();
        // Many rounds are averaged so that one late wake-up of the process does not decide the
        // result.
        for (int i = 0; i < 50; ++i) {
            port.write(request.data(), request.size());
            QCOMPARE(port.read(buffer.data(), 2), 2u);
        }
        // Nanoseconds over 50 rounds, turned into milliseconds: 100,000,000 ns in all would be 2
        // ms each.
        const double each = timer.nsecsElapsed() / 50.0 / 1e6;
        qInfo("read request and reply over the pseudo-terminal: %.3f ms each", each);
        // A read that waited out even the 50 ms interval after its last byte would go over this
        // limit.
        QVERIFY(each < 20);
    }

    void writeTimeoutWhenTheLineStalls()
    {
        // A module that never reads: once the terminal's buffer is full a write cannot finish.
        SimProcess sim({ "--deaf" });
        SerialPort port(sim.path);
        port.open();
        const auto request = zam::writeRequest(1, 2);
        // Starting at the full size, 8 bytes, lets the loop begin as if a complete write had just
        // succeeded.
        std::size_t sent = request.size();
        int writes = 0;
        QElapsedTimer timer;
        // The cap keeps the test from running forever should the terminal never fill up; the check
        // on sent then fails.
        while (sent == request.size() && writes < 1'000'000) {
            // The clock starts anew for each write, so after the loop it holds the time of the
            // last one, the write that stalled.
            timer.start();
            sent = port.write(request.data(), request.size());
            ++writes;
        }
        const qint64 elapsed = timer.elapsed();
        qInfo("write of 8 bytes into a full terminal: %zu sent after %lld ms (time-out 1800 ms), "
              "after %d writes",
            sent, elapsed, writes);
        // A stalled write returns the smaller number of bytes it got rid of, possibly 0, and does
        // not throw.
        QVERIFY(sent < request.size());
        QVERIFY(elapsed >= 1800);
        QVERIFY(elapsed < 1800 + 500);
    }

    void openFailures()
    {
        SerialPort missing(QStringLiteral("/dev/ttyZAMNONE"));
        try {
            missing.open();
            QFAIL("opened a missing device");
        } catch (const zam::PortOpenError &e) {
            QVERIFY2(QString::fromLocal8Bit(e.what()).contains("does not exist"), e.what());
        }
        QVERIFY(!missing.connected());
    }

    // One device, one user, under any of its names: the tests run as root, whom neither
    // TIOCEXCL nor a lock file named after another name stops.
    void secondOpenRefused_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("secondName");
        QTest::newRow("same name") << "node"
                                   << "node";
        QTest::newRow("a link after the node") << "node"
                                               << "link";
        QTest::newRow("the node after a link") << "link"
                                               << "node";
        QTest::newRow("two links") << "link"
                                   << "other link";
    }
    void secondOpenRefused()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, secondName);
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("usb-FTDI_link"));
        const QString otherLink = dir.filePath(QStringLiteral("pci-0000-usb-0-1"));
        QVERIFY(QFile::link(sim.path, link));
        QVERIFY(QFile::link(link, otherLink));
        const auto named = [&](const QString &name) {
            return name == QLatin1String("node") ? sim.path
                : name == QLatin1String("link")  ? link
                                                 : otherLink;
        };
        SerialPort first(named(firstName));
        first.open();
        SerialPort second(named(secondName));
        try {
            second.open();
            QFAIL("opened a port another holds");
        } catch (const zam::PortOpenError &e) {
            QCOMPARE(e.kind(), zam::OpenFailure::Busy);
            QVERIFY2(
                QString::fromLocal8Bit(e.what()).contains("in use by another program"), e.what());
        }
        QVERIFY(!second.connected());
        first.close();
        second.open();
        QVERIFY(second.connected());
    }

    // The module needs 9600 8N1 with RTS/CTS. A pseudo-terminal never acts on these, so the line
    // settings are read back from the system; the terminal starts at other values so that every
    // one checked is one the port set.
    void lineSettingsAfterOpen()
    {
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test
        // process.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        // A failed check returns from the function at once; the guard closes the master on those
        // paths too.
        const auto closeMaster = qScopeGuard([&] { ::close(master); });
        // The slave side can be opened only after both calls, so they come before its name goes to
        // the port.
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        // ptsname returns a buffer that its next call may overwrite, so the name is copied at
        // once.
        const QString slave = QString::fromLocal8Bit(::ptsname(master));

        termios start {};
        QVERIFY(::tcgetattr(master, &start) == 0);
        // The character size is a field of several bits. It has to be cleared before CS7 is put
        // in, or old bits would mix with the new ones.
        start.c_cflag &= ~(CSIZE | CRTSCTS);
        // Seven bits, parity and two stop bits, with 19200 below, each differ from what the port
        // should set. Hardware flow control starts off for the same reason.
        start.c_cflag |= CS7 | PARENB | CSTOPB;
        QVERIFY(::cfsetspeed(&start, B19200) == 0);
        QVERIFY(::tcsetattr(master, TCSANOW, &start) == 0);

        SerialPort port(slave);
        port.open();
        // A terminal's settings are one set shared by both ends; the master shows the port's.
        termios line {};
        // The settings are taken while the port is still open, so they are the ones in force
        // during a transfer.
        QVERIFY(::tcgetattr(master, &line) == 0);
        port.close();

        // QCOMPARE wants the same type on both sides, hence the casts here and below.
        QCOMPARE(::cfgetispeed(&line), speed_t(B9600));
        QCOMPARE(::cfgetospeed(&line), speed_t(B9600));
        // A Linux pseudo-terminal keeps 8 data bits and no parity whatever is asked; these two
        // show what a real port would be told only where the driver keeps them.
        QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(line.c_cflag & PARENB, tcflag_t(0));
        QCOMPARE(line.c_cflag & CSTOPB, tcflag_t(0));
        QCOMPARE(line.c_cflag & CRTSCTS, tcflag_t(CRTSCTS));
        // With software flow control on, the terminal would take the bytes 0x11 and 0x13 as
        // signals. A setting of 17 or 19 would then never reach the reader.
        QCOMPARE(line.c_iflag & (IXON | IXOFF), tcflag_t(0));
    }

    // The far end goes away mid-transfer (the terminal hangs up, as an unplugged adapter does):
    // an error of the port, not a time-out.
    void vanishedLineRaisesPortError()
    {
        SimProcess sim;
        SerialPort port(sim.path);
        port.open();
        // Ending the simulator takes away the terminal's other end, while the port object still
        // holds its own side open.
        sim.stop();
        std::array<std::uint8_t, 2> buffer;
        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(zam::PortError, port.read(buffer.data(), 2));
        // Two bytes may take 300 ms to time out. Staying under 250 shows that the read noticed the
        // hang-up itself.
        QVERIFY(timer.elapsed() < 250);
        // Closing has to work on a line that is already gone, and must not raise a second error.
        port.close();
        QVERIFY(!port.connected());
    }

    void permissionReasonNamesTheGroup()
    {
        // Only the text is built from the two names; no device of that name is needed.
        const QString text
            = permissionReason(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("dialout"));
        QVERIFY(text.contains(QLatin1String("/dev/ttyUSB0")));
        QVERIFY(text.contains(QLatin1String("\"dialout\"")));
    }

    // Checks the helper the other tests rest on: the simulator has to be stopped first, and then
    // its way of ending can be judged.
    void simEndsCleanlyOnSignal()
    {
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        sim.stop();
        QVERIFY(sim.stoppedCleanly());
    }
};

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
