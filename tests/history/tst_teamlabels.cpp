// Module labels on the team's server: a trail made by the schema before labels brought up to
// date by running history.sql again, labels uploaded and compared as the program compares them,
// and each module's latest settings and drift asked of the server by zamctl.
#include "cli/zamctlprocess.h"
#include "history/mergedstore.h"
#include "history/modulelabel.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "historytest.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zam::history;

namespace {

Entry labelled(Kind kind, const QString &label, int minute, std::uint8_t baud = 5)
{
    Entry e = historytest::entry(kind, QStringLiteral("/dev/ttyUSB0"), minute);
    e.label = label;
    zam::Image image = zam::kDefaultSettings;
    image[0] = baud;
    if (kind == Kind::Send || kind == Kind::Restore)
        e.image = image;
    else
        e.received = image;
    return e;
}

} // namespace

class TestTeamLabels : public QObject
{
    Q_OBJECT

    PgServer m_server;
    QTemporaryDir m_dir;

    std::unique_ptr<ServerStore> technician()
    {
        return ServerStore::connect(m_server.uri(QString::fromLatin1(historytest::kTechnician)),
            QString::fromLatin1(historytest::kTechnicianPassword));
    }
    int count(const QString &where = QStringLiteral("true"))
    {
        return m_server
            .sql(QStringLiteral("SELECT count(*) FROM zam_history.entries WHERE ") + where)
            .toInt();
    }

private slots:
    void initTestCase()
    {
        for (const char *name : { "PGPASSWORD", "PGSERVICE", "PGHOST", "PGPORT", "PGUSER",
                 "PGDATABASE", "PGSSLMODE", "PGCONNECT_TIMEOUT" })
            qunsetenv(name);
        qputenv("PGPASSFILE", "/nonexistent/pgpass");
        qputenv("PGSERVICEFILE", "/nonexistent/pg_service.conf");
        // The trail as the version before labels made it, with entries in it.
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QVERIFY2(m_server.runFile(QStringLiteral(
                     ZAM_SOURCE_DIR "/tests/data/history/history-server-previous.sql")),
            qPrintable(m_server.error()));
        QVERIFY(m_server.addUser(QString::fromLatin1(historytest::kTechnician),
            QString::fromLatin1(historytest::kTechnicianPassword),
            QStringLiteral("zam_technician")));
    }

    void schemaUpdateKeepsEveryEntry();
    void labelsOnTheServer();
    void zamctlDriftAsksTheServer();
};

void TestTeamLabels::schemaUpdateKeepsEveryEntry()
{
    QVERIFY(m_server.run(QStringLiteral(
        "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, host, port, site, "
        "kind, status) SELECT gen_random_uuid(), now(), 'zamctl', 'u', 'h', 'p' || n, 'Depot', "
        "'Get', 0 FROM generate_series(1, 25) n")));
    const QString before = m_server.sql(QStringLiteral(
        "SELECT string_agg(uuid::text || seq || port || uploaded_by, ',' ORDER BY seq) "
        "FROM zam_history.entries"));
    // A laptop of this version meets the older trail: told what to do, nothing lost.
    {
        auto store = technician();
        try {
            store->upload({ labelled(Kind::Get, QStringLiteral("Gate 7"), 1) });
            QFAIL("the upload went into a trail without labels");
        } catch (const ServerError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("history.sql")), e.what());
        }
    }
    QCOMPARE(count(), 25);

    const QString schema = QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql");
    QVERIFY2(m_server.runFile(schema), qPrintable(m_server.error()));
    QVERIFY2(m_server.runFile(schema), qPrintable(m_server.error())); // and again: no change
    QCOMPARE(m_server.sql(QStringLiteral(
                 "SELECT string_agg(uuid::text || seq || port || uploaded_by, ',' ORDER BY seq) "
                 "FROM zam_history.entries")),
        before);
    QCOMPARE(count(QStringLiteral("label = '' AND label_key = ''")), 25);
    QCOMPARE(m_server
                 .sql(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = "
                                     "'zam_history' AND indexname = 'entries_label'"))
                 .toInt(),
        1);
    // The technician may write the label, and still nothing of the server's own.
    technician()->upload({ labelled(Kind::Get, QStringLiteral("Gate 7"), 1) });
    QCOMPARE(count(QStringLiteral("label = 'Gate 7' AND label_key = 'gate 7'")), 1);
}

void TestTeamLabels::labelsOnTheServer()
{
    QVERIFY(m_server.run(QStringLiteral("TRUNCATE zam_history.entries")));
    auto store = technician();
    Entry failed = labelled(Kind::Get, QStringLiteral("gate 7"), 9, 3);
    failed.status = zam::LinkStatus::NoReply;
    Entry mismatch = labelled(Kind::Verify, QStringLiteral("Side door"), 8, 3);
    mismatch.mismatches = { 0 };
    store->upload({ labelled(Kind::Get, QStringLiteral("Gate 7"), 1, 5),
        labelled(Kind::Send, QStringLiteral("GATE 7 "), 2, 7),
        labelled(Kind::Verify, QStringLiteral(" gate 7"), 3, 7), failed,
        labelled(Kind::Backup, QStringLiteral("Side door"), 4, 6), mismatch,
        labelled(Kind::Get, QString(), 10, 1) });

    Filter gate;
    gate.label = QStringLiteral("GATE 7");
    gate.limit = 0;
    QCOMPARE(store->list(gate).size(), std::size_t(4));

    std::vector<Entry> latest = store->latestOfModules();
    std::sort(latest.begin(), latest.end(),
        [](const Entry &a, const Entry &b) { return labelKey(a.label) < labelKey(b.label); });
    QCOMPARE(latest.size(), std::size_t(2));
    QCOMPARE(latest[0].label, QStringLiteral("gate 7")); // as the verify kept it
    QCOMPARE(latest[0].kind, Kind::Verify);
    QCOMPARE(int(latest[0].received->at(0)), 7);
    QCOMPARE(latest[1].kind, Kind::Backup);
    QCOMPARE(int(latest[1].received->at(0)), 6);

    // The same answer as this computer's own history would give for the same entries.
    auto local = SqliteStore::open(m_dir.filePath(QStringLiteral("same.sqlite")));
    Filter all;
    all.limit = 0;
    const std::vector<Entry> team = store->list(all); // newest first
    for (auto e = team.rbegin(); e != team.rend(); ++e)
        local->record(*e);
    std::vector<Entry> mine = local->latestOfModules();
    QCOMPARE(mine.size(), latest.size());
    for (const Entry &e : mine)
        QVERIFY(e.uuid == latest[0].uuid || e.uuid == latest[1].uuid);

    // The index is what the walk over the labels uses.
    const QString plan = m_server.sql(QStringLiteral(
        "SET enable_seqscan = off; EXPLAIN SELECT label_key FROM zam_history.entries "
        "WHERE label_key <> '' AND label_key > 'a' ORDER BY label_key LIMIT 1"));
    QVERIFY2(plan.contains(QStringLiteral("entries_label")), qPrintable(plan));
}

void TestTeamLabels::zamctlDriftAsksTheServer()
{
    QVERIFY(m_server.run(QStringLiteral("TRUNCATE zam_history.entries")));
    // Another laptop's entries, only on the server.
    technician()->upload({ labelled(Kind::Get, QStringLiteral("North door 3"), 1, 7),
        labelled(Kind::Get, QStringLiteral("D-0142"), 2, 5) });
    // This computer's newer Get of North door 3, not uploaded yet: it goes up first and wins.
    const QString history = m_dir.filePath(QStringLiteral("laptop.sqlite"));
    SqliteStore::open(history)->record(labelled(Kind::Get, QStringLiteral("north door 3"), 30, 6));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAMCFG_HISTORY"), history);
    env.insert(QStringLiteral("ZAMCFG_HISTORY_SERVER"),
        m_server.uri(QString::fromLatin1(historytest::kTechnician)));
    env.insert(QStringLiteral("PGPASSWORD"), QString::fromLatin1(historytest::kTechnicianPassword));
    const QString standard = QStringLiteral(ZAM_SOURCE_DIR "/tests/data/modules/standard.zam");
    ZamctlRun run = runZamctl({ "drift", standard }, env, 60000);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("1 of 2 labelled module(s) differ"), run.err);
    const QStringList rows = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].startsWith(QStringLiteral("north door 3\t1\tGet #")), run.out);
    QCOMPARE(rows[1], QStringLiteral("\tBaud Rate (mem 000)\t000\t9600\t19200"));
    QCOMPARE(count(), 3); // the laptop's Get went up before the question

    run = runZamctl({ "modules", "--json" }, env, 60000);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.count('\n'), 2);
    QVERIFY2(run.out.contains("\"uploadedBy\":\"tech1\""), run.out);
}

QTEST_MAIN(TestTeamLabels)
#include "tst_teamlabels.moc"
