// zamctl with the team's history server: the real executable against zam-sim on a
// pseudo-terminal and a real PostgreSQL server of the test's own.

#include "certificates.h"
#include "childsignal.h"
#include "cli/zamctlprocess.h"
#include "fakeserver.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "historytest.h"
#include "link/simprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zam::history;

class TestZamctlTeam : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };

    PgServer m_server;
    QTemporaryDir m_dir;
    QString m_history;
    int m_run = 0;

    QString uri() const { return m_server.uri(QString::fromLatin1(historytest::kTechnician)); }

    // zamctl with the server in ZAMCFG_HISTORY_SERVER and the password in PGPASSWORD.
    Run zamctl(const QStringList &arguments,
        const QString &password = QString::fromLatin1(historytest::kTechnicianPassword),
        const QString &server = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
        env.insert(QStringLiteral("ZAMCFG_HISTORY_SERVER"), server.isNull() ? uri() : server);
        env.insert(QStringLiteral("PGPASSWORD"), password);
        const ZamctlRun raw = runZamctl(arguments, env, 60000);
        return { raw.status, QString::fromLocal8Bit(raw.out), QString::fromLocal8Bit(raw.err) };
    }
    std::vector<Entry> local() { return SqliteStore::open(m_history)->list({ {}, {}, {}, 0, {} }); }
    QStringList serverUuids()
    {
        return m_server.sql(QStringLiteral("SELECT uuid FROM zam_history.entries ORDER BY uuid"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QStringList uuids(const std::vector<Entry> &entries)
    {
        QStringList result;
        for (const Entry &e : entries)
            result << e.uuid;
        result.sort();
        return result;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(historytest::startTeamServer(m_server, error), qPrintable(error));
    }
    void init()
    {
        QVERIFY(historytest::emptyTeamServer(m_server));
        m_history = m_dir.filePath(QStringLiteral("history%1.sqlite").arg(++m_run));
    }

    void sendAppearsOnTheServerWithTheSameIds()
    {
        SimProcess sim;
        const Run run = zamctl({ "send", "--port", sim.path, "--site", "Depot North, door 3",
            qEnvironmentVariable("ZAM_TEST_DATA") + "/settings/handwritten.zam" });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const std::vector<Entry> entries = local();
        QCOMPARE(entries.size(), std::size_t(2)); // the backup, then the send
        for (const Entry &e : entries) {
            QVERIFY(e.uploaded);
            QCOMPARE(e.site, QStringLiteral("Depot North, door 3"));
        }
        QCOMPARE(serverUuids(), uuids(entries));
        QCOMPARE(m_server.sql(QStringLiteral(
                     "SELECT DISTINCT site || '|' || program FROM zam_history.entries")),
            QStringLiteral("Depot North, door 3|zamctl"));
        const auto sent
            = ServerStore::connect(uri(), QString::fromLatin1(historytest::kTechnicianPassword))
                  ->list({ {}, Kind::Send, {}, 1, {} });
        QCOMPARE(sent.front().image, entries.front().image);
    }

    // The module acknowledges no write at all: the Send ended at address 000, which the server
    // must hold as 0, never as the "none" of a Send that ran to its end.
    void sendFailingAtTheFirstWrite()
    {
        SimProcess sim({ "--fault", "silent@write:000" });
        const Run run = zamctl({ "send", "--port", sim.path,
            qEnvironmentVariable("ZAM_TEST_DATA") + "/settings/handwritten.zam" });
        QCOMPARE(run.status, 3);
        const std::vector<Entry> entries = local();
        QCOMPARE(entries.size(), std::size_t(2)); // the backup, then the send
        QCOMPARE(entries.front().kind, Kind::Send);
        QCOMPARE(entries.front().failedAddress, 0);
        QVERIFY(entries.front().uploaded);
        QCOMPARE(m_server.sql(QStringLiteral("SELECT kind || ' ' || coalesce(failed_address::text, "
                                             "'none') FROM zam_history.entries ORDER BY seq")),
            QStringLiteral("Backup none\nSend 0"));
    }

    void serverAwayThenSync()
    {
        SimProcess sim;
        m_server.stop();
        Run run = zamctl({ "get", "--port", sim.path });
        QCOMPARE(run.status, 0); // the work goes on
        QVERIFY(run.out.startsWith(QLatin1String("[ZAM SETTINGS FILES]")));
        const QStringList warnings = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0],
            QStringLiteral("zamctl: warning: History server %1: Connection refused; the entries "
                           "stay on this computer until the server can be reached.")
                .arg(serverDisplayName(uri())));
        QVERIFY(!local().front().uploaded);

        // The listing says once that the server is away, and marks what is only here.
        run = zamctl({ "history" });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.startsWith(QStringLiteral("zamctl: warning: History server %1: Connection "
                                                   "refused. Showing this computer's entries only.")
                                        .arg(serverDisplayName(uri()))),
            qPrintable(run.err));
        QVERIFY2(run.out.trimmed().endsWith(QLatin1String("not uploaded")), qPrintable(run.out));
        // A script reading modules or drift learns it too: these are not the team's modules,
        // and the command ends failed, never as an answer.
        for (const QStringList &command : { QStringList { "modules", "--json" },
                 QStringList { "drift",
                     QStringLiteral(ZAM_SOURCE_DIR "/tests/data/modules/standard.zam"),
                     "--json" } }) {
            run = zamctl(command);
            QCOMPARE(run.status, 2);
            const QStringList objects = run.out.split('\n', Qt::SkipEmptyParts);
            const QJsonObject warning = QJsonDocument::fromJson(objects.value(0).toUtf8()).object();
            QCOMPARE(warning.value("event").toString(), QStringLiteral("warning"));
            QCOMPARE(warning.value("command").toString(), command[0]);
            QVERIFY2(
                warning.value("message").toString().contains(QLatin1String("Connection refused")),
                qPrintable(run.out));
            const QJsonObject result = QJsonDocument::fromJson(objects.last().toUtf8()).object();
            QCOMPARE(result.value("event").toString(), QStringLiteral("result"));
            QCOMPARE(result.value("code").toString(), QStringLiteral("server-unanswered"));
        }

        QVERIFY(m_server.start());
        run = zamctl({ "history", "sync" });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
            QStringLiteral("1 entry uploaded to %1; none waiting.\n")
                .arg(serverDisplayName(uri())));
        run = zamctl({ "history", "sync" });
        QCOMPARE(run.out,
            QStringLiteral("0 entries uploaded to %1; none waiting.\n")
                .arg(serverDisplayName(uri())));
        QCOMPARE(serverUuids(), uuids(local()));
    }

    // Two Gets synced to one server, then another named: it gets both, and the first gets what
    // was recorded meanwhile.
    void anotherServerGetsTheBacklog()
    {
        PgServer second;
        QString error;
        QVERIFY2(historytest::startTeamServer(second, error), qPrintable(error));
        const QString secondUri = second.uri(QString::fromLatin1(historytest::kTechnician));
        const QString password = QString::fromLatin1(historytest::kTechnicianPassword);
        SimProcess sim;
        QCOMPARE(zamctl({ "get", "--port", sim.path }).status, 0);
        QCOMPARE(zamctl({ "get", "--port", sim.path }).status, 0);
        QCOMPARE(serverUuids().size(), 2);

        Run run = zamctl({ "history", "sync" }, password, secondUri);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
            QStringLiteral("2 entries uploaded to %1; none waiting.\n")
                .arg(serverDisplayName(secondUri)));
        QCOMPARE(zamctl({ "get", "--port", sim.path }, password, secondUri).status, 0);
        run = zamctl({ "history" }, password, secondUri);
        QCOMPARE(run.out.count(QLatin1Char('\n')), 3);
        QVERIFY2(!run.out.contains(QLatin1String("not uploaded")), qPrintable(run.out));

        // Back to the first: a listing uploads what it lacks first, so it lists all three.
        run = zamctl({ "history" });
        QCOMPARE(run.out.count(QLatin1Char('\n')), 3);
        QVERIFY2(!run.out.contains(QLatin1String("not uploaded")), qPrintable(run.out));
        QCOMPARE(zamctl({ "history", "sync" }).out,
            QStringLiteral("0 entries uploaded to %1; none waiting.\n")
                .arg(serverDisplayName(uri())));
        QCOMPARE(serverUuids(), uuids(local()));
        QCOMPARE(second.sql(QStringLiteral("SELECT uuid FROM zam_history.entries ORDER BY uuid"))
                     .split(QLatin1Char('\n')),
            uuids(local()));
        QCOMPARE(second.sql(QStringLiteral("SELECT count(*) FROM zam_history.entries")),
            QStringLiteral("3"));
    }

    void wrongPasswordIsOneWarning()
    {
        SimProcess sim;
        const Run run = zamctl({ "get", "--port", sim.path }, QStringLiteral("guess"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err,
            QStringLiteral(
                "zamctl: warning: History server %1: password authentication failed for user "
                "\"tech1\"; the entries stay on this computer until the server can be reached.\n")
                .arg(serverDisplayName(uri())));
        QCOMPARE(local().size(), std::size_t(1));
        QVERIFY(serverUuids().isEmpty());
    }

    // A password in the address would show in the process list and the shell history: refused
    // in any spelling, before anything is done, in words that never hold it.
    void addressWithAPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("secrets");
        const QStringList secret { "hunter2" };
        QTest::newRow("capital P") << "Postgresql://tech1:hunter2@127.0.0.1:%1/zamcfg" << secret;
        QTest::newRow("leading blank")
            << " postgresql://tech1:hunter2@127.0.0.1:%1/zamcfg" << secret;
        QTest::newRow("sslpassword")
            << "postgresql://tech1@127.0.0.1:%1/zamcfg?sslpassword=hunter2" << secret;
        QTest::newRow("unencoded slash")
            << "postgresql://tech1:pa55/w0rd@127.0.0.1:%1/zamcfg" << QStringList { "pa55", "w0rd" };
        QTest::newRow("percent-encoded") << "postgres://tech1:hun%74er2@127.0.0.1:%1/zamcfg"
                                         << QStringList { "hun%74er2", "hunter2" };
        QTest::newRow("key words")
            << "host=127.0.0.1 port=%1 user=tech1 password=hunter2" << secret;
        QTest::newRow("not an address") << "tech1:hunter2@127.0.0.1" << secret;
    }
    void addressWithAPasswordIsRefused()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, secrets);
        address.replace(QLatin1String("%1"), QString::number(m_server.port()));
        SimProcess sim;
        // The right password at hand: only the address itself can stop the Get.
        const Run runs[] = { zamctl({ "get", "--port", sim.path, "--history-server", address }),
            zamctl({ "get", "--port", sim.path },
                QString::fromLatin1(historytest::kTechnicianPassword), address) };
        for (const Run &run : runs) {
            QCOMPARE(run.status, 2);
            QVERIFY(run.out.isEmpty());
            QVERIFY2(run.err.startsWith(QLatin1String("zamctl: ")), qPrintable(run.err));
            QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
            for (const QString &piece : secrets)
                QVERIFY2(!run.err.contains(piece), qPrintable(run.err));
        }
        QVERIFY(!QFile::exists(m_history)); // nothing was done, so nothing recorded
        QVERIFY(serverUuids().isEmpty());
    }

    // An address that lets any server answer for the team's (TLS without the certificate
    // checked, as the set-up once recommended, or no TLS at all) is refused before anything is
    // done: the module is not read, nothing is recorded, and the server at the address hears
    // nothing, not even a connection.
    void addressThatLetsAnyServerAnswerIsRefused_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("reason");
        const QString fix = QStringLiteral(
            ": add sslmode=verify-full and sslrootcert naming the company's CA file, so that the "
            "password and the entries go to the team's server only.");
        QTest::newRow("no sslmode") << ""
                                    << "The server address does not check the server's "
                                       "certificate"
                + fix;
        QTest::newRow("sslmode=require")
            << "?sslmode=require"
            << "The server address does not check the server's certificate (sslmode=require)" + fix;
        QTest::newRow("verify-ca without the CA")
            << "?sslmode=verify-ca"
            << "The server address checks the certificate against no CA it names "
               "(sslmode=verify-ca without sslrootcert): name the company's CA file with "
               "sslrootcert, or use sslmode=verify-full.";
    }
    void addressThatLetsAnyServerAnswerIsRefused()
    {
        QFETCH(QString, options);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QCOMPARE(certificates::makeServer(
                     dir.path(), QStringLiteral("attacker"), QStringLiteral("attacker")),
            QString());
        FakeServer fake(dir.path(), FakeServer::Mode::AskPassword,
            dir.filePath(QStringLiteral("attacker.crt")),
            dir.filePath(QStringLiteral("attacker.key")));
        QVERIFY(fake.port() != 0);
        const QString address
            = QStringLiteral("postgresql://tech1@127.0.0.1:%1/zamcfg").arg(fake.port()) + options;
        SimProcess sim;
        for (const Run &run :
            { zamctl({ "get", "--port", sim.path }, historytest::kTechnicianPassword, address),
                zamctl({ "get", "--port", sim.path, "--history-server", address, "--json" }) }) {
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.startsWith(QStringLiteral("zamctl: ") + reason
                         + QStringLiteral(" For a lab's server only, --insecure-server uses it "
                                          "all the same.\n")),
                qPrintable(run.err));
            QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        }
        QVERIFY(!QFile::exists(m_history));
        QTest::qWait(100);
        QCOMPARE(fake.events(), QStringList());
    }

    // A lab's server named with --insecure-server: warned about at every command, and what it
    // did with the entries decides nothing. This one says yes to every row and keeps none; the
    // team's server, named afterwards, is asked what it lacks and gets every entry, once.
    void labServerIsWarnedAboutAndStrandsNothing()
    {
        QTemporaryDir dir;
        FakeServer fake(dir.path(), FakeServer::Mode::TakeRows);
        QVERIFY(fake.port() != 0);
        const QString lab = QStringLiteral("postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=disable")
                                .arg(fake.port());
        const QString warning = QStringLiteral(
            "zamctl: warning: --insecure-server: the history server tech1@127.0.0.1:%1/zamcfg is "
            "not checked to be the team's; the password and the entries may go to whichever "
            "computer answers there.\n")
                                    .arg(fake.port());
        SimProcess sim;
        Run run = zamctl({ "get", "--port", sim.path, "--insecure-server" },
            historytest::kTechnicianPassword, lab);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, warning);
        run = zamctl(
            { "history", "sync", "--insecure-server" }, historytest::kTechnicianPassword, lab);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, warning);
        // It took the entry again: it said it held none.
        QCOMPARE(run.out,
            QStringLiteral("1 entry uploaded to tech1@127.0.0.1:%1/zamcfg; none waiting.\n")
                .arg(fake.port()));
        QCOMPARE(fake.events().filter(QStringLiteral("query INSERT")).size(), 2);
        QVERIFY(serverUuids().isEmpty());

        QCOMPARE(zamctl({ "get", "--port", sim.path, "--insecure-server" },
                     historytest::kTechnicianPassword, lab)
                     .status,
            0);
        // The team's server: both entries, each once; nothing more at the next sync.
        run = zamctl({ "history", "sync" });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QCOMPARE(run.out,
            QStringLiteral("2 entries uploaded to %1; none waiting.\n")
                .arg(serverDisplayName(uri())));
        QCOMPARE(serverUuids(), uuids(local()));
        QCOMPARE(m_server.sql(QStringLiteral("SELECT count(*) FROM zam_history.entries")),
            QStringLiteral("2"));
        QCOMPARE(zamctl({ "history", "sync" }).out,
            QStringLiteral("0 entries uploaded to %1; none waiting.\n")
                .arg(serverDisplayName(uri())));
    }

    // A site note as long as the server keeps goes up whole; one longer is refused before anything
    // is done (a 48 MB note once reached every technician's listing).
    void siteNoteHasItsLimit()
    {
        SimProcess sim;
        Run run = zamctl({ "get", "--port", sim.path, "--site", QString(201, QChar(0xe9)) });
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err,
            QStringLiteral(
                "zamctl: A site note has at most 200 characters.\nTry 'zamctl --help'.\n"));
        QVERIFY(!QFile::exists(m_history));
        run = zamctl({ "get", "--port", sim.path, "--site", QString(200, QChar(0xe9)) });
        QCOMPARE(run.status, 0);
        QCOMPARE(m_server.sql(QStringLiteral("SELECT length(site) FROM zam_history.entries")),
            QStringLiteral("200"));
    }

    // A laptop whose clock runs a year ahead: the team's order is the server's receipt, so its
    // entry cannot push fresh ones out of the newest; the account that uploaded each entry, as
    // the server recorded it, is shown beside what the laptop claims, and the clock is marked.
    void teamOrderIsTheServersAndTheUploaderIsShown()
    {
        m_server.addUser(QStringLiteral("tech2"), QStringLiteral("Tech-2 secret"),
            QStringLiteral("zam_technician")); // fails harmlessly when it is there
        Entry ahead
            = historytest::entry(Kind::Send, QStringLiteral("COM7"), 1, QStringLiteral("Mill"));
        ahead.user = QStringLiteral("tech1"); // what the laptop claims
        ahead.host = QStringLiteral("laptop-9");
        ahead.time = QDateTime::currentDateTimeUtc().addDays(365);
        ServerStore::connect(m_server.uri(QStringLiteral("tech2")), QStringLiteral("Tech-2 secret"))
            ->upload({ ahead });
        SimProcess sim;
        QCOMPARE(zamctl({ "get", "--port", sim.path }).status, 0);
        QCOMPARE(zamctl({ "get", "--port", sim.path }).status, 0);

        Run run = zamctl({ "history", "--limit", "2" });
        QCOMPARE(run.status, 0);
        QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QLatin1String("2 ")), qPrintable(run.out));
        QVERIFY2(lines[1].startsWith(QLatin1String("1 ")), qPrintable(run.out));
        for (const QString &line : lines)
            QVERIFY2(line.endsWith(QLatin1String(" by tech1")), qPrintable(line));

        run = zamctl({ "history" });
        lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[2].startsWith(QLatin1String("-")), qPrintable(lines[2]));
        QVERIFY2(lines[2].contains(QLatin1String(" tech1@laptop-9 ")), qPrintable(lines[2]));
        QVERIFY2(lines[2].endsWith(QLatin1String(" by tech2        clock off by 365 days")),
            qPrintable(lines[2]));

        run = zamctl({ "history", "--json" });
        lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
        QCOMPARE(first.value(QStringLiteral("uploadedBy")).toString(), QStringLiteral("tech1"));
        QVERIFY(first.value(QStringLiteral("clockOff")).isNull());
        const QJsonObject last = QJsonDocument::fromJson(lines[2].toUtf8()).object();
        QCOMPARE(last.value(QStringLiteral("user")).toString(), QStringLiteral("tech1"));
        QCOMPARE(last.value(QStringLiteral("uploadedBy")).toString(), QStringLiteral("tech2"));
        QCOMPARE(last.value(QStringLiteral("clockOff")).toString(),
            QStringLiteral("clock off by 365 days"));
        const QDateTime received = QDateTime::fromString(
            last.value(QStringLiteral("uploadedAt")).toString(), Qt::ISODateWithMs);
        QVERIFY(qAbs(received.secsTo(QDateTime::currentDateTimeUtc())) < 600);
    }

    void listingShowsTheTeam()
    {
        // Another laptop's entry, already on the server.
        Entry other
            = historytest::entry(Kind::Get, QStringLiteral("COM7"), 1, QStringLiteral("Mill"));
        other.user = QStringLiteral("bert");
        other.host = QStringLiteral("laptop-9");
        ServerStore::connect(uri(), QString::fromLatin1(historytest::kTechnicianPassword))
            ->upload({ other });
        SimProcess sim;
        QCOMPARE(zamctl({ "get", "--port", sim.path, "--site", "Depot" }).status, 0);

        Run run = zamctl({ "history" });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QLatin1String("1 ")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QLatin1String("-")), qPrintable(lines[1]));
        QVERIFY2(lines[1].contains(QLatin1String(" bert@laptop-9 ")), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(QLatin1String(" by tech1")), qPrintable(lines[1]));
        const QString otherId = lines[1].section(QLatin1Char(' '), 0, 0);
        // "0 for all" lists the team's every entry too; a limit lists the newest.
        run = zamctl({ "history", "--limit", "0" });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
        run = zamctl({ "history", "--limit", "1", "--json" });
        QCOMPARE(run.out.count(QLatin1Char('\n')), 1);

        // Its settings, by the number the listing gave.
        run = zamctl({ "history", "show", otherId });
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(QLatin1String("[ZAM SETTINGS FILES]")));
        // history --site: the entries whose site, port, user or host has the text.
        run = zamctl({ "history", "--site", "mill", "--json" });
        QCOMPARE(run.out.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.out.contains(QLatin1String("\"site\":\"Mill\"")), qPrintable(run.out));
        run = zamctl({ "history", "--site", "depot", "--json" });
        QCOMPARE(run.out.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.out.contains(QLatin1String("\"site\":\"Depot\"")), qPrintable(run.out));
    }

    // Another laptop's Send that wrote two addresses, and one of every address, as zamctl
    // history --json gives them.
    void listingShowsWhatAnotherLaptopWrote()
    {
        Entry some = historytest::entry(Kind::Send, QStringLiteral("COM7"), 1);
        some.host = QStringLiteral("laptop-9");
        some.written = std::vector<int> { 0, 24 };
        Entry every = historytest::entry(Kind::Send, QStringLiteral("COM7"), 2);
        every.host = QStringLiteral("laptop-9");
        ServerStore::connect(uri(), QString::fromLatin1(historytest::kTechnicianPassword))
            ->upload({ some, every });

        const Run run = zamctl({ "history", "--json" });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QHash<QString, QJsonValue> written;
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            written.insert(
                o.value(QStringLiteral("uuid")).toString(), o.value(QStringLiteral("written")));
        }
        QCOMPARE(written.size(), 2);
        QCOMPARE(written.value(some.uuid), QJsonValue(QJsonArray { 0, 24 }));
        QVERIFY(written.contains(every.uuid));
        QCOMPARE(written.value(every.uuid), QJsonValue(QJsonValue::Null));
    }

    // zamctl program as one of the team's stations: each module's entries reach the server
    // while the station still runs, and a label another laptop gave (on the server only) is
    // refused as used before. The server named in the environment or with the option.
    void programIsATeamStation_data()
    {
        QTest::addColumn<bool>("option");
        QTest::newRow("ZAMCFG_HISTORY_SERVER") << false;
        QTest::newRow("--history-server") << true;
    }
    void programIsATeamStation()
    {
        QFETCH(bool, option);
        Entry other = historytest::entry(Kind::Get, QStringLiteral("ttyUSB3"), 1);
        other.label = QStringLiteral("T-0077");
        ServerStore::connect(uri(), QString::fromLatin1(historytest::kTechnicianPassword))
            ->upload({ other });
        SimProcess first;
        SimProcess second({ "--absent" });
        const QString settings
            = qEnvironmentVariable("ZAM_TEST_DATA") + QStringLiteral("/settings/handwritten.zam");
        const QString labels = m_dir.filePath(QStringLiteral("labels%1.csv").arg(m_run));
        QFile file(labels);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((first.path + ",t-0077\n" + second.path + ",T-0078\n").toUtf8());
        file.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
        env.insert(QStringLiteral("ZAMCFG_HISTORY_SERVER"), option ? QString() : uri());
        env.insert(
            QStringLiteral("PGPASSWORD"), QString::fromLatin1(historytest::kTechnicianPassword));
        QStringList arguments { "program", "--json", settings, "--port", first.path, "--port",
            second.path, "--labels", labels };
        if (option)
            arguments << "--history-server" << uri();
        QProcess station;
        station.setProcessEnvironment(env);
        station.start(QStringLiteral(ZAMCTL_PATH), arguments);
        QVERIFY(station.waitForStarted());
        QByteArray out;
        const auto results = [&] {
            out += station.readAllStandardOutput();
            QList<QJsonObject> found;
            for (const QByteArray &line : out.split('\n')) {
                const QJsonObject e = QJsonDocument::fromJson(line).object();
                if (e.value(QStringLiteral("event")).toString() == QLatin1String("result"))
                    found << e;
            }
            return found;
        };
        QVERIFY(QTest::qWaitFor([&] { return results().size() == 1; }, 20000));
        const QJsonObject refused = results().at(0);
        QCOMPARE(refused.value(QStringLiteral("port")).toString(), first.path);
        QCOMPARE(refused.value(QStringLiteral("code")).toString(), QStringLiteral("label-reused"));
        QVERIFY2(refused.value(QStringLiteral("message"))
                     .toString()
                     .contains(QStringLiteral("laptop-7")),
            qPrintable(refused.value(QStringLiteral("message")).toString()));
        QCOMPARE(first.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size(), 0);

        QVERIFY(second.toggleModule());
        QVERIFY(QTest::qWaitFor([&] { return results().size() == 2; }, 20000));
        QCOMPARE(results().at(1).value(QStringLiteral("outcome")).toString(), QStringLiteral("ok"));
        // Up while the station runs on: well before the uploads that come every half minute.
        const QStringList mine = uuids(local());
        QCOMPARE(mine.size(), 3); // the backup, the Send and its read back
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList held = serverUuids();
                return std::all_of(
                    mine.begin(), mine.end(), [&](const QString &u) { return held.contains(u); });
            },
            10000));
        QCOMPARE(station.state(), QProcess::Running);
        QVERIFY(signalChild(station, SIGINT));
        QVERIFY(station.waitForFinished(20000));
        const QString err = QString::fromLocal8Bit(station.readAllStandardError());
        QVERIFY2(!err.contains(QStringLiteral("warning")), qPrintable(err));
        QCOMPARE(serverUuids().size(), 4);
        for (const Entry &e : local())
            QCOMPARE(e.label, QStringLiteral("T-0078"));
    }
};

QTEST_GUILESS_MAIN(TestZamctlTeam)
#include "tst_zamctlteam.moc"
