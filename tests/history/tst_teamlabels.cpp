// Module labels on the team's server: a trail made by the schema before labels brought up to
// date by running history.sql again, labels uploaded and compared as the program compares them,
// the server's own key for a label the program's to the last character, and each module's latest
// settings and drift asked of the server by zamctl.
#include "cli/zamctlprocess.h"
#include "history/mergedstore.h"
#include "history/modulelabel.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "historytest.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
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
    void serverKeyIsTheProgramsKey();
    void labelKeyMustFollowItsLabel_data();
    void labelKeyMustFollowItsLabel();
    void zamctlDriftAsksTheServer();
    void oneAnswerOnEveryLaptop();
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
    // A read back that found a mismatch still says what the module holds.
    QCOMPARE(latest[1].kind, Kind::Verify);
    QCOMPARE(int(latest[1].received->at(0)), 3);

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

    // The indexes are what the walk over the modules (label and site) uses, and the listing of
    // one label's entries, newest received first.
    QString plan = m_server.sql(QStringLiteral(
        "SET enable_seqscan = off; EXPLAIN SELECT label_key, site_key FROM zam_history.entries "
        "WHERE label_key <> '' AND (label_key, site_key) > ('a', '') ORDER BY label_key, "
        "site_key LIMIT 1"));
    QVERIFY2(plan.contains(QStringLiteral("entries_module")), qPrintable(plan));
    plan = m_server.sql(QStringLiteral(
        "SET enable_seqscan = off; EXPLAIN SELECT seq FROM zam_history.entries WHERE label_key = "
        "'gate 7' ORDER BY seq DESC LIMIT 1000"));
    QVERIFY2(plan.contains(QStringLiteral("entries_label")), qPrintable(plan));
}

// The server's label_key() is what zam-labelkey-sql prints from the program's rule, and gives the
// program's key for every character there is (in runs, with and without the blanks and marks
// around them that trimming and NFC change), for labels as technicians write them, and for
// random text.
void TestTeamLabels::serverKeyIsTheProgramsKey()
{
    QProcess tool;
    tool.start(QStringLiteral(ZAM_LABELKEY_SQL_PATH), {});
    QVERIFY(tool.waitForFinished(60000));
    const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
    QFile schema(QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(schema.readAll());
    const qsizetype begin = text.indexOf(QLatin1String("-- BEGIN label_key"));
    const qsizetype end = text.indexOf(QLatin1String("-- END label_key\n"));
    QVERIFY(begin >= 0 && end > begin);
    QVERIFY2(text.mid(begin, end + 17 - begin) == printed,
        "packaging/server/history.sql: the label_key function is not what zam-labelkey-sql "
        "prints now; paste its output over it");

    QStringList labels { QStringLiteral("Gate 7"), QStringLiteral(" GATE 7\t"),
        QStringLiteral("Straße 1"), QStringLiteral("STRASSE 1"), QStringLiteral("Nordtür"),
        QStringLiteral("Nordtu\u0308r"), QStringLiteral("ΟΔΟΣ Σίσυφος"), QStringLiteral("İstanbul"),
        QStringLiteral("ﬁsh ﬃ"), QStringLiteral("\u00a0\u2000Depot\u3000"),
        QStringLiteral("\u212b-Tür"), QStringLiteral("𐐀𐐨 Deseret"), QStringLiteral("Ǆungla"),
        QStringLiteral("ΐΰ"), QStringLiteral("\u1e9e"), QStringLiteral("North \t\u00a0 door") };
    // Every character there is, a run of 256 at a time: apart, and one after another.
    for (char32_t first = 1; first < 0x110000; first += 256) {
        QString apart, together;
        for (char32_t c = first; c < first + 256 && c < 0x110000; ++c) {
            if (c >= 0xd800 && c <= 0xdfff)
                continue;
            const QString one = QString::fromUcs4(&c, 1);
            apart += one + QLatin1Char('|');
            together += one;
        }
        labels << apart << together;
    }
    // Random text of letters, marks and blanks of many scripts.
    QRandomGenerator random(29);
    const char32_t pool[] = { 'a', 'Z', 0xdf, 0xc5, 0x130, 0x131, 0x3a3, 0x3c2, 0x390, 0x301, 0x308,
        0x327, 0x1e9e, 0xfb01, 0x2126, 0x212a, 0x10400, 0x1f600, ' ', 0xa0, 0x2000, 0x3000, 0x1c4,
        0x1c5, 0x587, 0x13a0, 0xab70, 0x1f88, 0x345, 0x3b9, 0x40, 0x2d };
    for (int n = 0; n < 500; ++n) {
        QString label;
        for (int i = random.bounded(1, 12); i > 0; --i)
            label += QString::fromUcs4(&pool[random.bounded(int(std::size(pool)))], 1);
        labels << label;
    }
    // Asked in one statement: a text array with each label's key beside it.
    QString array;
    for (const QString &label : labels) {
        QString quoted = label;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        array += (array.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1Char('"') + quoted
            + QLatin1Char('"');
    }
    QTemporaryDir dir;
    QFile query(dir.filePath(QStringLiteral("keys.sql")));
    QVERIFY(query.open(QIODevice::WriteOnly));
    query.write("SET client_encoding = 'UTF8'; SELECT encode(convert_to(zam_history.label_key(l), "
                "'UTF8'), 'hex') FROM unnest($labels${"
        + array.toUtf8() + "}$labels$::text[]) WITH ORDINALITY AS t (l, n) ORDER BY n;\n");
    query.close();
    // Read back as hexadecimal, a key a line whatever characters it holds.
    const QStringList keys = m_server.sqlFile(query.fileName()).split(QLatin1Char('\n'));
    QCOMPARE(keys.size(), labels.size());
    // Where Qt's NFC is known to part from Unicode's (modulelabel.h): two vowel signs in a row
    // that compose, in a few scripts beyond the BMP, as the runs of every character hold them.
    const QSet<uint> composedBeyondBmp { 0x1109a, 0x1109c, 0x110ab, 0x1112e, 0x1112f, 0x1134b,
        0x1134c, 0x114bb, 0x114bc, 0x114be, 0x115ba, 0x115bb, 0x11938 };
    const auto knownApart = [&](const QString &label) {
        int composed = 0;
        for (uint c : label.toUcs4())
            composed += composedBeyondBmp.contains(c) ? 1 : 0;
        return composed >= 2 && !label.contains(QLatin1Char('|'));
    };
    int differing = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString server = QString::fromUtf8(QByteArray::fromHex(keys[i].toLatin1()));
        if (server != labelKey(labels[i]) && knownApart(labels[i]))
            continue;
        if (server != labelKey(labels[i]) && ++differing <= 5) {
            const QString mine = labelKey(labels[i]);
            qsizetype at = 0;
            while (at < server.size() && at < mine.size() && server[at] == mine[at])
                ++at;
            at = qMax<qsizetype>(0, at - 4);
            qWarning("label %s: the server's key ...%s, the program's ...%s",
                labels[i].left(8).toUtf8().toHex(' ').constData(),
                server.mid(at, 12).toUtf8().toHex(' ').constData(),
                mine.mid(at, 12).toUtf8().toHex(' ').constData());
        }
    }
    QCOMPARE(differing, 0);
}

// A technician's own INSERT with a key that does not follow from the label (another module's) is
// refused, as is one in any case but the key's; the key of the label as given is taken.
void TestTeamLabels::labelKeyMustFollowItsLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");
    QTest::newRow("another module's key") << "Lobby"
                                          << "m-1" << false;
    QTest::newRow("no label, a key") << ""
                                     << "m-1" << false;
    QTest::newRow("a label, no key") << "M-1"
                                     << "" << false;
    QTest::newRow("the label itself as key") << "Lobby"
                                             << "Lobby" << false;
    QTest::newRow("the key, blanks around it") << "Lobby"
                                               << " lobby " << false;
    QTest::newRow("its key") << "Lobby"
                             << "lobby" << true;
    QTest::newRow("its key, blanks around the label") << " Lobby\t"
                                                      << "lobby" << true;
    QTest::newRow("its key, folded") << "Straße 1"
                                     << "strasse 1" << true;
    QTest::newRow("no label, no key") << ""
                                      << "" << true;
}

void TestTeamLabels::labelKeyMustFollowItsLabel()
{
    QFETCH(QString, label);
    QFETCH(QString, key);
    QFETCH(bool, taken);
    QVERIFY(m_server.run(QStringLiteral("TRUNCATE zam_history.entries")));
    technician()->upload({ labelled(Kind::Get, QStringLiteral("M-1"), 1) });
    const bool inserted = m_server.run(QStringLiteral(
        "SET ROLE tech1; INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, "
        "host, port, kind, status, label, label_key) VALUES (gen_random_uuid(), now(), 'zamctl', "
        "'u', 'h', 'p', 'Get', 0, $l$%1$l$, $k$%2$k$)")
                                           .arg(label, key));
    QVERIFY2(inserted == taken, qPrintable(m_server.error()));
    if (!taken)
        QVERIFY2(m_server.error().contains(QLatin1String("entries_label_key_of_label")),
            qPrintable(m_server.error()));
    // M-1 is one module still, by whatever name it is asked for.
    Filter m1;
    m1.label = QStringLiteral("m-1");
    QCOMPARE(technician()->list(m1).size(), std::size_t(1));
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

// Laptop A, offline, sends the standard to M-1; a second later laptop B sends another file,
// online. Once A has synced, every laptop (and a fresh one) says M-1 holds B's file: the entry
// recorded last wins, not the one received last. Laptop D, its clock two days ahead, records a
// Get of M-1 after: it never wins. The listing keeps the order the server received the entries.
void TestTeamLabels::oneAnswerOnEveryLaptop()
{
    QVERIFY(m_server.run(QStringLiteral("TRUNCATE zam_history.entries")));
    const QDateTime sent = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto laptop
        = [&](const QString &name, Kind kind, std::uint8_t baud, const QDateTime &time) {
              Entry e = labelled(kind, QStringLiteral("M-1"), 0, baud);
              e.time = time;
              e.host = name;
              const QString path = m_dir.filePath(name + QStringLiteral(".sqlite"));
              SqliteStore::open(path)->record(e);
              return std::make_pair(path, e.uuid);
          };
    const auto [a, aUuid] = laptop(QStringLiteral("laptop-a"), Kind::Send, 5, sent);
    const auto [b, bUuid] = laptop(QStringLiteral("laptop-b"), Kind::Send, 7, sent.addSecs(1));
    const auto [d, dUuid] = laptop(
        QStringLiteral("laptop-d"), Kind::Get, 6, QDateTime::currentDateTimeUtc().addDays(2));
    const QString c = m_dir.filePath(QStringLiteral("laptop-c.sqlite"));

    const auto zamctl = [&](const QString &history, const QStringList &arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), history);
        env.insert(QStringLiteral("ZAMCFG_HISTORY_SERVER"),
            m_server.uri(QString::fromLatin1(historytest::kTechnician)));
        env.insert(
            QStringLiteral("PGPASSWORD"), QString::fromLatin1(historytest::kTechnicianPassword));
        return runZamctl(arguments, env, 60000);
    };
    // B is online: its Send goes up at once. A comes back and syncs; then D.
    for (const QString &history : { b, a, d })
        QCOMPARE(zamctl(history, { "history", "sync" }).status, 0);
    QCOMPARE(count(), 3);

    const QString standard = QStringLiteral(ZAM_SOURCE_DIR "/tests/data/modules/standard.zam");
    for (const QString &history : { a, b, c, d }) {
        const ZamctlRun run = zamctl(history, { "modules", "--json" });
        QCOMPARE(run.status, 0);
        const QStringList rows = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 1);
        const QJsonObject m1 = QJsonDocument::fromJson(rows[0].toUtf8()).object();
        QVERIFY2(m1.value("uuid").toString() == bUuid, qPrintable(history + ": " + rows[0]));
        QCOMPARE(m1.value("host").toString(), QStringLiteral("laptop-b"));
        const ZamctlRun drift = zamctl(history, { "drift", standard });
        QCOMPARE(drift.status, 1);
        QVERIFY2(drift.out.contains("\tBaud Rate (mem 000)\t000\t9600\t38400"), drift.out);
    }

    // Newest received first: D's, A's, then B's, whatever their recorded times say.
    const ZamctlRun run = zamctl(c, { "history", "--json" });
    QCOMPARE(run.status, 0);
    QStringList order;
    for (const QString &line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts))
        order << QJsonDocument::fromJson(line.toUtf8()).object().value("uuid").toString();
    QCOMPARE(order, (QStringList { dUuid, aUuid, bUuid }));

    // B gives the module a new sticker: both entries go up at the end, and every laptop lists
    // the module under its new label only, with the settings it had.
    QCOMPARE(zamctl(b, { "module", "relabel", "m-1", "M-2" }).status, 0);
    QCOMPARE(count(QStringLiteral("kind IN ('Relabel', 'Retire')")), 2);
    for (const QString &history : { a, c }) {
        const ZamctlRun run = zamctl(history, { "modules" });
        QCOMPARE(run.status, 0);
        const QStringList rows = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 1);
        QVERIFY2(rows[0].startsWith(QStringLiteral("M-2\t1\tRelabel #-")), qPrintable(rows[0]));
        const ZamctlRun drift = zamctl(history, { "drift", standard });
        QVERIFY2(drift.out.contains("\tBaud Rate (mem 000)\t000\t9600\t38400"), drift.out);
    }
    // Retired on another laptop: gone from the team's list.
    QCOMPARE(zamctl(c, { "module", "retire", "M-2" }).status, 0);
    const ZamctlRun run2 = zamctl(a, { "modules" });
    QCOMPARE(run2.status, 0);
    QVERIFY2(run2.out.isEmpty(), run2.out);
}

QTEST_MAIN(TestTeamLabels)
#include "tst_teamlabels.moc"
