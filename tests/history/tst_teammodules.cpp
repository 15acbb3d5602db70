// The team's latest of each module, asked of the server: the entry each module's story ends with,
// with the site told apart by its key as the label is, for a small fleet whose answer is known and
// for a large random one against the rule itself; and a trail from before the server kept the
// site's key, brought up to date by running history.sql again.
#include "history/modulelabel.h"
#include "history/serverstore.h"
#include "historytest.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace zam::history;

namespace {

Entry labelled(Kind kind, const QString &label, const QString &site, int minute)
{
    Entry e = historytest::entry(kind, QStringLiteral("/dev/ttyUSB0"), minute, site);
    e.label = label;
    return e;
}

// Recorded on a laptop whose clock ran days ahead of the server's.
Entry aheadBy(Entry e, int days)
{
    e.time = QDateTime::currentDateTimeUtc().addDays(days);
    return e;
}

QStringList uuidsOf(const std::vector<Entry> &entries)
{
    QStringList uuids;
    for (const Entry &e : entries)
        uuids << e.uuid;
    uuids.sort();
    return uuids;
}

} // namespace

class TestTeamModules : public QObject
{
    Q_OBJECT

    PgServer m_server;

    std::unique_ptr<ServerStore> technician(const QString &database = {})
    {
        QString address = m_server.uri(QString::fromLatin1(historytest::kTechnician));
        if (!database.isEmpty())
            address.replace(QStringLiteral("/zamcfg?"), QStringLiteral("/%1?").arg(database));
        return ServerStore::connect(address, QString::fromLatin1(historytest::kTechnicianPassword));
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(historytest::startTeamServer(m_server, error), qPrintable(error));
    }
    void init() { QVERIFY(m_server.run(QStringLiteral("TRUNCATE zam_history.entries"))); }

    void eachModulesLastWord();
    void answerIsTheRulesForAFleet();
    void earlierTrailTakesTheSiteKey();
};

// D-1 at Depot North (its site and label typed three ways), at Depot South, at no site, at Depot
// East and at Depot West, and D-2, retired: each module's last word as laterWord() and
// whatItTells() give it.
void TestTeamModules::eachModulesLastWord()
{
    const QString d1 = QStringLiteral("D-1");
    Entry northGet = labelled(Kind::Get, d1, QStringLiteral("Depot North"), 1);
    Entry northSend = labelled(Kind::Send, d1, QStringLiteral(" depot  NORTH"), 5);
    Entry northVerify
        = labelled(Kind::Verify, QStringLiteral("d-1 "), QStringLiteral("DEPOT NORTH "), 7);
    Entry northFailed = labelled(Kind::Get, d1, QStringLiteral("Depot North"), 9);
    northFailed.status = zam::LinkStatus::NoReply;
    // A Get whose laptop's clock ran ahead comes after every other, however late it says it is.
    Entry southGet = labelled(Kind::Get, d1, QStringLiteral("Depot South"), 3);
    Entry southAhead = aheadBy(labelled(Kind::Get, d1, QStringLiteral("Depot South"), 4), 2);
    // Nothing but entries from clocks that ran ahead: the latest of them.
    Entry noSiteAhead = aheadBy(labelled(Kind::Backup, d1, QString(), 2), 2);
    Entry noSiteFurther = aheadBy(labelled(Kind::Backup, d1, QString(), 2), 3);
    // Nothing that tells what the module holds: no module.
    Entry eastFailed = labelled(Kind::Get, d1, QStringLiteral("Depot East"), 8);
    eastFailed.status = zam::LinkStatus::NoReply;
    Entry eastNoRevision = labelled(Kind::Backup, d1, QStringLiteral("Depot East"), 9);
    eastNoRevision.revision = 0;
    // Recorded at the same moment: the one the server received last.
    Entry westFirst = labelled(Kind::Get, d1, QStringLiteral("Depot West"), 6);
    Entry westSecond = labelled(Kind::Backup, d1, QStringLiteral("Depot West"), 6);
    westSecond.time = westFirst.time;
    Entry d2Get = labelled(Kind::Get, QStringLiteral("D-2"), QStringLiteral("Depot North"), 1);
    Entry d2Retire
        = labelled(Kind::Retire, QStringLiteral("D-2"), QStringLiteral("Depot North"), 2);

    auto store = technician();
    store->upload({ northGet, northSend, northVerify, northFailed, southAhead, southGet,
        noSiteFurther, noSiteAhead, eastFailed, eastNoRevision, westFirst, d2Get, d2Retire });
    store->upload({ westSecond });

    QStringList expected { northVerify.uuid, southGet.uuid, noSiteFurther.uuid, westSecond.uuid,
        d2Retire.uuid };
    expected.sort();
    QCOMPARE(uuidsOf(store->latestOfModules()), expected);
}

// Hundreds of entries of a dozen labels at a few sites, each typed many ways, of every kind, some
// failed, some from clocks that ran ahead, many recorded in the same minute: the server's answer
// is the rule's (Store::latestOfModules(), over the same entries as the server lists them).
void TestTeamModules::answerIsTheRulesForAFleet()
{
    const QStringList labels { QStringLiteral("Gate 7"), QStringLiteral("gate  7"),
        QStringLiteral(" GATE 7"), QStringLiteral("Straße 1"), QStringLiteral("STRASSE 1"),
        QStringLiteral("Nordtür"), QStringLiteral("NORDTU\u0308R"), QStringLiteral("D-0142"),
        QStringLiteral("d-0142"), QStringLiteral("M-1"), QStringLiteral("M-2"),
        QStringLiteral("Side door"), QStringLiteral("SIDE\u00a0DOOR"), QStringLiteral("Lobby") };
    const QStringList sites { QString(), QString(), QStringLiteral("Depot North"),
        QStringLiteral("depot  north"), QStringLiteral(" DEPOT NORTH "),
        QStringLiteral("Depot South"), QStringLiteral("Mill"), QStringLiteral("MILL"),
        QStringLiteral("Straße"), QStringLiteral("STRASSE") };
    const Kind kinds[] = { Kind::Get, Kind::Get, Kind::Backup, Kind::Verify, Kind::Send,
        Kind::Restore, Kind::Relabel, Kind::Retire };
    QRandomGenerator random(41);
    std::vector<Entry> fleet;
    for (int n = 0; n < 1500; ++n) {
        Entry e = labelled(kinds[random.bounded(int(std::size(kinds)))],
            labels[random.bounded(labels.size())], sites[random.bounded(sites.size())],
            random.bounded(20));
        if (random.bounded(6) == 0)
            e.status = zam::LinkStatus::NoReply;
        if (random.bounded(12) == 0)
            e.revision = 0;
        if (random.bounded(12) == 0)
            e.received.reset();
        if (random.bounded(15) == 0)
            e = aheadBy(e, 1 + random.bounded(3));
        fleet.push_back(e);
    }
    auto store = technician();
    for (std::size_t start = 0; start < fleet.size(); start += 250)
        store->upload(std::vector<Entry>(fleet.begin() + std::ptrdiff_t(start),
            fleet.begin() + std::ptrdiff_t(std::min(fleet.size(), start + 250))));

    const QStringList answer = uuidsOf(store->latestOfModules());
    const QStringList rule = uuidsOf(store->Store::latestOfModules());
    QCOMPARE(answer, rule);
    // Eight labels at four sites and at none: nearly every one of the 40 modules has a last word.
    QVERIFY2(answer.size() > 30 && answer.size() <= 40, qPrintable(QString::number(answer.size())));
}

// A trail from before the server kept the site's key (today's schema with it taken off again, and
// from before the limits, with a site longer than any index can hold): a laptop of this version
// is told to have the schema brought up to date. Once history.sql has run, every entry is still
// there with its site's key, the entries of an older laptop get theirs, and a key kept under an
// earlier form of the rule is put right the next time the script runs.
void TestTeamModules::earlierTrailTakesTheSiteKey()
{
    const QString database = QStringLiteral("before_site_key");
    m_server.run(QStringLiteral("DROP DATABASE IF EXISTS ") + database, QStringLiteral("postgres"));
    QVERIFY(
        m_server.run(QStringLiteral("CREATE DATABASE ") + database, QStringLiteral("postgres")));
    const QString schema = QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql");
    QVERIFY2(m_server.runFile(schema, database), qPrintable(m_server.error()));
    QVERIFY2(m_server.run(QStringLiteral("ALTER TABLE zam_history.entries DROP COLUMN site_key; "
                                         "ALTER TABLE zam_history.entries DROP CONSTRAINT "
                                         "entries_site_length"),
                 database),
        qPrintable(m_server.error()));
    const auto sql = [&](const QString &statement) { return m_server.sql(statement, database); };
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE "
                                "table_schema = 'zam_history' AND column_name = 'site_key'")),
        QStringLiteral("0"));
    // As laptops of the version before wrote them, the server's key of the label beside each.
    const QString insert = QStringLiteral(
        "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, host, port, "
        "site, series, revision, kind, status, received, label, label_key) VALUES ('%1', "
        "'2026-03-04 10:0%2:00+00', 'zamctl', 'u', 'h', 'p', %3, '2', 'e', '%4', 0, "
        "decode(repeat('07', 100), 'hex'), '%5', zam_history.label_key('%5'))");
    const QString northGet = QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b001");
    const QString northBackup = QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b002");
    const QString southGet = QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b003");
    const QString longSite = QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b004");
    // 5,024 characters of hexadecimal digits, which no compression makes short enough for an
    // index entry.
    const QString longSiteText
        = QStringLiteral("(SELECT string_agg(md5(n::text), '') FROM generate_series(1, 157) n)");
    QVERIFY2(
        m_server.run(insert.arg(northGet, "1", "'Depot North'", "Get", "D-1") + QLatin1Char(';')
                + insert.arg(northBackup, "2", "' depot  NORTH'", "Backup", "d-1")
                + QLatin1Char(';') + insert.arg(southGet, "3", "'Depot South'", "Get", "D-1")
                + QLatin1Char(';') + insert.arg(longSite, "4", longSiteText, "Get", "D-9"),
            database),
        qPrintable(m_server.error()));
    const QString before = sql(QStringLiteral(
        "SELECT string_agg(uuid::text || seq || site, ',' ORDER BY seq) FROM zam_history.entries"));
    try {
        technician(database)->latestOfModules();
        QFAIL("the latest of each module came from a trail that keeps no site keys");
    } catch (const ServerError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("history.sql")), e.what());
    }

    QVERIFY2(m_server.runFile(schema, database), qPrintable(m_server.error()));
    QVERIFY2(m_server.runFile(schema, database), qPrintable(m_server.error())); // no change
    QCOMPARE(sql(QStringLiteral("SELECT string_agg(uuid::text || seq || site, ',' ORDER BY seq) "
                                "FROM zam_history.entries")),
        before);
    // The long site's key is the key of the site as the program reads it back: its first 200
    // characters (hexadecimal digits in lower case already).
    QCOMPARE(sql(QStringLiteral("SELECT string_agg(CASE WHEN length(site) > 200 THEN "
                                "(site_key = left(site, 200))::text ELSE site_key END, ',' ORDER "
                                "BY seq) FROM zam_history.entries")),
        QStringLiteral("depot north,depot north,depot south,true"));
    // An older laptop, which names no site key, gets one.
    QVERIFY2(m_server.run(QStringLiteral("SET ROLE tech1; ")
                     + insert.arg(QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b005"), "5",
                         "'DEPOT  SOUTH '", "Get", "D-1"),
                 database),
        qPrintable(m_server.error()));
    QCOMPARE(sql(QStringLiteral("SELECT site_key FROM zam_history.entries WHERE uuid = "
                                "'5e0d1c2b-3a49-4857-a665-748392a1b005'")),
        QStringLiteral("depot south"));
    QStringList expected { northBackup, QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b005"),
        longSite };
    expected.sort();
    QCOMPARE(uuidsOf(technician(database)->latestOfModules()), expected);
    // The walk over the modules is one index probe a module.
    const QString plan = sql(QStringLiteral(
        "SET enable_seqscan = off; EXPLAIN SELECT label_key, site_key FROM zam_history.entries "
        "WHERE label_key <> '' AND (label_key, site_key) > ('d-1', '') ORDER BY label_key, "
        "site_key LIMIT 1"));
    QVERIFY2(plan.contains(QLatin1String("entries_module")), qPrintable(plan));

    // The key's rule as an earlier version had it (the label as it is) keys an entry so; the
    // script, run again, puts it right.
    QVERIFY2(m_server.run(QStringLiteral("CREATE OR REPLACE FUNCTION zam_history.label_key(label "
                                         "text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
                                         "RETURN label; ")
                     + insert.arg(QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b006"), "6",
                         "'Depot  South'", "Get", "d-1"),
                 database),
        qPrintable(m_server.error()));
    QCOMPARE(sql(QStringLiteral("SELECT site_key FROM zam_history.entries WHERE uuid = "
                                "'5e0d1c2b-3a49-4857-a665-748392a1b006'")),
        QStringLiteral("Depot  South"));
    QVERIFY2(m_server.runFile(schema, database), qPrintable(m_server.error()));
    QCOMPARE(sql(QStringLiteral("SELECT string_agg(site_key, ',' ORDER BY seq) FROM "
                                "zam_history.entries WHERE length(site) <= 200")),
        QStringLiteral("depot north,depot north,depot south,depot south,depot south"));
    expected = QStringList { northBackup, QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b006"),
        longSite };
    expected.sort();
    QCOMPARE(uuidsOf(technician(database)->latestOfModules()), expected);
    m_server.run(QStringLiteral("DROP DATABASE ") + database, QStringLiteral("postgres"));
}

QTEST_GUILESS_MAIN(TestTeamModules)
#include "tst_teammodules.moc"
