// Low latency while the port is open: asked at open, given back at close, refusals no error.
#include "link/lowlatency.h"
#include "link/serialport.h"
#include "link/transactions.h"
#include "simprocess.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The driver and sysfs as a test wants them: flags and a timer file, each may refuse.
class FakeTuning : public LineTuning
{
public:
    // setSerialFlags replaces this word whole, so after a run it shows what the driver was left
    // with.
    int flags = 0;
    int getError = 0;
    int setError = 0;
    // The set call then reports success and changes nothing, so only reading the flags again tells
    // a grant from a polite refusal.
    bool driverIgnoresFlag = false;
    std::string timerPath; // empty: no latency timer
    int timerWriteError = 0;
    QStringList calls;

    // On an error out keeps what the caller put there; a caller has to look at the return value
    // first.
    int serialFlags(int, int &out) override
    {
        calls << QStringLiteral("get");
        if (getError)
            return getError;
        out = flags;
        return 0;
    }
    // The call is recorded before any refusal is decided, so calls holds the attempts as well as
    // the successes. A refusal leaves flags as they were.
    int setSerialFlags(int, int value) override
    {
        calls << QStringLiteral("set %1").arg(value & ASYNC_LOW_LATENCY ? "low" : "normal");
        if (setError)
            return setError;
        if (!driverIgnoresFlag)
            flags = value;
        return 0;
    }
    std::string latencyTimerPath(const std::string &) override { return timerPath; }
    int writeTimer(const std::string &path, int ms) override
    {
        calls << QStringLiteral("timer %1").arg(ms);
        if (timerWriteError)
            return timerWriteError;
        // A write that is not refused goes on to the real one, so an actual file changes and the
        // tests can read the result from disk.
        return LineTuning::writeTimer(path, ms);
    }
};

// A driver whose serial flags live in a file, as the latency timer does, so that what a process
// left behind can be read after it has ended. System calls only: a signal handler calls it.
class FileTuning : public LineTuning
{
public:
    std::string flagsPath;
    std::string timerPath;

    int serialFlags(int, int &out) override
    {
        const int fd = ::open(flagsPath.c_str(), O_RDONLY);
        if (fd < 0)
            return errno;
        char text[16] {};
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        out = n > 0 ? std::atoi(text) : 0;
        return 0;
    }
    int setSerialFlags(int, int value) override
    {
        // The file as a timer holds it: the same writer, no allocation.
        if (::truncate(flagsPath.c_str(), 0) != 0)
            return errno;
        return LineTuning::writeTimer(flagsPath, value);
    }
    std::string latencyTimerPath(const std::string &) override { return timerPath; }
};

// Trimming drops the newline, so a file holding "16\n" compares equal to "16". A file that cannot
// be opened yields an empty string rather than a failure here.
QString timerValue(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace

class TestLowLatency : public QObject
{
    Q_OBJECT

private slots:
    // What is asked, what is granted and what is given back, through the seam.
    void askedGrantedRestored_data()
    {
        QTest::addColumn<int>("getError");
        QTest::addColumn<int>("setError");
        QTest::addColumn<bool>("ignores");
        // -1 stands for no latency timer: the path then stays empty and no file is made.
        QTest::addColumn<int>("timerBefore");
        QTest::addColumn<int>("timerWriteError");
        QTest::addColumn<QString>("whileOpen"); // the timer while the port is open
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<int>("flagsAfter");

        // Both requests succeed, so both are undone: the timer goes 16, 1, 16 and the flags end at
        // 0, where they began.
        QTest::newRow("granted") << 0 << 0 << false << 16 << 0 << "1"
                                 << QStringList { "low latency: asked, granted",
                                        "latency timer: 16 ms, asked 1 ms, granted",
                                        "low latency: given back",
                                        "latency timer: restored to 16 ms" }
                                 << 0;
        // The first get already fails, so there is one message and nothing to give back. The empty
        // timer text is never compared, because timerBefore is -1.
        QTest::newRow("pseudo-terminal refuses the ioctl")
            << ENOTTY << 0 << false << -1 << 0 << ""
            << QStringList { "low latency: asked, refused (Inappropriate ioctl for device)" } << 0;
        // The two requests stand apart: EPERM on the flag does not keep the timer from being
        // tried. Neither was granted, so closing adds no message.
        QTest::newRow("setting refused, timer not writable")
            << 0 << EPERM << false << 16 << EACCES << "16"
            << QStringList { "low latency: asked, refused (Operation not permitted)",
                   "latency timer: 16 ms, asked 1 ms, refused (Permission denied)" }
            << 0;
        // The set returns 0 but the flag does not stick. The timer already stands at 1, so it is
        // neither written nor restored.
        QTest::newRow("driver ignores the flag, timer already fast")
            << 0 << 0 << true << 1 << 0 << "1"
            << QStringList { "low latency: asked, not granted (the driver keeps its own)",
                   "latency timer: 1 ms, nothing to ask" }
            << 0;
    }
    void askedGrantedRestored()
    {
        QFETCH(int, timerBefore);
        QTemporaryDir dir;
        FakeTuning tuning;
        QFETCH(int, getError);
        QFETCH(int, setError);
        QFETCH(bool, ignores);
        QFETCH(int, timerWriteError);
        tuning.getError = getError;
        tuning.setError = setError;
        tuning.driverIgnoresFlag = ignores;
        tuning.timerWriteError = timerWriteError;
        if (timerBefore >= 0) {
            tuning.timerPath = dir.filePath(QStringLiteral("latency_timer")).toStdString();
            // The file object ends with this block, which puts the number on disk before apply
            // looks for it.
            QFile file(QString::fromStdString(tuning.timerPath));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::number(timerBefore) + "\n");
        }
        QStringList trace;
        {
            // The inner block ends this object's life before the trace is compared, so a message
            // from its destruction would count too.
            LowLatency lowLatency(
                tuning, [&](const std::string &l) { trace << QString::fromStdString(l); });
            // The fake looks at neither the descriptor nor the device name, so no such port needs
            // to exist.
            lowLatency.apply(7, "/dev/ttyUSB0");
            if (timerBefore >= 0)
                QTEST(timerValue(tuning.timerPath), "whileOpen");
            lowLatency.restore(7);
            lowLatency.restore(7); // a second close gives back nothing twice
        }
        QTEST(trace, "trace");
        QTEST(tuning.flags, "flagsAfter");
        if (timerBefore >= 0)
            QCOMPARE(timerValue(tuning.timerPath), QString::number(timerBefore));
    }

    // On a real pseudo-terminal with the module answering: the serial port asks, the terminal
    // refuses, and the Get goes on as ever.
    void realPseudoTerminalRefuses()
    {
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        SerialPort port(sim.path);
        QStringList trace;
        port.setTrace([&](const QString &l) { trace << l; });
        port.open();
        zam::ProgramData data;
        {
            // The port closes at the end of this block, so the count of one below also covers
            // closing: a refused request leaves nothing to give back.
            const zam::PortCloser closer(port);
            QCOMPARE(zam::identify(port, data), zam::LinkStatus::Done);
        }
        QCOMPARE(trace.size(), 1);
        QVERIFY2(trace[0].startsWith(QLatin1String("low latency: asked, refused")),
            qPrintable(trace[0]));
    }

    // A process ended by a signal in the middle of a transfer gives both settings back, and
    // then ends as the signal would have ended it. SIGKILL runs nothing: the settings stay.
    void givenBackOnSignals_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("timerAfter");
        QTest::addColumn<int>("flagsAfter");
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT) << "16" << 0;
        QTest::newRow("SIGTERM") << int(SIGTERM) << "16" << 0;
        QTest::newRow("SIGHUP (terminal closed)") << int(SIGHUP) << "16" << 0;
        QTest::newRow("SIGKILL leaves them") << int(SIGKILL) << "1" << int(ASYNC_LOW_LATENCY);
    }
    void givenBackOnSignals()
    {
        QFETCH(int, signal);
        SimProcess sim({ QStringLiteral("--silent") });
        QVERIFY(!sim.path.isEmpty());
        QTemporaryDir dir;
        FileTuning tuning;
        tuning.flagsPath = dir.filePath(QStringLiteral("flags")).toStdString();
        tuning.timerPath = dir.filePath(QStringLiteral("latency_timer")).toStdString();
        for (const auto &[path, text] :
            { std::pair { tuning.flagsPath, "0\n" }, std::pair { tuning.timerPath, "16\n" } }) {
            QFile file(QString::fromStdString(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const QByteArray location = sim.path.toLocal8Bit();
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(ready[0]);
            LowLatency::giveBackOnSignals();
            SerialPort port(QString::fromLocal8Bit(location));
            port.setTuning(&tuning);
            port.open();
            const char c = 1;
            [[maybe_unused]] auto n = ::write(ready[1], &c, 1);
            zam::ProgramData data;
            for (;;)
                zam::identify(port, data); // the module never answers
        }
        ::close(ready[1]);
        char c = 0;
        const bool started = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        if (started) {
            QCOMPARE(timerValue(tuning.timerPath), QStringLiteral("1"));
            QCOMPARE(timerValue(tuning.flagsPath), QString::number(ASYNC_LOW_LATENCY));
            QTest::qSleep(150); // inside an identify's wait for the reply
        }
        ::kill(child, signal);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(started);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signal);
        QTEST(timerValue(tuning.timerPath), "timerAfter");
        QFETCH(int, flagsAfter);
        QCOMPARE(timerValue(tuning.flagsPath), QString::number(flagsAfter));
    }

    // A transfer that fails (the module silent) still gives the timer back when the port closes.
    void restoredAfterFailedTransfer()
    {
        SimProcess sim({ QStringLiteral("--silent") });
        QTemporaryDir dir;
        FakeTuning tuning;
        tuning.timerPath = dir.filePath(QStringLiteral("latency_timer")).toStdString();
        {
            // The block closes the file, so that 16 is on disk before the port opens.
            QFile file(QString::fromStdString(tuning.timerPath));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("16\n");
        }
        SerialPort port(sim.path);
        // The tuning must be in place before open, because that is when the timer is lowered.
        port.setTuning(&tuning);
        port.open();
        // The timer is down as soon as open returns, before a byte has been exchanged.
        QCOMPARE(timerValue(tuning.timerPath), QStringLiteral("1"));
        zam::ProgramData data;
        {
            const zam::PortCloser closer(port);
            QCOMPARE(zam::identify(port, data), zam::LinkStatus::NoReply);
        }
        QVERIFY(!port.connected());
        QCOMPARE(timerValue(tuning.timerPath), QStringLiteral("16"));
        // The filter drops the flag calls. What remains must be exactly two writes in this order:
        // one lowering, one restoring.
        QCOMPARE(tuning.calls.filter(QStringLiteral("timer")),
            QStringList({ QStringLiteral("timer 1"), QStringLiteral("timer 16") }));
    }
};

QTEST_GUILESS_MAIN(TestLowLatency)
#include "tst_lowlatency.moc"
