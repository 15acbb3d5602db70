// One port's programming job over the fake port on a virtual clock: modules coming and going,
// revisions, stops and failures, without waiting for real time-outs.
#include "batch/programjob.h"
#include "batch/revisionwarnings.h"
#include "link/fakeport.h"

#include <QTest>

#include <functional>

using namespace zam::batch;

Q_DECLARE_METATYPE(std::vector<StepKind>)

namespace {

// The fake port with a hook before every write, where a test plugs, pulls or stops.
class StationPort : public FakePort
{
public:
    std::function<void(const std::uint8_t *, std::size_t)> beforeWrite;
    int writeRequests = 0; // "*" frames that reached a present module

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
    JobSettings settings;

    Station() { settings.image = stationImage(); }
    void run()
    {
        ProgrammingJob job(port, settings, events, stop, port.clock);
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

    // The probe every 500 ms while no module answers, and two unanswered probes in a row before
    // the next module is awaited.
    void probeCadenceAndRemoval()
    {
        Station s;
        s.settings.once = false;
        s.port.pull();
        std::vector<std::int64_t> probeTimes;
        int after = 0; // probes since the first module was programmed
        s.port.beforeWrite = [&](const std::uint8_t *b, std::size_t n) {
            if (n != 4 || std::string_view(reinterpret_cast<const char *>(b), 4) != "?000"
                || (s.events.last != JobState::Waiting && s.events.last != JobState::Done
                    && s.events.last != JobState::Failed))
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
            case 6:
                s.port.pull();
                break;
            case 4:
                s.port.plug(VirtualModule {});
                break;
            case 10:
                s.stop = true;
                break;
            }
        };
        s.run();
        QCOMPARE(probeTimes[1] - probeTimes[0], 500);
        QCOMPARE(probeTimes[2] - probeTimes[1], 500);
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
        for (const std::string &w : r.warnings)
            got << QString::fromStdString(w);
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
        const auto lines = zam::batch::revisionWarnings(image, '2', 'a');
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(QString::fromStdString(lines[0]),
            QStringLiteral(
                "Check Received Parity (mem 031): not sent, needs revision 2b; module is 2a"));
        QVERIFY(QString::fromStdString(lines[1]).startsWith(QLatin1String("Read from Start")));
        QVERIFY(QString::fromStdString(lines[1]).endsWith(
            QLatin1String("needs revision 2b; module is 2a")));
    }

    // A stop as the backup's last read goes out: the backup is kept and nothing is written, so
    // the module is as it was and no Send is recorded. A stop during the read back: sent, not
    // verified, and the Verify recorded as stopped.
    void stoppedOutsideTheWrite_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("writes");
        QTest::addColumn<std::vector<StepKind>>("steps");
        QTest::newRow("between the backup and the first write")
            << int(JobState::BackingUp) << int(Outcome::Stopped) << 0
            << std::vector<StepKind> { StepKind::Backup };
        QTest::newRow("during the verify")
            << int(JobState::Verifying) << int(Outcome::Unverified) << 100
            << std::vector<StepKind> { StepKind::Backup, StepKind::Send, StepKind::Verify };
    }
    void stoppedOutsideTheWrite()
    {
        QFETCH(int, state);
        QFETCH(int, outcome);
        QFETCH(int, writes);
        QFETCH(std::vector<StepKind>, steps);
        Station s;
        s.settings.once = true;
        s.port.beforeWrite = [&](const std::uint8_t *, std::size_t) {
            if (s.events.last != static_cast<JobState>(state))
                return;
            // The backup's last request; the read back's eleventh.
            if ((state == int(JobState::BackingUp) && s.events.done == s.events.total - 1)
                || (state == int(JobState::Verifying) && s.events.done == 10))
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
        QTest::newRow("identify garbled") << "garbage@identify" << int(Phase::Identify) << 0;
        QTest::newRow("backup read short at 020") << "short@read:020" << int(Phase::Backup) << 1;
    }
    void failuresBeforeWriting()
    {
        QFETCH(QString, fault);
        QFETCH(int, phase);
        QFETCH(int, steps);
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
        if (steps == 1)
            QCOMPARE(s.events.steps[0].failedAddress, 20);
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
