// One port's programming job over the fake port on a virtual clock: modules coming and going,
// revisions, stops and failures, without waiting for real time-outs.
#include "batch/programjob.h"
#include "batch/revisionwarnings.h"
#include "link/fakeport.h"

#include <QTest>

#include <functional>
#include <set>

using namespace zam::batch;

Q_DECLARE_METATYPE(std::vector<StepKind>)

namespace {

// The fake port with a hook before every write, where a test plugs, pulls or stops.
class StationPort : public FakePort
{
public:
    std::function<void(const std::uint8_t *, std::size_t)> beforeWrite;
    std::function<void()> beforeRead;
    int writeRequests = 0; // "*" frames that reached a present module

    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        if (beforeRead)
            beforeRead();
        return FakePort::read(buffer, count);
    }

    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        if (beforeWrite)
            beforeWrite(buffer, count);
        if (count == 8 && buffer[0] == '*' && !module.answersNothing)
            ++writeRequests;
        return FakePort::write(buffer, count);
    }

    bool present() const { return !module.answersNothing; }
    void pull() { module.answersNothing = true; }
    void plug(VirtualModule fresh) { module = std::move(fresh); }
};

class Events : public JobEvents
{
public:
    JobState last = JobState::Ended;
    int done = 0;
    int total = 0;
    std::vector<JobState> states;
    std::vector<std::string> problems;
    std::vector<Step> steps;
    std::vector<ModuleResult> results;

    void state(JobState s, int d, int t) override
    {
        if (states.empty() || states.back() != s)
            states.push_back(s);
        last = s;
        done = d;
        total = t;
    }
    void portProblem(const std::string &reason) override { problems.push_back(reason); }
    std::int64_t record(const Step &step) override
    {
        steps.push_back(step);
        return static_cast<std::int64_t>(steps.size());
    }
    void finished(const ModuleResult &result) override { results.push_back(result); }
};

zam::Image stationImage()
{
    zam::Image image = zam::kDefaultSettings;
    image[0] = 3;
    image[7] = 77;
    image[84] = 25; // only revision e and later have it
    return image;
}

struct Station
{
    StationPort port;
    Events events;
    std::atomic<bool> stop { false };
    std::atomic<bool> windDown { false };
    JobSettings settings;

    // Most cases count the writes that reach each module: every address is written.
    Station()
    {
        settings.image = stationImage();
        settings.changedOnly = false;
    }
    void run()
    {
        ProgrammingJob job(port, settings, events, stop, port.clock, &windDown);
        job.run();
    }
};

} // namespace

class TestProgramJob : public QObject
{
    Q_OBJECT

private slots:
    // Three modules plugged in one after another; each stays a while after it is done.
    void modulesOneAfterAnother()
    {
        Station s;
        s.port.pull();
        std::vector<zam::Image> memories;
        int probesWhileDone = 0;
        int probesWhileAbsent = 0;
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            const bool isProbe = n == 4 && b[0] == '?' && b[3] == '0' && b[2] == '0';
            if (!isProbe)
                return;
            if (s.events.last == JobState::Done && s.port.present() && ++probesWhileDone == 6) {
                memories.push_back(s.port.module.memory);
                s.port.pull();
                probesWhileDone = 0;
            } else if (s.events.last == JobState::Waiting && !s.port.present()
                && ++probesWhileAbsent == 3) {
                probesWhileAbsent = 0;
                if (memories.size() == 3)
                    s.stop = true;
                else
                    s.port.plug(VirtualModule {});
            }
        };
        s.run();

        QCOMPARE(s.events.results.size(), std::size_t(3));
        QCOMPARE(memories.size(), std::size_t(3));
        for (const zam::Image &memory : memories)
            QCOMPARE(memory, stationImage());
        for (const ModuleResult &r : s.events.results) {
            QCOMPARE(r.outcome, Outcome::Ok);
            QCOMPARE(r.series, '2');
            QCOMPARE(r.revision, 'e');
            QVERIFY(r.warnings.empty());
            QVERIFY(r.historyId != 0);
        }
        // Programmed once each: three modules of 100 writes, none while a module stayed.
        QCOMPARE(s.port.writeRequests, 300);
        QCOMPARE(s.events.steps.size(), std::size_t(9));
        for (std::size_t i = 0; i < 9; i += 3) {
            QCOMPARE(s.events.steps[i].kind, StepKind::Backup);
            QCOMPARE(*s.events.steps[i].received, zam::kDefaultSettings);
            QCOMPARE(s.events.steps[i + 1].kind, StepKind::Send);
            QCOMPARE(*s.events.steps[i + 1].image, stationImage());
            QCOMPARE(s.events.steps[i + 2].kind, StepKind::Verify);
            QVERIFY(s.events.steps[i + 2].mismatches.empty());
        }
        QCOMPARE(s.events.results[0].historyId, 2); // the Send's entry
        QVERIFY(!s.port.connected());
        QCOMPARE(s.events.last, JobState::Ended);
    }

    // The probe every 500 ms while no module answers. Once a module is programmed each probe
    // reads back one address it was sent, those where the settings differ from the built-in ones
    // first, then asks who it is, then goes on with the rest. A module that misses one probe and
    // answers again unchanged is the same module; two misses in a row and it is gone.
    void probeCadenceAndRemoval()
    {
        Station s;
        s.port.pull();
        std::vector<std::int64_t> probeTimes;
        QStringList whileDone; // the frames sent while the module waits to be removed
        int after = 0; // probes since the first module was programmed
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            const bool waiting = s.events.last == JobState::Waiting
                || s.events.last == JobState::Done || s.events.last == JobState::Failed;
            if (!waiting)
                return;
            if (!s.events.results.empty())
                whileDone << QString::fromLatin1(reinterpret_cast<const char *>(b), qsizetype(n));
            if (b[0] != '?')
                return;
            probeTimes.push_back(
                std::chrono::duration_cast<std::chrono::milliseconds>(s.port.clock.now()).count());
            if (probeTimes.size() == 4)
                s.port.plug(VirtualModule {});
            if (s.events.results.empty())
                return;
            // Answer, answer, miss one, answer again: still the same module. Then two misses:
            // gone.
            switch (++after) {
            case 3:
            case 9:
                s.port.pull();
                break;
            case 4:
                s.port.module.answersNothing = false; // back, holding what it held
                break;
            case 14:
                s.stop = true;
                break;
            }
        };
        s.run();
        QCOMPARE(probeTimes[1] - probeTimes[0], 500);
        QCOMPARE(probeTimes[2] - probeTimes[1], 500);
        QCOMPARE(probeTimes[5] - probeTimes[4], 500); // the same while the module waits
        QCOMPARE(s.events.results.size(), std::size_t(1));
        QCOMPARE(s.port.writeRequests, 100);
        // 000, 007 and 084 differ from the built-in settings; after the miss at the third probe
        // (084) the round's first address is read again before the round goes on.
        const QStringList expected { QStringLiteral("?000"), QStringLiteral("?007"),
            QStringLiteral("?084"), QStringLiteral("?000"), QStringLiteral("?000"),
            QStringLiteral("R"), QStringLiteral("?001"), QStringLiteral("?002") };
        QCOMPARE(whileDone.mid(0, expected.size()), expected);
    }

    // A module swapped for another between two probes, while the first waits to be removed: the
    // other is backed up and programmed, unless it holds exactly what was sent and is of the same
    // series and revision. A verify mismatch is what the module holds, not a sign of another.
    void swappedBetweenProbes_data()
    {
        QTest::addColumn<int>("swapAfter"); // ms after the first module is done
        QTest::addColumn<int>("address"); // where the newcomer differs from what was sent
        QTest::addColumn<int>("flip"); // the bits that differ there
        QTest::addColumn<char>("revision");
        QTest::addColumn<int>("within"); // ms from the swap to its result; 0: not programmed
        QTest::addColumn<QString>("firstFault"); // from its Send on, how the first module fails
        QTest::newRow("factory fresh, at once") << 0 << -1 << 0 << 'e' << 2000 << QString();
        QTest::newRow("factory fresh, after 20 s") << 20000 << -1 << 0 << 'e' << 60000 << QString();
        QTest::newRow("differs at 050 only") << 0 << 50 << 1 << 'e' << 60000 << QString();
        QTest::newRow("differs at 099 only, after 30 s")
            << 30000 << 99 << 1 << 'e' << 60000 << QString();
        QTest::newRow("differs at 007 only, after 10 s")
            << 10000 << 7 << 0x80 << 'e' << 60000 << QString();
        QTest::newRow("same settings, revision 2f") << 1000 << -1 << 0 << 'f' << 60000 << QString();
        QTest::newRow("same settings, same identity") << 1000 << -2 << 0 << 'e' << 0 << QString();
        QTest::newRow("no swap, stuck address") << -1 << -3 << 0 << 'e' << 0 << QString();
        // The verify read fails at 050 each time: the probes pass over it and go on.
        QTest::newRow("first failed its verify at 050, differs at 060")
            << 5000 << 60 << 1 << 'e' << 60000 << QStringLiteral("short@read:050");
    }
    void swappedBetweenProbes()
    {
        QFETCH(int, swapAfter);
        QFETCH(int, address);
        QFETCH(int, flip);
        QFETCH(char, revision);
        QFETCH(int, within);
        QFETCH(QString, firstFault);
        using std::chrono::milliseconds;
        Station s;
        bool faulted = false;
        if (address == -3)
            s.port.module.stuck = { 7 };
        VirtualModule newcomer;
        newcomer.revision = revision;
        if (address >= 0 || address == -2)
            newcomer.memory = stationImage();
        if (address >= 0)
            newcomer.memory[address] ^= static_cast<std::uint8_t>(flip);

        zam::Clock::Duration doneAt {};
        zam::Clock::Duration swappedAt {};
        std::vector<zam::Clock::Duration> finishedAt;
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (!firstFault.isEmpty() && !faulted && n == 8 && b[0] == '*') {
                s.port.module.faults.push_back(*parseFault(firstFault.toStdString()));
                faulted = true;
            }
            const auto now = s.port.clock.now();
            if (finishedAt.size() < s.events.results.size())
                finishedAt.push_back(now);
            if (s.events.results.size() == 1 && doneAt == zam::Clock::Duration {})
                doneAt = now;
            if (swapAfter >= 0 && doneAt != zam::Clock::Duration {}
                && swappedAt == zam::Clock::Duration {}
                && now >= doneAt + milliseconds(swapAfter)) {
                s.port.plug(newcomer);
                swappedAt = now;
            }
            if (doneAt != zam::Clock::Duration {}
                && now >= doneAt + milliseconds(swapAfter) + milliseconds(90000))
                s.stop = true;
        };
        s.run();

        QCOMPARE(s.events.results.size(), std::size_t(within != 0 ? 2 : 1));
        QCOMPARE(s.port.writeRequests, within != 0 ? 200 : 100);
        if (within == 0)
            return;
        const auto took = std::chrono::duration_cast<milliseconds>(finishedAt.at(1) - swappedAt);
        QVERIFY2(took.count() <= within, qPrintable(QString::number(took.count())));
        // Backed up as it was found, then sent and verified.
        QCOMPARE(s.events.steps.size(), std::size_t(6));
        QCOMPARE(s.events.steps[3].kind, StepKind::Backup);
        QCOMPARE(*s.events.steps[3].received, newcomer.memory);
        QCOMPARE(s.events.steps[3].revision, revision);
        QCOMPARE(s.events.results[0].outcome, firstFault.isEmpty() ? Outcome::Ok : Outcome::Failed);
        QCOMPARE(s.events.results[1].outcome, Outcome::Ok);
        QCOMPARE(s.port.module.memory, stationImage());
    }

    // The module pulled out between a probe's read and its identify request: the silence is its
    // going, not an early module that answers no identify, and nothing is programmed.
    void pulledOutDuringTheIdentifyProbe()
    {
        Station s;
        bool pulled = false;
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (!pulled && s.events.results.size() == 1 && n >= 1 && b[0] == 'R') {
                s.port.pull();
                pulled = true;
            }
            if (s.port.clock.now() > std::chrono::seconds(60))
                s.stop = true;
        };
        s.run();
        QVERIFY(pulled);
        QCOMPARE(s.events.results.size(), std::size_t(1));
        QCOMPARE(s.events.results[0].outcome, Outcome::Ok);
        // Taken for gone: waiting for the next module.
        QCOMPARE(s.events.states.at(s.events.states.size() - 2), JobState::Waiting);
    }

    // A module whose read of one address fails from its verify on: the probes pass over that
    // address and go round every other, and the module is neither taken for gone nor programmed
    // again.
    void roundPassesOverAnAddressThatFails()
    {
        Station s;
        std::set<int> read;
        bool faulted = false;
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (!faulted && n == 8 && b[0] == '*') {
                s.port.module.faults.push_back(*parseFault("short@read:050"));
                faulted = true;
            }
            if (s.events.last != JobState::Failed)
                return;
            if (n == 4 && b[0] == '?')
                read.insert((b[1] - '0') * 100 + (b[2] - '0') * 10 + (b[3] - '0'));
            if (s.port.clock.now() > std::chrono::seconds(120))
                s.stop = true;
        };
        s.run();
        QCOMPARE(s.events.results.size(), std::size_t(1));
        QCOMPARE(s.events.results[0].outcome, Outcome::Failed);
        QCOMPARE(s.events.results[0].failedAddress, 50);
        QCOMPARE(int(read.size()), zam::kAddressCount);
        QCOMPARE(s.port.writeRequests, 100);
    }

    // The tail of a late reply ("K" and CR of an OK) read in place of a probe's answer: the
    // module is asked again before it is taken for another, and is not programmed twice.
    void lateReplyIsNoNewModule()
    {
        Station s;
        int checks = 0;
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (s.events.last != JobState::Done || n != 4 || b[0] != '?')
                return;
            if (++checks == 2)
                s.port.addInput({ 'K', 0x0D });
            if (checks == 10)
                s.stop = true;
        };
        s.run();
        QCOMPARE(s.events.results.size(), std::size_t(1));
        QCOMPARE(s.port.writeRequests, 100);
    }

    void revisionWarnings_data()
    {
        QTest::addColumn<char>("revision");
        QTest::addColumn<bool>("defaultAt084");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<int>("writes");
        QTest::newRow("2b, file sets 084")
            << 'b' << false
            << QStringList { QStringLiteral("Burst Mode Delay in 0.1secs (mem 084): not sent, "
                                            "needs revision 2e; module is 2b") }
            << 99;
        QTest::newRow("2b, file leaves 084 built in") << 'b' << true << QStringList {} << 99;
        QTest::newRow("2e") << 'e' << false << QStringList {} << 100;
    }
    void revisionWarnings()
    {
        QFETCH(char, revision);
        QFETCH(bool, defaultAt084);
        QFETCH(QStringList, warnings);
        QFETCH(int, writes);
        Station s;
        s.settings.once = true;
        if (defaultAt084)
            s.settings.image[84] = zam::kDefaultSettings[84];
        s.port.module.revision = revision;
        s.run();
        QCOMPARE(s.events.results.size(), std::size_t(1));
        const ModuleResult &r = s.events.results[0];
        QCOMPARE(r.outcome, Outcome::Ok);
        QStringList got;
        for (const zam::batch::RevisionWarning &w : r.warnings)
            got << QString::fromStdString(zam::batch::englishText(w));
        QCOMPARE(got, warnings);
        QCOMPARE(s.port.writeRequests, writes);
        zam::Image expected = s.settings.image;
        if (revision == 'b')
            expected[84] = zam::kDefaultSettings[84];
        QCOMPARE(s.port.module.memory, expected);
    }

    // An early module (no identify answer, taken for 2a) misses three settings; an edit box over
    // several addresses would be named once.
    void warningsNameEachSettingOnce()
    {
        zam::Image image = zam::kDefaultSettings;
        image[31] ^= 1;
        image[42] ^= 1;
        image[84] ^= 1;
        const auto warnings = zam::batch::revisionWarnings(image, '2', 'a');
        QCOMPARE(warnings.size(), std::size_t(3));
        std::vector<std::string> lines;
        for (const zam::batch::RevisionWarning &w : warnings)
            lines.push_back(zam::batch::englishText(w));
        QCOMPARE(QString::fromStdString(lines[0]),
            QStringLiteral(
                "Check Received Parity (mem 031): not sent, needs revision 2b; module is 2a"));
        QVERIFY(QString::fromStdString(lines[1]).startsWith(QLatin1String("Read from Start")));
        QVERIFY(QString::fromStdString(lines[1]).endsWith(
            QLatin1String("needs revision 2b; module is 2a")));
        // The same as data, for a window to word in its own language: the caption is the table's
        // own text, the key its translation is found by.
        const zam::batch::RevisionWarning expected[] = {
            { 31, "Check Received Parity (mem 031)", 'b', '2', 'a' },
            { 42, "Read from Start or End (mem 042)", 'b', '2', 'a' },
            { 84, "Burst Mode Delay in 0.1secs (mem 084)", 'e', '2', 'a' },
        };
        for (std::size_t i = 0; i < warnings.size(); ++i)
            QVERIFY2(warnings[i] == expected[i], lines[i].c_str());
    }

    // A stop as the backup's last read goes out: the backup is kept and nothing is written, so
    // the module is as it was and no Send is recorded. A stop in the middle of the backup's reads:
    // no backup and nothing written, so nothing is recorded at all. A stop during the read back:
    // sent, not verified, and the Verify recorded as stopped.
    void stoppedOutsideTheWrite_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("frame"); // frames done when the stop comes; -1: all but the last
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("writes");
        QTest::addColumn<std::vector<StepKind>>("steps");
        QTest::newRow("between the backup and the first write")
            << int(JobState::BackingUp) << -1 << int(Outcome::Stopped) << 0
            << std::vector<StepKind> { StepKind::Backup };
        QTest::newRow("in the middle of the backup's reads")
            << int(JobState::BackingUp) << 40 << int(Outcome::Stopped) << 0
            << std::vector<StepKind> {};
        QTest::newRow("during the verify")
            << int(JobState::Verifying) << 10 << int(Outcome::Unverified) << 100
            << std::vector<StepKind> { StepKind::Backup, StepKind::Send, StepKind::Verify };
    }
    void stoppedOutsideTheWrite()
    {
        QFETCH(int, state);
        QFETCH(int, frame);
        QFETCH(int, outcome);
        QFETCH(int, writes);
        QFETCH(std::vector<StepKind>, steps);
        Station s;
        s.settings.once = true;
        s.port.beforeWrite = [&](const std::uint8_t *, std::size_t) {
            if (s.events.last != static_cast<JobState>(state))
                return;
            if (s.events.done == (frame < 0 ? s.events.total - 1 : frame))
                s.stop = true;
        };
        s.run();
        QCOMPARE(s.events.results.size(), std::size_t(1));
        const ModuleResult &r = s.events.results[0];
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(r.stopped);
        QCOMPARE(s.port.writeRequests, writes);
        std::vector<StepKind> kinds;
        for (const Step &step : s.events.steps)
            kinds.push_back(step.kind);
        QCOMPARE(kinds, steps);
        if (r.outcome == Outcome::Unverified) {
            QVERIFY(s.events.steps.back().stopped);
            QCOMPARE(s.events.steps.back().failedAddress, 11);
        }
    }

    // Stopped, pulled out or failing mid-Send: incomplete, with the address where it ended.
    void sendEndsEarly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("stopped after 42 writes") << "stop" << 42 << 1 << true;
        QTest::newRow("module pulled out at 030") << "pull" << 30 << 2 << false;
        QTest::newRow("adapter unplugged at 050") << "unplug" << 50 << 1 << false;
        QTest::newRow("acknowledgement twice at 060") << "double" << 60 << 2 << false;
    }
    void sendEndsEarly()
    {
        QFETCH(QString, how);
        QFETCH(int, address);
        QFETCH(int, status);
        QFETCH(bool, stopped);
        Station s;
        s.settings.once = true;
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (n != 8 || b[0] != '*')
                return;
            const int at = (b[1] - '0') * 100 + (b[2] - '0') * 10 + (b[3] - '0');
            if (at != address)
                return;
            if (how == QLatin1String("pull"))
                s.port.pull();
            else if (how == QLatin1String("unplug"))
                s.port.failAtWrite = s.port.writes;
        };
        if (how == QLatin1String("double"))
            s.port.module.faults.push_back(
                *parseFault(QString::asprintf("double@write:%03d", address).toStdString()));
        if (how == QLatin1String("stop")) {
            s.port.beforeWrite = nullptr;
            // The flag is looked at between frames: raised as write 42 is acknowledged.
            auto inner = [&](const std::uint8_t *, std::size_t) {
                if (s.events.last == JobState::Sending && s.events.done == 41)
                    s.stop = true;
            };
            s.port.beforeWrite = inner;
        }
        s.run();
        QCOMPARE(s.events.results.size(), std::size_t(1));
        const ModuleResult &r = s.events.results[0];
        QCOMPARE(r.outcome, Outcome::Incomplete);
        QCOMPARE(r.phase, Phase::Send);
        QCOMPARE(r.failedAddress, address);
        QCOMPARE(r.stopped, stopped);
        QCOMPARE(static_cast<int>(r.status), status);
        // The Send is in the history with where it ended; nothing is verified.
        QCOMPARE(s.events.steps.back().kind, StepKind::Send);
        QCOMPARE(s.events.steps.back().failedAddress, address);
        QCOMPARE(static_cast<int>(s.events.steps.back().status), status);
        for (int a = 0; a < address; ++a)
            QCOMPARE(s.port.module.memory[a], stationImage()[a]);
        QVERIFY(!s.port.connected());
        if (how == QLatin1String("unplug"))
            QCOMPARE(s.events.problems.size(), std::size_t(1));
    }

    // Writing only what differs: a module that holds the settings already gets no write and is
    // verified; while it waits to be removed its probes read what it was verified to hold, so a
    // fresh module swapped in is noticed at once and written where it differs from the settings.
    void alreadySetThenSwapped()
    {
        Station s;
        s.settings.changedOnly = true;
        s.port.module.memory = stationImage();
        int probesWhileDone = 0;
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (s.events.last != JobState::Done || n != 4 || b[0] != '?')
                return;
            if (s.events.results.size() == 1 && ++probesWhileDone == 3)
                s.port.plug(VirtualModule {});
            // The newcomer programmed, or never noticed.
            else if (s.events.results.size() == 2 || probesWhileDone > 40)
                s.stop = true;
        };
        s.run();

        QCOMPARE(s.events.results.size(), std::size_t(2));
        const ModuleResult &set = s.events.results[0];
        QCOMPARE(set.outcome, Outcome::Ok);
        QCOMPARE(set.phase, Phase::Verify);
        QVERIFY(set.changedOnly);
        QCOMPARE(set.sent, 0);
        QCOMPARE(set.toWrite, 0);
        const ModuleResult &fresh = s.events.results[1];
        QCOMPARE(fresh.outcome, Outcome::Ok);
        QCOMPARE(fresh.written, std::vector<int>({ 0, 7, 84 }));
        QCOMPARE(s.port.writeRequests, 3);
        QCOMPARE(s.port.module.memory, stationImage());
        // Each Send's entry says what it was to write.
        std::vector<std::vector<int>> named;
        for (const Step &step : s.events.steps) {
            if (step.kind == StepKind::Send) {
                QVERIFY(step.written);
                named.push_back(*step.written);
            }
        }
        QCOMPARE(named, std::vector<std::vector<int>>({ {}, { 0, 7, 84 } }));
    }

    void stuckAddressIsAMismatch()
    {
        Station s;
        s.settings.once = true;
        s.port.module.stuck = { 7 };
        s.run();
        const ModuleResult &r = s.events.results.at(0);
        QCOMPARE(r.outcome, Outcome::Mismatch);
        QCOMPARE(r.mismatches, std::vector<int> { 7 });
        QCOMPARE(s.events.steps.back().kind, StepKind::Verify);
        QCOMPARE(s.events.steps.back().mismatches, std::vector<int> { 7 });
    }

    // The module stops answering during the read-back. Addresses from the one that failed on were
    // never read: they are no mismatches, however the settings differ from the zeros left there.
    void verifyEndsEarly_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<std::vector<int>>("mismatches");
        QTest::newRow("stops at 000") << 0 << std::vector<int> {};
        QTest::newRow("stops at 060") << 60 << std::vector<int> { 7 };
        QTest::newRow("stops at 099") << 99 << std::vector<int> { 7, 75 };
    }
    void verifyEndsEarly()
    {
        QFETCH(int, address);
        QFETCH(std::vector<int>, mismatches);
        Station s;
        s.settings.once = true;
        for (int a = 0; a < zam::kAddressCount; ++a)
            s.settings.image[a] = static_cast<std::uint8_t>(a * 37 + 11); // never 0
        s.port.module.stuck = { 7, 75 };
        const QByteArray read = QString::asprintf("?%03d", address).toLatin1();
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (s.events.last == JobState::Verifying
                && QByteArray(reinterpret_cast<const char *>(b), qsizetype(n)) == read)
                s.port.pull();
        };
        s.run();
        QCOMPARE(s.events.results.size(), std::size_t(1));
        const ModuleResult &r = s.events.results[0];
        QCOMPARE(r.outcome, Outcome::Failed);
        QCOMPARE(r.phase, Phase::Verify);
        QCOMPARE(r.status, zam::LinkStatus::NoReply);
        QCOMPARE(r.failedAddress, address);
        QCOMPARE(r.mismatches, mismatches);
        QCOMPARE(s.events.steps.back().kind, StepKind::Verify);
        QCOMPARE(s.events.steps.back().failedAddress, address);
        QCOMPARE(s.events.steps.back().mismatches, mismatches);
    }

    void noVerifyReadsNothingBack()
    {
        Station s;
        s.settings.once = true;
        s.settings.verify = false;
        s.run();
        QCOMPARE(s.events.results.at(0).outcome, Outcome::Ok);
        QCOMPARE(s.events.steps.size(), std::size_t(2));
        QCOMPARE(s.events.steps.back().kind, StepKind::Send);
    }

    // A failed backup writes nothing; a failed identify records nothing.
    void failuresBeforeWriting_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("address"); // where the backup ended
        QTest::newRow("identify garbled") << "garbage@identify" << int(Phase::Identify) << 0 << -1;
        QTest::newRow("identity twice") << "double@identify" << int(Phase::Identify) << 0 << -1;
        QTest::newRow("backup read short at 020")
            << "short@read:020" << int(Phase::Backup) << 1 << 20;
        QTest::newRow("backup read reply twice at 010")
            << "double@read:010" << int(Phase::Backup) << 1 << 10;
        QTest::newRow("sending on from the backup's 070")
            << "flood@read:070" << int(Phase::Backup) << 1 << 70;
    }
    void failuresBeforeWriting()
    {
        QFETCH(QString, fault);
        QFETCH(int, phase);
        QFETCH(int, steps);
        QFETCH(int, address);
        Station s;
        s.settings.once = true;
        s.port.module.faults.push_back(*parseFault(fault.toStdString()));
        s.run();
        const ModuleResult &r = s.events.results.at(0);
        QCOMPARE(r.outcome, Outcome::Failed);
        QCOMPARE(int(r.phase), phase);
        QCOMPARE(r.status, zam::LinkStatus::NoReply);
        QCOMPARE(s.events.steps.size(), std::size_t(steps));
        QCOMPARE(s.port.writeRequests, 0);
        if (steps == 1) {
            QCOMPARE(s.events.steps[0].failedAddress, address);
            QCOMPARE(s.events.steps[0].status, zam::LinkStatus::NoReply);
        }
    }

    // A line that never stops sending is no module, and holds no stop: each probe gives up on it
    // after a bounded discard, nothing is written, and the stop ends the job.
    void floodingLineHoldsNoStop()
    {
        Station s;
        s.settings.once = true;
        s.port.module.faults.push_back(*parseFault("flood"));
        int reads = 0;
        s.port.beforeRead = [&] {
            if (++reads == 2000)
                s.stop = true;
        };
        s.run();
        QVERIFY(reads >= 2000);
        QVERIFY(s.events.results.empty());
        QCOMPARE(s.port.writes, 0);
        QCOMPARE(s.events.last, JobState::Ended);
        QVERIFY(!s.port.connected());
    }

    void windDown_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("programmed");
        QTest::newRow("waiting for a module") << "waiting" << false;
        QTest::newRow("identifying") << "identify" << true;
        QTest::newRow("backing up") << "backup" << true;
        QTest::newRow("sending, 30 writes in") << "send" << true;
        QTest::newRow("verifying") << "verify" << true;
    }

    // Winding down (the results can no longer be shown) never cuts a module short: the one
    // under way is programmed, verified and reported to its end; then the job ends, without
    // waiting for the module's removal and without starting another.
    void windDown()
    {
        QFETCH(QString, when);
        QFETCH(bool, programmed);
        Station s;
        if (when == QLatin1String("waiting"))
            s.port.pull();
        int probes = 0;
        int probesAfter = 0; // probes after the wind-down began
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            const std::string_view frame(reinterpret_cast<const char *>(b), n);
            const JobState state = s.events.last;
            const bool probe = frame == "?000"
                && (state == JobState::Waiting || state == JobState::Done
                    || state == JobState::Failed);
            if (s.windDown) {
                // A job that went on probing would run for ever: end it.
                if (probe && ++probesAfter == 5)
                    s.stop = true;
                return;
            }
            if ((when == QLatin1String("waiting") && probe && ++probes == 3)
                || (when == QLatin1String("identify") && frame == "R")
                || (when == QLatin1String("backup") && frame == "?050")
                || (when == QLatin1String("send") && s.port.writeRequests == 30)
                || (when == QLatin1String("verify") && s.port.writeRequests == 100
                    && frame == "?050"))
                s.windDown = true;
        };
        s.run();

        QVERIFY(s.windDown);
        QCOMPARE(probesAfter, 0);
        QCOMPARE(s.events.last, JobState::Ended);
        QVERIFY(!s.port.connected());
        if (!programmed) {
            QVERIFY(s.events.results.empty());
            QVERIFY(s.events.steps.empty());
            return;
        }
        QCOMPARE(s.events.results.size(), std::size_t(1));
        QCOMPARE(s.events.results[0].outcome, Outcome::Ok);
        QCOMPARE(s.port.writeRequests, 100);
        QCOMPARE(s.port.module.memory, stationImage());
        QCOMPARE(s.events.steps.size(), std::size_t(3));
        QCOMPARE(s.events.steps[2].kind, StepKind::Verify);
        QVERIFY(s.events.steps[2].mismatches.empty());
    }

    // A port that does not open is retried with its reason; with once the job gives up.
    void portThatDoesNotOpen()
    {
        Station s;
        s.port.opens = false;
        s.port.openReason = "The device is busy.";
        int attempts = 0;
        struct Counting : Events
        {
            std::function<void()> hook;
            void portProblem(const std::string &reason) override
            {
                Events::portProblem(reason);
                hook();
            }
        } events;
        events.hook = [&] {
            if (++attempts == 3)
                s.port.opens = true;
        };
        ProgrammingJob job(s.port, s.settings, events, s.stop, s.port.clock);
        s.port.beforeWrite = [&](const std::uint8_t *, std::size_t) { s.stop = true; };
        job.run();
        QCOMPARE(events.problems, std::vector<std::string>(3, std::string("The device is busy.")));
        QCOMPARE(s.port.opened, 1);
        QVERIFY(job.everOpened());

        Station once;
        once.settings.once = true;
        once.port.opens = false;
        ProgrammingJob single(once.port, once.settings, once.events, once.stop, once.port.clock);
        single.run();
        QCOMPARE(once.events.problems.size(), std::size_t(1));
        QVERIFY(!single.everOpened());
        QCOMPARE(once.events.last, JobState::Ended);
    }
};

QTEST_GUILESS_MAIN(TestProgramJob)
#include "tst_programjob.moc"
