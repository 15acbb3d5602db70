// zamctl program as a programming station runs it: the real executable against several zam-sim
// modules plugged in and pulled out, recording into a real history file.
#include "cli/plantedlink.h"
#include "link/simprocess.h"

#include "files/settingsapply.h"
#include "history/sqlitestore.h"
#include "model/tables.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The station's settings: three changes, one of them at an address revision 2b lacks.
constexpr char kStationFile[] = "[ZAM SETTINGS FILES]\r\n"
                                "Memory000 = 3\r\n"
                                "Memory004 = 77\r\n"
                                "Memory084 = 25\r\n";

zam::Image stationImage()
{
    zam::Image image = zam::kDefaultSettings;
    image[0] = 3;
    image[4] = 77;
    image[84] = 25;
    return image;
}

// A running zamctl program whose output is gathered as it comes.
class Station
{
public:
    Station(const QStringList &arguments, const QString &history,
        const QHash<QString, QString> &environment = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), history);
        for (auto it = environment.begin(); it != environment.end(); ++it)
            env.insert(it.key(), it.value());
        m_process.setProcessEnvironment(env);
        m_process.start(
            QStringLiteral(ZAMCTL_PATH), QStringList { QStringLiteral("program") } + arguments);
    }
    ~Station()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QStringList lines()
    {
        m_out += m_process.readAllStandardOutput();
        return QString::fromLocal8Bit(m_out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool waitForLines(int count, int timeout = 15000)
    {
        return QTest::qWaitFor([&] { return lines().size() >= count; }, timeout);
    }
    QString errors()
    {
        m_err += m_process.readAllStandardError();
        return QString::fromLocal8Bit(m_err);
    }
    void interrupt() { signalChild(m_process, SIGINT); }
    // The exit status, -1 when it did not end in time.
    int finish(int timeout = 15000)
    {
        if (!m_process.waitForFinished(timeout))
            return -1;
        lines();
        errors();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

private:
    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};

} // namespace

class TestZamctlProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kStationFile);
    }

    void init()
    {
        static int n = 0;
        m_history = m_dir.filePath(QStringLiteral("history-%1.sqlite").arg(++n));
        m_log = m_dir.filePath(QStringLiteral("results-%1.csv").arg(n));
    }

    // Plugged in one after another on one port, each programmed once; Ctrl+C ends with the
    // summary.
    void modulesOneAfterAnother()
    {
        SimProcess sim({ QStringLiteral("--absent") });
        Station station(
            { settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--log"), m_log },
            m_history);
        for (int module = 1; module <= 3; ++module) {
            QVERIFY(sim.toggleModule());
            QVERIFY2(station.waitForLines(module), qPrintable(station.errors()));
            // Left in for a while: not programmed again.
            QTest::qWait(1200);
            QCOMPARE(station.lines().size(), module);
            QVERIFY(sim.toggleModule()); // pulled out: its memory is dumped
            QCOMPARE(sim.dump(), stationImage());
            // Out long enough for two probes in a row to go unanswered.
            QTest::qWait(1300);
        }
        const QStringList lines = station.lines();
        const QRegularExpression line(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t%1\\t2e\\tok, 3 of 100 "
                           "written\\t\\d+\\.\\d s\\t#\\d+\\t-$")
                .arg(QRegularExpression::escape(sim.path)));
        for (const QString &l : lines)
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
        // The three addresses where the file differs from a fresh module, for each module: none
        // while a module stayed connected.
        QCOMPARE(sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size(), 9);

        station.interrupt();
        QCOMPARE(station.finish(), 0);
        QVERIFY2(station.errors().contains(QStringLiteral(
                     "Stopped. 3 module(s) programmed: 3 ok, 0 verify mismatch, 0 failed, "
                     "0 stopped, 0 sent, not verified.")),
            qPrintable(station.errors()));

        // The history: a backup and a Send (and its verify) for each module; the line names
        // the Send.
        auto store = zam::history::SqliteStore::open(m_history);
        zam::history::Filter all;
        all.limit = 0;
        const auto entries = store->list(all);
        QCOMPARE(entries.size(), std::size_t(9));
        int backups = 0;
        int sends = 0;
        for (const auto &e : entries) {
            QCOMPARE(e.program, QStringLiteral("zamctl"));
            QCOMPARE(e.port, sim.path);
            if (e.kind == zam::history::Kind::Backup) {
                ++backups;
                QCOMPARE(*e.received, zam::kDefaultSettings);
            } else if (e.kind == zam::history::Kind::Send) {
                ++sends;
                QCOMPARE(*e.image, stationImage());
                QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("\t#%1").arg(e.id)));
            }
        }
        QCOMPARE(backups, 3);
        QCOMPARE(sends, 3);

        QFile csv(m_log);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList rows
            = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0],
            QStringLiteral(
                "time,port,module,outcome,details,seconds,entry,warnings,label,written"));
        QVERIFY(rows[1].contains(QStringLiteral(",2e,ok,,")));
        QVERIFY2(rows[1].endsWith(QStringLiteral(",3")), qPrintable(rows[1]));
    }

    // The programmed module pulled and another plugged in while the station says it is done: a
    // quick swap to a fresh module, or to one that differs from what was sent at one address
    // where the settings keep the built-in value, is programmed; the same module missing one
    // probe and coming back as it was is not.
    void swappedWhileDone_data()
    {
        QTest::addColumn<int>("differsAt"); // -1: factory fresh; -2: holds what was sent
        QTest::addColumn<bool>("programmed");
        QTest::newRow("factory fresh, 150 ms later") << -1 << true;
        QTest::newRow("differs at 001 only, 150 ms later") << 1 << true;
        QTest::newRow("misses one probe, comes back as it was") << -2 << false;
    }
    void swappedWhileDone()
    {
        QFETCH(int, differsAt);
        QFETCH(bool, programmed);
        SimProcess sim({ QStringLiteral("--absent") }, &zam::kDefaultSettings);
        // Every address written, so that the writes count the modules programmed.
        Station station({ settingsPath(), QStringLiteral("--port"), sim.path,
                            QStringLiteral("--log"), m_log, QStringLiteral("--write-all") },
            m_history);
        QVERIFY(sim.toggleModule());
        QVERIFY2(station.waitForLines(1), qPrintable(station.errors()));

        zam::Image next = differsAt == -1 ? zam::kDefaultSettings : stationImage();
        if (differsAt >= 0)
            next[differsAt] ^= 1;
        sim.setNextMemory(next);
        const auto probes = [&] { return sim.frames().filter(QStringLiteral("< ?")).size(); };
        if (differsAt == -2) {
            // Pulled just after a probe, plugged back just after the next one went unanswered.
            const qsizetype before = probes();
            QVERIFY(QTest::qWaitFor([&] { return probes() > before; }, 5000));
            QVERIFY(sim.toggleModule());
            QVERIFY(QTest::qWaitFor(
                [&] { return !sim.frames().filter(QStringLiteral("(no module)")).isEmpty(); },
                5000));
            QVERIFY(sim.toggleModule());
            QCOMPARE(sim.frames().filter(QStringLiteral("(no module)")).size(), 1);
        } else {
            QVERIFY(sim.toggleModule());
            QTest::qWait(150);
            QVERIFY(sim.toggleModule());
        }
        QCOMPARE(sim.dump(), stationImage()); // the first module, as it was pulled

        if (programmed) {
            QVERIFY2(station.waitForLines(2), qPrintable(station.errors()));
            QVERIFY(sim.toggleModule());
            QCOMPARE(sim.dump(), stationImage());
        } else {
            // Long enough for the probes to read back every address where the settings differ,
            // who it is, and a few more.
            const qsizetype before = probes();
            QVERIFY(QTest::qWaitFor([&] { return probes() >= before + 8; }, 10000));
        }
        station.interrupt();
        QCOMPARE(station.finish(), 0);
        const int modules = programmed ? 2 : 1;
        QCOMPARE(station.lines().size(), modules);
        QCOMPARE(sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size(),
            100 * modules);

        // The newcomer's backup holds what it held when it was plugged in.
        auto store = zam::history::SqliteStore::open(m_history);
        zam::history::Filter backups;
        backups.kind = zam::history::Kind::Backup;
        backups.limit = 0;
        const auto entries = store->list(backups);
        QCOMPARE(entries.size(), std::size_t(modules));
        QVERIFY(std::any_of(entries.begin(), entries.end(), [&](const auto &e) {
            return *e.received == (programmed ? next : zam::kDefaultSettings);
        }));
    }

    // After the backup only the addresses whose byte differs are written, and the read back
    // still reads every address: a backup that misread one, so that its write was skipped, is
    // caught by it. --write-all writes every address; a module that holds the file already is
    // not written at all.
    void writesOnlyWhatDiffers_data()
    {
        QTest::addColumn<bool>("holdsFile"); // the module holds the station's settings already
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("exitStatus");
        const QStringList differing { QStringLiteral("*000003\\x0D"),
            QStringLiteral("*004077\\x0D"), QStringLiteral("*084025\\x0D") };
        QStringList every;
        for (int a = 0; a < zam::kAddressCount; ++a)
            every << QString::asprintf("*%03d%03d\\x0D", a, stationImage()[a]);
        QTest::newRow("factory fresh")
            << false << QStringList {} << differing << QStringLiteral("ok, 3 of 100 written") << 0;
        QTest::newRow("already set") << true << QStringList {} << QStringList {}
                                     << QStringLiteral("already set; verified") << 0;
        QTest::newRow("write all") << false << QStringList { QStringLiteral("--write-all") }
                                   << every << QStringLiteral("ok, 100 of 100 written") << 0;
        QTest::newRow("already set, write all")
            << true << QStringList { QStringLiteral("--write-all") } << every
            << QStringLiteral("ok, 100 of 100 written") << 0;
        // The backup reads 004 as the file's value once: it is not written, and the read back
        // finds the module's own.
        QTest::newRow("backup misread")
            << false
            << QStringList { QStringLiteral("FAULT"), QStringLiteral("misread=77@read:004") }
            << QStringList { differing[0], differing[2] }
            << QStringLiteral("verify mismatch at 004") << 1;
        // Nothing would catch a misread without the read back: every address is written.
        QTest::newRow("no verify") << false << QStringList { QStringLiteral("--no-verify") }
                                   << every << QStringLiteral("ok, 100 of 100 written") << 0;
    }
    void writesOnlyWhatDiffers()
    {
        QFETCH(bool, holdsFile);
        QFETCH(QStringList, options);
        QFETCH(QStringList, writes);
        QFETCH(QString, outcome);
        QFETCH(int, exitStatus);
        QStringList simOptions;
        if (options.value(0) == QLatin1String("FAULT")) {
            simOptions << QStringLiteral("--fault") << options.value(1);
            options.clear();
        }
        const zam::Image held = holdsFile ? stationImage() : zam::kDefaultSettings;
        SimProcess sim(simOptions, &held);
        const QStringList arguments { settingsPath(), QStringLiteral("--port"), sim.path,
            QStringLiteral("--once"), QStringLiteral("--log"), m_log };
        Station station(arguments + options, m_history);
        QCOMPARE(station.finish(), exitStatus);
        const QString line = station.lines().value(0);
        QVERIFY2(line.contains(QStringLiteral("\t2e\t%1\t").arg(outcome)), qPrintable(line));

        const QStringList requests = sim.requests();
        const QStringList written = requests.filter(QRegularExpression(QStringLiteral("^\\*")));
        QCOMPARE(written, writes);
        const bool verified = !options.contains(QStringLiteral("--no-verify"));
        if (verified) {
            // The read back: every address, after the last write.
            QStringList readBack;
            for (int a = 0; a < zam::kAddressCount; ++a)
                readBack << QString::asprintf("?%03d", a);
            QVERIFY(requests.size() >= 100);
            QCOMPARE(requests.mid(requests.size() - 100), readBack);
            if (!written.isEmpty())
                QVERIFY(requests.lastIndexOf(written.last()) < requests.size() - 100);
        }
        zam::Image expected = stationImage();
        if (exitStatus == 1)
            expected[4] = zam::kDefaultSettings[4];
        QCOMPARE(sim.memory(), expected);

        // The Send's entry names what it wrote, unless it wrote every address.
        auto store = zam::history::SqliteStore::open(m_history);
        zam::history::Filter sends;
        sends.kind = zam::history::Kind::Send;
        const auto entries = store->list(sends);
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(*entries[0].image, stationImage());
        if (writes.size() == zam::kAddressCount) {
            QVERIFY(!entries[0].written);
        } else {
            QVERIFY(entries[0].written);
            QStringList named;
            for (int a : *entries[0].written)
                named << QString::asprintf("*%03d%03d\\x0D", a, stationImage()[a]);
            QCOMPARE(named, writes);
        }
        // And zamctl history shows it so.
        QProcess show;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
        show.setProcessEnvironment(env);
        show.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("history"), QStringLiteral("show"), QString::number(entries[0].id),
                QStringLiteral("--json") });
        QVERIFY(show.waitForFinished(15000));
        const QJsonObject shown
            = QJsonDocument::fromJson(show.readAllStandardOutput().split('\n').value(0)).object();
        const QJsonValue listed = shown.value(QStringLiteral("written"));
        if (writes.size() == zam::kAddressCount) {
            QVERIFY(listed.isNull());
        } else {
            QStringList named;
            for (const QJsonValue &a : listed.toArray())
                named << QString::asprintf("*%03d%03d\\x0D", a.toInt(), stationImage()[a.toInt()]);
            QCOMPARE(named, writes);
        }

        // The log's last column: the addresses written.
        QFile csv(m_log);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList rows
            = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[1].endsWith(QStringLiteral(",%1").arg(writes.size())), qPrintable(rows[1]));
    }

    // One port named four times (the same name, a link to it, a path through /dev/..): one job,
    // one module programmed, and each extra name said.
    void portGivenTwice()
    {
        SimProcess sim;
        QTemporaryDir links;
        const QString link = links.filePath(QStringLiteral("usb-ZAM-if00-port0"));
        QVERIFY(QFile::link(sim.path, link));
        const QString dotdot = QStringLiteral("/dev/..") + sim.path;
        Station station({ settingsPath(), QStringLiteral("--port"), sim.path,
                            QStringLiteral("--port"), link, QStringLiteral("--port"), dotdot,
                            QStringLiteral("--port"), sim.path, QStringLiteral("--once") },
            m_history);
        QCOMPARE(station.finish(), 0);
        QCOMPARE(station.lines().size(), 1);
        // Programmed once: the three addresses the file changes written once.
        QCOMPARE(sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size(), 3);
        const QString errors = station.errors();
        for (const QString &said :
            { QStringLiteral("zamctl: %1: the same port as %2; programmed once, as %2.")
                    .arg(link, sim.path),
                QStringLiteral("zamctl: %1: the same port as %2; programmed once, as %2.")
                    .arg(dotdot, sim.path),
                QStringLiteral("zamctl: %1: given more than once; programmed once.")
                    .arg(sim.path) })
            QVERIFY2(errors.contains(said), qPrintable(errors));
        QVERIFY2(
            errors.contains(QStringLiteral("1 module(s) programmed: 1 ok")), qPrintable(errors));
    }

    // The log is opened by name: another user's link planted in a shared folder is not followed.
    void logThroughAPlantedLink_data() { addPlantedLinkRows(); }
    void logThroughAPlantedLink()
    {
        QFETCH(QString, owner);
        QFETCH(bool, sticky);
        QFETCH(bool, inFolder);
        QFETCH(bool, followed);
        QTemporaryDir dir;
        const PlantedLink planted(dir.path(), owner, sticky, inFolder, QStringLiteral("log.csv"));
        QVERIFY(planted.ready);
        SimProcess sim;
        Station station({ settingsPath(), QStringLiteral("--port"), sim.path,
                            QStringLiteral("--once"), QStringLiteral("--log"), planted.path },
            m_history);
        if (followed) {
            QCOMPARE(station.finish(), 0);
            // The module's row goes after what the file held.
            const QByteArray now = planted.victimNow();
            QVERIFY2(now.startsWith(PlantedLink::victimBytes())
                    && now.size() > PlantedLink::victimBytes().size(),
                now.constData());
        } else {
            QCOMPARE(station.finish(), 2);
            QVERIFY2(station.errors().contains(
                         QStringLiteral("zamctl: cannot write the log %1: it is another user's "
                                        "link in a shared folder")
                             .arg(planted.path)),
                qPrintable(station.errors()));
            QCOMPARE(planted.victimNow(), PlantedLink::victimBytes());
            QVERIFY(sim.requests().isEmpty());
        }
    }

    // Two ports at once, one module each; the 2b module gets the warning and no write to 084.
    void twoPortsOnceWithARevision2bModule()
    {
        SimProcess e;
        SimProcess b({ QStringLiteral("--revision"), QStringLiteral("b") });
        Station station(
            { settingsPath(), QStringLiteral("--port"), e.path, QStringLiteral("--port"), b.path,
                QStringLiteral("--once"), QStringLiteral("--log"), m_log },
            m_history);
        QCOMPARE(station.finish(), 0);
        const QStringList lines = station.lines();
        QCOMPARE(lines.size(), 2);
        // 000 and 004 on both; 084 only where the module has it.
        QCOMPARE(lines.filter(QStringLiteral("\t2e\tok, 3 of 100 written\t")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("\t2b\tok, 2 of 99 written\t")).size(), 1);
        QVERIFY2(station.errors().contains(
                     QStringLiteral("zamctl: %1: warning: Burst Mode Delay in 0.1secs (mem 084): "
                                    "not sent, needs revision 2e; module is 2b")
                         .arg(b.path)),
            qPrintable(station.errors()));
        QVERIFY(!b.requests().contains(QStringLiteral("*084025\\x0D")));
        QVERIFY(!b.requests().filter(QRegularExpression(QStringLiteral("^\\*084"))).size());
        zam::Image expected2b = stationImage();
        expected2b[84] = zam::kDefaultSettings[84];
        QCOMPARE(b.memory(), expected2b);
        QCOMPARE(e.memory(), stationImage());

        QFile csv(m_log);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        QVERIFY(text.contains(QStringLiteral("\"Burst Mode Delay in 0.1secs (mem 084): not sent, "
                                             "needs revision 2e; module is 2b\"")));
    }

    // Scripts read the warning as it always was: in English in the JSON result and on standard
    // error, also where the user's language is one the windows speak.
    void revisionWarningEnglishInJson()
    {
        SimProcess b({ QStringLiteral("--revision"), QStringLiteral("b") });
        Station station({ settingsPath(), QStringLiteral("--port"), b.path,
                            QStringLiteral("--once"), QStringLiteral("--json") },
            m_history,
            { { QStringLiteral("LANGUAGE"), QStringLiteral("de") },
                { QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8") } });
        QCOMPARE(station.finish(), 0);
        const QString english = QStringLiteral(
            "Burst Mode Delay in 0.1secs (mem 084): not sent, needs revision 2e; module is 2b");
        QJsonObject result;
        for (const QString &line : station.lines()) {
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            if (o.value(QStringLiteral("event")) == QJsonValue(QStringLiteral("result")))
                result = o;
        }
        QCOMPARE(result.value(QStringLiteral("warnings")).toArray(), QJsonArray { english });
        QVERIFY2(station.errors().contains(
                     QStringLiteral("zamctl: %1: warning: %2").arg(b.path, english)),
            qPrintable(station.errors()));
    }

    // Pulled out in the middle of the Send at 9600 bit/s: incomplete, with the address.
    void pulledOutMidSend()
    {
        SimProcess sim({ QStringLiteral("--delay") });
        Station station(
            { settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--write-all") },
            m_history);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size()
                    >= 30;
            },
            20000));
        QVERIFY(sim.toggleModule());
        QVERIFY(station.waitForLines(1));
        const QString line = station.lines().at(0);
        const QRegularExpression incomplete(
            QStringLiteral("\\t2e\\tincomplete at (\\d{3}): Could not read data from ZAM\\.\\t"));
        const auto match = incomplete.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // The first write nobody answered is the address reported.
        const int reported = match.captured(1).toInt();
        QVERIFY(reported >= 30);
        const QStringList lost = sim.frames().filter(QStringLiteral("(no module)"));
        QVERIFY(!lost.isEmpty());
        QVERIFY2(
            lost.first().startsWith(QStringLiteral("< *%1").arg(reported, 3, 10, QLatin1Char('0'))),
            qPrintable(lost.first()));

        station.interrupt();
        QCOMPARE(station.finish(), 3);
        QVERIFY(station.errors().contains(QStringLiteral("1 failed")));

        auto store = zam::history::SqliteStore::open(m_history);
        zam::history::Filter sends;
        sends.kind = zam::history::Kind::Send;
        const auto entries = store->list(sends);
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries[0].status, zam::LinkStatus::NoReply);
        QCOMPARE(entries[0].failedAddress, reported);
    }

    // Ctrl+C in the middle of a Send: the write under way ends, the next is not sent, and the
    // module is reported incomplete at that address.
    void interruptedMidSend()
    {
        SimProcess sim({ QStringLiteral("--delay") });
        Station station(
            { settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--write-all") },
            m_history);
        const auto writes
            = [&] { return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))); };
        QVERIFY(QTest::qWaitFor([&] { return writes().size() >= 20; }, 20000));
        station.interrupt();
        QCOMPARE(station.finish(), 3);
        const QString line = station.lines().value(0);
        const auto match
            = QRegularExpression(QStringLiteral("\\tincomplete at (\\d{3}): stopped\\t"))
                  .match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(match.captured(1).toInt(), writes().last().mid(1, 3).toInt() + 1);
        QVERIFY(station.errors().contains(
            QStringLiteral("Stopped. 1 module(s) programmed: 0 ok, 0 verify mismatch, 1 failed, 0 "
                           "stopped, 0 sent, "
                           "not verified.")));
    }

    // A line that never stops sending, at the line's rate or as fast as the terminal takes it,
    // is no module: nothing is written to it, and the first Ctrl+C ends the station with its
    // summary (the probe once read it for ever, and the Ctrl+C waited with it).
    void floodingLineHoldsNoCtrlC_data()
    {
        QTest::addColumn<QStringList>("simArguments");
        QTest::addColumn<bool>("probesReach"); // whether a probe's request ever goes out
        QTest::newRow("as fast as it goes") << QStringList { "--fault", "flood" } << false;
        QTest::newRow("at 9600 bit/s") << QStringList { "--fault", "flood", "--delay" } << true;
    }

    void floodingLineHoldsNoCtrlC()
    {
        QFETCH(QStringList, simArguments);
        SimProcess sim(simArguments);
        Station station(
            { settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--once") },
            m_history);
        // Once it is at work, long enough for a few probes, each given up on. (A Ctrl+C while
        // zamctl is still starting is another case.)
        QFETCH(bool, probesReach);
        if (probesReach)
            QVERIFY(QTest::qWaitFor([&] { return !sim.requests().isEmpty(); }, 20000));
        QTest::qWait(1500);
        station.interrupt();
        // Ended, not held for as long as the line sends.
        QCOMPARE(station.finish(20000), 0);
        QVERIFY2(station.errors().contains(QStringLiteral(
                     "Stopped. 0 module(s) programmed: 0 ok, 0 verify mismatch, 0 failed, "
                     "0 stopped, 0 sent, not verified.")),
            qPrintable(station.errors()));
        QVERIFY(station.lines().isEmpty());
        for (const QString &request : sim.requests())
            QVERIFY2(!request.startsWith(QLatin1Char('*')), qPrintable(request));
    }

    // zamctl program ... | head -n1: the reader goes away after the first result. The next result
    // once killed zamctl by SIGPIPE while another port was in the middle of its Send. Every
    // module started is now finished, verified, recorded and logged; none is started after; the
    // summary still comes on standard error.
    void readerOfTheResultsGoesAway()
    {
        SimProcess first; // answers at once: its line is the one head takes
        // Slow modules, some 3 s each, so that one is still under way when the other ends.
        const QStringList slow { QStringLiteral("--reply-delay"), QStringLiteral("10"),
            QStringLiteral("--absent") };
        SimProcess second(slow);
        SimProcess third(slow);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
        QProcess zamctl;
        QProcess head;
        zamctl.setProcessEnvironment(env);
        zamctl.setStandardOutputProcess(&head);
        head.start(QStringLiteral("head"), { QStringLiteral("-n1") });
        zamctl.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("program"), settingsPath(), QStringLiteral("--port"), first.path,
                QStringLiteral("--port"), second.path, QStringLiteral("--port"), third.path,
                QStringLiteral("--log"), m_log, QStringLiteral("--write-all") });
        QVERIFY(head.waitForFinished(15000));
        const QString shown = QString::fromLocal8Bit(head.readAllStandardOutput());
        QVERIFY2(shown.contains(QStringLiteral("%1\t2e\tok, 100 of 100 written\t").arg(first.path)),
            qPrintable(shown));

        // The reader is gone. The first module is pulled out (its memory is dumped), so that a
        // probe missed on a loaded machine cannot make it a new module. The third module starts
        // its Send; the second is plugged in while it runs, so that the third's result meets the
        // closed pipe with the second under way.
        const auto writes = [](SimProcess &sim) {
            return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size();
        };
        QVERIFY(first.toggleModule());
        QVERIFY(third.toggleModule());
        QVERIFY(QTest::qWaitFor([&] { return writes(third) > 0; }, 20000));
        QVERIFY(second.toggleModule());

        // Without --once the station would wait for the next modules; with no reader it ends.
        QVERIFY2(zamctl.waitForFinished(60000), "zamctl went on after its output was closed");
        const QString errors = QString::fromLocal8Bit(zamctl.readAllStandardError());
        QCOMPARE(zamctl.exitStatus(), QProcess::NormalExit);
        QVERIFY2(errors.contains(QStringLiteral("zamctl: cannot write to standard output (")),
            qPrintable(errors));
        QVERIFY2(errors.endsWith(QStringLiteral("3 module(s) programmed: 3 ok, 0 verify "
                                                "mismatch, 0 failed, 0 stopped, 0 sent, not "
                                                "verified.\n")),
            qPrintable(errors));
        // Every result was ok; those that never reached a reader make it no success.
        QCOMPARE(zamctl.exitCode(), 2);

        // Every module whole, each written once.
        // (The first module's memory is the one dumped when it was pulled out.)
        for (SimProcess *sim : { &first, &second, &third }) {
            QCOMPARE(writes(*sim), 100);
            QCOMPARE(sim->memory(), stationImage());
        }

        // Each module's Backup, Send and verify in the history, and its row in the log.
        auto store = zam::history::SqliteStore::open(m_history);
        zam::history::Filter all;
        all.limit = 0;
        const auto entries = store->list(all);
        QFile csv(m_log);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList rows
            = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 4);
        // The second module was under way when the third's result met the closed pipe.
        QVERIFY2(rows.indexOf(QRegularExpression(QStringLiteral(".*,%1,.*").arg(third.path)))
                < rows.indexOf(QRegularExpression(QStringLiteral(".*,%1,.*").arg(second.path))),
            qPrintable(rows.join(QLatin1Char('\n'))));
        for (const SimProcess *sim : { &first, &second, &third }) {
            QStringList kinds;
            std::int64_t send = 0;
            for (const auto &e : entries) {
                if (e.port != sim->path)
                    continue;
                QCOMPARE(e.status, zam::LinkStatus::Done);
                kinds << QString::number(int(e.kind));
                if (e.kind == zam::history::Kind::Send) {
                    QCOMPARE(*e.image, stationImage());
                    send = e.id;
                }
            }
            kinds.sort();
            QStringList expected { QString::number(int(zam::history::Kind::Backup)),
                QString::number(int(zam::history::Kind::Send)),
                QString::number(int(zam::history::Kind::Verify)) };
            expected.sort();
            QCOMPARE(kinds, expected);
            const QStringList row = rows.filter(QStringLiteral(",%1,").arg(sim->path));
            QCOMPARE(row.size(), 1);
            QVERIFY2(row[0].contains(QStringLiteral(",2e,ok,,")), qPrintable(row[0]));
            QVERIFY2(row[0].contains(QStringLiteral(",%1,").arg(send)), qPrintable(row[0]));
        }
    }

    void stuckAddressIsAVerifyMismatch()
    {
        SimProcess sim({ QStringLiteral("--stuck"), QStringLiteral("004") });
        Station station(
            { settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--once") },
            m_history);
        QCOMPARE(station.finish(), 1);
        QVERIFY2(station.lines().value(0).contains(QStringLiteral("\tverify mismatch at 004\t")),
            qPrintable(station.lines().value(0)));
    }

    void noVerifyReadsNothingBack()
    {
        SimProcess sim({ QStringLiteral("--stuck"), QStringLiteral("004") });
        Station station({ settingsPath(), QStringLiteral("--port"), sim.path,
                            QStringLiteral("--once"), QStringLiteral("--no-verify") },
            m_history);
        QCOMPARE(station.finish(), 0);
        // The backup reads each address once; nothing is read back.
        QCOMPARE(sim.requests().count(QStringLiteral("?004")), 1);
    }

    // A history that cannot be opened: no module is written, as none can be backed up; the
    // station says so once and for each module.
    void historyThatCannotBeUsed()
    {
        const zam::Image before = distinctMemory();
        SimProcess sim({}, &before);
        Station station(
            { settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--once") },
            QStringLiteral("/proc/zamcfg-none/history.sqlite"));
        QCOMPARE(station.finish(), 3);
        const QString line = station.lines().value(0);
        QVERIFY2(line.contains(QStringLiteral("\t2e\tnot written: the backup could not be kept: "))
                && line.endsWith(QStringLiteral("\t-")),
            qPrintable(line));
        QCOMPARE(station.errors().count(QStringLiteral("no module is written while its backup "
                                                       "cannot be kept")),
            1);
        QCOMPARE(sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size(), 0);
        QCOMPARE(sim.memory(), before);
    }

    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("no port named") << QStringList { QStringLiteral("FILE") } << 2
                                       << QStringLiteral("--port P for each, or --all-ports");
        QTest::newRow("no file") << QStringList { QStringLiteral("--port"),
            QStringLiteral("/dev/null") }
                                 << 2 << QStringLiteral("takes 1 operand");
        QTest::newRow("file missing")
            << QStringList { QStringLiteral("/nonexistent.zam"), QStringLiteral("--port"),
                   QStringLiteral("/dev/ttyNONE9") }
            << 2 << QStringLiteral("Error opening file '/nonexistent.zam' for reading");
        QTest::newRow("unknown option")
            << QStringList { QStringLiteral("FILE"), QStringLiteral("--verify") } << 2
            << QStringLiteral("unknown option --verify");
        QTest::newRow("no port opens") << QStringList { QStringLiteral("FILE"),
            QStringLiteral("--port"), QStringLiteral("/dev/ttyNONE9"), QStringLiteral("--once") }
                                       << 4 << QStringLiteral("No port could be opened.");
    }
    void exitStatuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        arguments.replaceInStrings(QStringLiteral("FILE"), settingsPath());
        Station station(arguments, m_history);
        QCOMPARE(station.finish(), status);
        QVERIFY2(station.errors().contains(said), qPrintable(station.errors()));
        QVERIFY(station.lines().isEmpty());
    }

    void help()
    {
        Station station({ QStringLiteral("--help") }, m_history);
        QCOMPARE(station.finish(), 0);
        const QString text = station.lines().join(QLatin1Char('\n'));
        QVERIFY(text.startsWith(QStringLiteral(
            "Usage: zamctl program FILE [--port P]... [--all-ports] [--once] [--no-verify]")));
        QVERIFY(text.contains(QStringLiteral("Exit status: 0 every module ok; 1 a verify mismatch; "
                                             "3 a module failed")));
    }

private:
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("station.zam")); }

    QTemporaryDir m_dir;
    QString m_history;
    QString m_log;
};

QTEST_GUILESS_MAIN(TestZamctlProgram)
#include "tst_zamctlprogram.moc"
