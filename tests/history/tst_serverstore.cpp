// The team's history server: the schema and its roles, and the server store through libpq,
// against a real PostgreSQL server of the test's own.

#include "ackproxy.h"
#include "certificates.h"
#include "fakeserver.h"
#include "history/entrylimits.h"
#include "history/serverstore.h"
#include "historytest.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>

#include <thread>

using namespace zam::history;
using historytest::entry;

class TestServerStore : public QObject
{
    Q_OBJECT

private:
    PgServer m_server;

    std::unique_ptr<ServerStore> connectTechnician()
    {
        return ServerStore::connect(m_server.uri(QString::fromLatin1(historytest::kTechnician)),
            QString::fromLatin1(historytest::kTechnicianPassword));
    }
    int serverCount()
    {
        return m_server.sql(QStringLiteral("SELECT count(*) FROM zam_history.entries")).toInt();
    }

    // Runs SQL as the technician over TCP (in the team's database, or the one address names);
    // the server's error, or empty on success.
    QString asTechnician(const QString &statement, QString address = {})
    {
        if (address.isEmpty())
            address = m_server.uri(QString::fromLatin1(historytest::kTechnician));
        const QByteArray uri = address.toUtf8();
        const char *keys[] = { "dbname", "password", nullptr };
        const char *values[] = { uri.constData(), historytest::kTechnicianPassword, nullptr };
        PGconn *connection = PQconnectdbParams(keys, values, 1);
        QString error;
        if (PQstatus(connection) != CONNECTION_OK) {
            error = QStringLiteral("connect: ") + QString::fromUtf8(PQerrorMessage(connection));
        } else {
            PGresult *result = PQexec(connection, statement.toUtf8().constData());
            const ExecStatusType status = PQresultStatus(result);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
                error = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE))
                    + QLatin1Char(' ') + QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
            PQclear(result);
        }
        PQfinish(connection);
        return error;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(historytest::startTeamServer(m_server, error), qPrintable(error));
    }
    void init() { QVERIFY(m_server.run(QStringLiteral("TRUNCATE zam_history.entries"))); }

    void schemaLoadsTwice()
    {
        // An administrator who runs the script again must not lose or break anything.
        QVERIFY(m_server.run(QStringLiteral(
            "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, host, port, "
            "kind, status) VALUES (gen_random_uuid(), now(), 'zamctl', 'u', 'h', 'p', 'Get', 0)")));
        QVERIFY(m_server.runFile(QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql")));
        QCOMPARE(serverCount(), 1);
    }

    void technicianCannotRewrite_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("update") << "UPDATE zam_history.entries SET site = 'elsewhere'";
        QTest::newRow("delete") << "DELETE FROM zam_history.entries";
        QTest::newRow("truncate") << "TRUNCATE zam_history.entries";
        QTest::newRow("upsert")
            << "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, host, "
               "port, kind, status) SELECT uuid, now(), program, user_name, host, port, kind, "
               "status FROM zam_history.entries ON CONFLICT (uuid) DO UPDATE SET site = 'x'";
        QTest::newRow("forged uploader")
            << "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, host, "
               "port, kind, status, uploaded_by) VALUES (gen_random_uuid(), now(), 'zamctl', 'u', "
               "'h', 'p', 'Get', 0, 'someone_else')";
        QTest::newRow("drop") << "DROP TABLE zam_history.entries";
    }
    void technicianCannotRewrite()
    {
        QFETCH(QString, statement);
        auto store = connectTechnician();
        store->upload({ entry(
            Kind::Send, QStringLiteral("/dev/ttyUSB0"), 1, QStringLiteral("Depot North")) });
        const QString before = m_server.sql(
            QStringLiteral("SELECT uuid, site, uploaded_by FROM zam_history.entries"));

        const QString error = asTechnician(statement);
        QVERIFY2(error.startsWith(QLatin1String("42501")) || error.startsWith(QLatin1String("42")),
            qPrintable(error)); // insufficient privilege, or not the owner
        QVERIFY2(error.contains(QLatin1String("permission denied"))
                || error.contains(QLatin1String("must be owner")),
            qPrintable(error));
        QCOMPARE(
            m_server.sql(QStringLiteral("SELECT uuid, site, uploaded_by FROM zam_history.entries")),
            before);
        QVERIFY(before.endsWith(QLatin1String("|tech1")));
    }

    // Every text column has its limit, the program's own (entrylimits.h), and the mismatch list
    // holds addresses only: a technician's own INSERT one character past a limit is refused, one
    // at it is taken.
    void textsHaveTheirLimits_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("limit");
        QTest::newRow("program") << "program" << kProgramMaxLength;
        QTest::newRow("user_name") << "user_name" << kUserMaxLength;
        QTest::newRow("host") << "host" << kHostMaxLength;
        QTest::newRow("port") << "port" << kPortMaxLength;
        QTest::newRow("site") << "site" << kSiteMaxLength;
        QTest::newRow("label") << "label" << kLabelMaxLength;
    }
    void textsHaveTheirLimits()
    {
        QFETCH(QString, column);
        QFETCH(int, limit);
        // Characters, not bytes: "ü" is two of them in UTF-8.
        const auto insert = [&](int length) {
            const QString text(length, QChar(0xfc));
            QString columns = QStringLiteral("program, user_name, host, port, site, label");
            QString values = QStringLiteral("'zamctl', 'u', 'h', 'p', '', ''");
            const QStringList names = columns.split(QStringLiteral(", "));
            QStringList given = values.split(QStringLiteral(", "));
            given[names.indexOf(column)] = QLatin1Char('\'') + text + QLatin1Char('\'');
            return asTechnician(
                QStringLiteral("INSERT INTO zam_history.entries (uuid, recorded_at, kind, status, "
                               "label_key, %1) VALUES (gen_random_uuid(), now(), 'Get', 0, %2, %3)")
                    .arg(columns,
                        column == QLatin1String("label")
                            ? QStringLiteral("zam_history.label_key('%1')").arg(text)
                            : QStringLiteral("''"),
                        given.join(QStringLiteral(", "))));
        };
        QCOMPARE(insert(limit), QString());
        const QString refused = insert(limit + 1);
        QVERIFY2(refused.startsWith(QStringLiteral("23514 ")), qPrintable(refused));
        QVERIFY2(
            refused.contains(QStringLiteral("entries_%1_length").arg(column)), qPrintable(refused));
        QCOMPARE(serverCount(), 1);
    }

    void mismatchesAreAddresses_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("taken");
        QString all = QStringLiteral("0");
        for (int a = 1; a < zam::kAddressCount; ++a)
            all += QLatin1Char(',') + QString::number(a);
        QTest::newRow("none") << "{}" << true;
        QTest::newRow("every address") << "{" + all + "}" << true;
        QTest::newRow("one more than there are") << "{" + all + ",5}" << false;
        QTest::newRow("address 100") << "{3,100}" << false;
        QTest::newRow("below 0") << "{-1}" << false;
    }
    void mismatchesAreAddresses()
    {
        QFETCH(QString, list);
        QFETCH(bool, taken);
        const QString error = asTechnician(
            QStringLiteral("INSERT INTO zam_history.entries (uuid, recorded_at, program, "
                           "user_name, host, port, kind, status, mismatches) VALUES "
                           "(gen_random_uuid(), now(), 'zamctl', 'u', 'h', 'p', 'Verify', 0, '%1')")
                .arg(list));
        QVERIFY2(error.isEmpty() == taken, qPrintable(error));
        if (!taken)
            QVERIFY2(error.contains(QLatin1String("entries_mismatches_size")), qPrintable(error));
    }

    // The addresses a Send wrote, in the laptop's own form: NULL for every address, empty for
    // none, else addresses 0 to 99 with commas between, no more of them than a module has.
    void writtenAreAddresses_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        QString all = QStringLiteral("0");
        for (int a = 1; a < zam::kAddressCount; ++a)
            all += QLatin1Char(',') + QString::number(a);
        QTest::newRow("every address") << "NULL" << true;
        QTest::newRow("none") << "''" << true;
        QTest::newRow("two") << "'0,24'" << true;
        QTest::newRow("each address once") << "'" + all + "'" << true;
        QTest::newRow("one more than there are") << "'" + all + ",5'" << false;
        QTest::newRow("address 100") << "'3,100'" << false;
        QTest::newRow("below 0") << "'-1'" << false;
        QTest::newRow("empty between commas") << "'1,,2'" << false;
        QTest::newRow("trailing comma") << "'1,'" << false;
        QTest::newRow("blank") << "'1, 2'" << false;
        QTest::newRow("not a number") << "'x'" << false;
        QTest::newRow("line break after") << "E'7\\n'" << false;
    }
    void writtenAreAddresses()
    {
        QFETCH(QString, value);
        QFETCH(bool, taken);
        const QString error = asTechnician(
            QStringLiteral("INSERT INTO zam_history.entries (uuid, recorded_at, program, "
                           "user_name, host, port, kind, status, written) VALUES "
                           "(gen_random_uuid(), now(), 'zamctl', 'u', 'h', 'p', 'Send', 0, %1)")
                .arg(value));
        QVERIFY2(error.isEmpty() == taken, qPrintable(error));
        if (!taken)
            QVERIFY2(error.contains(QLatin1String("entries_written_size")), qPrintable(error));
        QCOMPARE(serverCount(), taken ? 1 : 0);
    }

    // The program's own entries are cut to the limits before they go: an entry recorded with a
    // site of 48 MB (an earlier version took any --site) goes up, cut, instead of being refused at
    // every upload; the laptop keeps it whole. A label's key is the server's, from the label.
    void uploadCutsTextsToTheLimits()
    {
        Entry e = entry(Kind::Verify, QStringLiteral("COM1"), 1);
        e.site = QString(48 * 1024 * 1024, QLatin1Char('S'));
        e.user = QString(1000, QChar(0xe9));
        // A character beyond the BMP just at the limit: kept whole, never half of it.
        e.host = QString(kHostMaxLength - 1, QLatin1Char('h')) + QStringLiteral("\U0001F600tail");
        e.port = QStringLiteral("/dev/serial/by-id/") + QString(400, QLatin1Char('p'));
        e.program = QString(40, QLatin1Char('z'));
        e.label = QStringLiteral("  ") + QString(kLabelMaxLength + 20, QLatin1Char('L'));
        for (int a = -2; a < 130; ++a)
            e.mismatches.push_back(a % 101);
        Entry send = entry(Kind::Send, QStringLiteral("COM1"), 2);
        send.written = std::vector<int> { -1, 5, 100, 99, 1000 };
        for (int i = 0; i < 150; ++i)
            send.written->push_back(i % 100);
        connectTechnician()->upload({ e, send });
        const QString lengths = m_server.sql(
            QStringLiteral("SELECT length(site), length(user_name), length(host), right(host, 1), "
                           "length(port), length(program), length(label), label_key = "
                           "lower(label), cardinality(mismatches) FROM zam_history.entries "
                           "WHERE kind = 'Verify'"));
        QCOMPARE(lengths,
            QStringLiteral("%1|%2|%3|\U0001F600|%4|%5|%6|t|%7")
                .arg(kSiteMaxLength)
                .arg(kUserMaxLength)
                .arg(kHostMaxLength)
                .arg(kPortMaxLength)
                .arg(kProgramMaxLength)
                .arg(kLabelMaxLength)
                .arg(kMismatchesMax));
        // Read back within the limits too, by whichever way it is asked for.
        const Entry back = *connectTechnician()->entryByUuid(e.uuid);
        QCOMPARE(back.site.size(), kSiteMaxLength);
        QCOMPARE(back.label, QString(kLabelMaxLength, QLatin1Char('L')));
        // The written addresses: the real ones, no more than a module has.
        std::vector<int> fitted { 5, 99 };
        for (int i = 0; i < 98; ++i)
            fitted.push_back(i);
        QCOMPARE(connectTechnician()->entryByUuid(send.uuid)->written, fitted);
    }

    // A trail made by an earlier version on a database brought over from PostgreSQL 14 (everyone
    // may create in public, pg_trgm in public, a key set by the client, a site of any length):
    // this version's history.sql closes it as a new one, puts the key right, keeps every entry
    // and holds new ones to the limits; an entry already past a limit stays, and is told of.
    void earlierServerIsClosedByTheSchema()
    {
        const QString database = QStringLiteral("brought_over");
        m_server.run(
            QStringLiteral("DROP DATABASE IF EXISTS ") + database, QStringLiteral("postgres"));
        QVERIFY(m_server.run(
            QStringLiteral("CREATE DATABASE ") + database, QStringLiteral("postgres")));
        QVERIFY(m_server.run(QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC"), database));
        QVERIFY2(m_server.runFile(
                     QStringLiteral(ZAM_SOURCE_DIR "/tests/data/history/server-before-limits.sql"),
                     database),
            qPrintable(m_server.error()));
        QCOMPARE(m_server.sql(QStringLiteral("SELECT extnamespace::regnamespace FROM pg_extension "
                                             "WHERE extname = 'pg_trgm'"),
                     database),
            QStringLiteral("public"));
        const QString insert = QStringLiteral(
            "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, host, port, "
            "site, kind, status, label, label_key) VALUES ");
        QVERIFY(m_server.run(insert
                + QStringLiteral("(gen_random_uuid(), now(), 'zamctl', 'u', 'h', 'p', 'Depot', "
                                 "'Get', 0, 'M-1', 'm-1'), (gen_random_uuid(), now(), 'zamctl', "
                                 "'u', 'h', 'p', 'Depot', 'Get', 0, 'Lobby', 'm-1'), "
                                 "(gen_random_uuid(), now(), 'zamctl', 'u', 'h', 'p', "
                                 "repeat('S', 5000), 'Get', 0, '', '')"),
            database));
        const QString before = m_server.sql(
            QStringLiteral("SELECT string_agg(uuid::text || seq, ',' ORDER BY seq) FROM "
                           "zam_history.entries"),
            database);

        QVERIFY2(m_server.runFile(
                     QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql"), database),
            qPrintable(m_server.error()));
        QVERIFY2(m_server.runFile(
                     QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql"), database),
            qPrintable(m_server.error())); // and again: nothing changes

        const auto sql
            = [&](const QString &statement) { return m_server.sql(statement, database); };
        QCOMPARE(sql(QStringLiteral("SELECT string_agg(uuid::text || seq, ',' ORDER BY seq) FROM "
                                    "zam_history.entries")),
            before);
        QCOMPARE(sql(QStringLiteral("SELECT string_agg(label || '=' || label_key, ',' ORDER BY "
                                    "seq) FROM zam_history.entries")),
            QStringLiteral("M-1=m-1,Lobby=lobby,="));
        QCOMPARE(sql(QStringLiteral("SELECT has_schema_privilege('tech1', 'public', 'CREATE'), "
                                    "has_schema_privilege('tech1', 'zam_trgm', 'CREATE'), "
                                    "has_schema_privilege('tech1', 'zam_trgm', 'USAGE')")),
            QStringLiteral("f|f|f"));
        QCOMPARE(sql(QStringLiteral("SELECT extnamespace::regnamespace FROM pg_extension WHERE "
                                    "extname = 'pg_trgm'")),
            QStringLiteral("zam_trgm"));
        // An earlier trail takes the kinds a relabel and a retire are recorded as.
        QCOMPARE(sql(QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE "
                                    "conname = 'entries_kind_check'")),
            QStringLiteral("CHECK ((kind = ANY (ARRAY['Get'::text, 'Send'::text, 'Backup'::text, "
                           "'Verify'::text, 'Restore'::text, 'Relabel'::text, 'Retire'::text])))"));
        // Every limit holds new entries; the one already past its limit keeps it unvalidated.
        QCOMPARE(sql(QStringLiteral(
                     "SELECT string_agg(conname || ':' || convalidated, ',' ORDER BY conname) FROM "
                     "pg_constraint WHERE conrelid = 'zam_history.entries'::regclass AND (conname "
                     "LIKE 'entries_%_length' OR conname IN ('entries_label_key_of_label', "
                     "'entries_mismatches_size', 'entries_written_size'))")),
            QStringLiteral("entries_host_length:true,entries_label_key_length:true,"
                           "entries_label_key_of_label:true,entries_label_length:true,"
                           "entries_mismatches_size:true,entries_other_label_length:true,"
                           "entries_port_length:true,"
                           "entries_program_length:true,entries_site_length:false,"
                           "entries_user_name_length:true,entries_written_size:true"));
        QVERIFY(!m_server.run(insert
                + QStringLiteral("(gen_random_uuid(), now(), 'zamctl', 'u', 'h', 'p', "
                                 "repeat('S', 201), 'Get', 0, '', '')"),
            database));
        // The free-text filter still finds its way through the trigram index, moved with it.
        const QString plan = sql(QStringLiteral(
            "SET enable_seqscan = off; EXPLAIN SELECT 1 FROM zam_history.entries WHERE (port || ' "
            "' "
            "|| user_name || ' ' || host || ' ' || site || ' ' || label || ' ' || program) ILIKE "
            "'%depot%'"));
        QVERIFY2(plan.contains(QLatin1String("entries_search")), qPrintable(plan));
        // A technician there creates nothing in public.
        QString address = m_server.uri(QString::fromLatin1(historytest::kTechnician));
        address.replace(QStringLiteral("/zamcfg?"), QStringLiteral("/%1?").arg(database));
        const QString refused = asTechnician(
            QStringLiteral("CREATE FUNCTION public.lower(text) RETURNS text LANGUAGE sql AS "
                           "'SELECT $1'"),
            address);
        QVERIFY2(refused.startsWith(QLatin1String("42501")), qPrintable(refused));
        m_server.run(QStringLiteral("DROP DATABASE ") + database, QStringLiteral("postgres"));
    }

    // A trail made by the version before the written addresses: a laptop of this version is told
    // to have the schema brought up to date and uploads nothing; once history.sql has run, every
    // entry is still there, each of them a Send of every address, and the technician uploads the
    // addresses a Send wrote.
    void earlierServerTakesTheWrittenAddresses()
    {
        const QString database = QStringLiteral("before_written");
        m_server.run(
            QStringLiteral("DROP DATABASE IF EXISTS ") + database, QStringLiteral("postgres"));
        QVERIFY(m_server.run(
            QStringLiteral("CREATE DATABASE ") + database, QStringLiteral("postgres")));
        // A trail from before the column: today's script, with what it added taken off again
        // (its check and its grant go with it).
        const QString schema = QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql");
        QVERIFY2(m_server.runFile(schema, database), qPrintable(m_server.error()));
        QVERIFY2(m_server.run(
                     QStringLiteral("ALTER TABLE zam_history.entries DROP COLUMN written"), database),
            qPrintable(m_server.error()));
        const auto sql
            = [&](const QString &statement) { return m_server.sql(statement, database); };
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE "
                                    "table_schema = 'zam_history' AND column_name = 'written'")),
            QStringLiteral("0"));
        QString address = m_server.uri(QString::fromLatin1(historytest::kTechnician));
        address.replace(QStringLiteral("/zamcfg?"), QStringLiteral("/%1?").arg(database));
        const auto technician = [&] {
            return ServerStore::connect(
                address, QString::fromLatin1(historytest::kTechnicianPassword));
        };
        QCOMPARE(asTechnician(QStringLiteral(
                                  "INSERT INTO zam_history.entries (uuid, recorded_at, program, "
                                  "user_name, host, port, kind, status, image) VALUES "
                                  "('5e0d1c2b-3a49-4857-a665-748392a1b0c9', now(), 'zamctl', 'u', "
                                  "'h', 'p', 'Send', 0, decode(repeat('07', 100), 'hex'))"),
                     address),
            QString());
        Entry send = entry(Kind::Send, QStringLiteral("COM2"), 3);
        send.written = std::vector<int> { 0, 24 };
        try {
            technician()->upload({ send });
            QFAIL("an entry went up to a trail that cannot keep what it wrote");
        } catch (const ServerError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("history.sql")), e.what());
        }
        QCOMPARE(
            sql(QStringLiteral("SELECT count(*) FROM zam_history.entries")), QStringLiteral("1"));

        QVERIFY2(m_server.runFile(schema, database), qPrintable(m_server.error()));
        QVERIFY2(m_server.runFile(schema, database), qPrintable(m_server.error()));
        // The entry from before wrote every address.
        const std::optional<Entry> earlier
            = technician()->entryByUuid(QStringLiteral("5e0d1c2b-3a49-4857-a665-748392a1b0c9"));
        QVERIFY(earlier);
        QCOMPARE(earlier->written, std::nullopt);
        QCOMPARE(sql(QStringLiteral("SELECT convalidated FROM pg_constraint WHERE conname = "
                                    "'entries_written_size'")),
            QStringLiteral("t"));
        technician()->upload({ send });
        QCOMPARE(sql(QStringLiteral("SELECT written FROM zam_history.entries WHERE uuid = '%1'")
                         .arg(send.uuid)),
            QStringLiteral("0,24"));
        QCOMPARE(technician()->entryByUuid(send.uuid)->written, send.written);
        m_server.run(QStringLiteral("DROP DATABASE ") + database, QStringLiteral("postgres"));
    }

    void technicianReadsAndAdds()
    {
        QCOMPARE(asTechnician(QStringLiteral(
                     "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, "
                     "host, port, kind, status) VALUES (gen_random_uuid(), now(), 'zamctl', 'u', "
                     "'h', 'p', 'Get', 0)")),
            QString());
        QCOMPARE(asTechnician(QStringLiteral("SELECT * FROM zam_history.entries")), QString());
        QCOMPARE(serverCount(), 1);
    }

    void uploadKeepsEveryField()
    {
        Entry get = entry(
            Kind::Get, QStringLiteral("/dev/ttyUSB0"), 1, QStringLiteral("Depot North, door 3"));
        get.uuid = QStringLiteral("0b0f2d4e-1f7a-4c1e-9a55-1b2c3d4e5f60");
        get.image = *get.received;
        (*get.image)[0] = 9;
        Entry failed = entry(Kind::Send, QStringLiteral("COM3"), 2);
        failed.uuid = QStringLiteral("6f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0");
        failed.status = zam::LinkStatus::NoReply;
        failed.failedAddress = 42;
        failed.series = 0; // never identified
        failed.revision = 0;
        Entry verify = entry(Kind::Verify, QStringLiteral("COM3"), 3);
        verify.uuid = QStringLiteral("a1a2a3a4-b1b2-4c1c-8d1d-e1e2e3e4e5e6");
        verify.mismatches = { 7, 81, 99 };
        Entry restore = entry(Kind::Restore, QStringLiteral("COM3"), 4);
        restore.uuid = QStringLiteral("c0c1c2c3-d0d1-4e0e-8f0f-a0a1a2a3a4a5");
        restore.restoredFrom = 17; // a local number: the uploader names the entry by its uuid
        restore.user = QStringLiteral("Zoë");
        restore.written = std::vector<int> { 0, 24 };

        auto store = connectTechnician();
        store->upload({ get, failed, verify, restore },
            [&](std::int64_t local) { return local == 17 ? get.uuid : QString(); });

        const std::vector<Entry> listed = store->list(Filter {});
        QCOMPARE(listed.size(), std::size_t(4));
        // Newest first, in the order the server received them.
        QCOMPARE(listed[0].uuid, restore.uuid);
        QCOMPARE(listed[3].uuid, get.uuid);
        for (const Entry &sent : { get, failed, verify, restore }) {
            const std::optional<Entry> back = store->entryByUuid(sent.uuid);
            QVERIFY(back);
            QVERIFY(back->id > 0);
            QVERIFY(back->uploaded);
            QCOMPARE(back->time, sent.time);
            QCOMPARE(back->program, sent.program);
            QCOMPARE(back->user, sent.user);
            QCOMPARE(back->host, sent.host);
            QCOMPARE(back->port, sent.port);
            QCOMPARE(back->site, sent.site);
            QCOMPARE(back->series, sent.series);
            QCOMPARE(back->revision, sent.revision);
            QCOMPARE(back->kind, sent.kind);
            QCOMPARE(back->status, sent.status);
            QCOMPARE(back->failedAddress, sent.failedAddress);
            QCOMPARE(back->received, sent.received);
            QCOMPARE(back->image, sent.image);
            QCOMPARE(back->mismatches, sent.mismatches);
            QCOMPARE(back->written, sent.written);
            QCOMPARE(store->entry(back->id)->uuid, sent.uuid);
        }
        // A Restore names the entry it sent back by the server's number for it.
        QCOMPARE(store->entryByUuid(restore.uuid)->restoredFrom, store->entryByUuid(get.uuid)->id);
        QCOMPARE(
            m_server.sql(QStringLiteral("SELECT DISTINCT uploaded_by FROM zam_history.entries")),
            QStringLiteral("tech1"));
    }

    void repeatedUploadAddsNothing()
    {
        std::vector<Entry> batch;
        for (int i = 0; i < 5; ++i) {
            batch.push_back(entry(Kind::Get, QStringLiteral("COM1"), i));
            batch.back().uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        auto store = connectTechnician();
        store->upload(batch);
        const QString first = m_server.sql(
            QStringLiteral("SELECT uuid, seq FROM zam_history.entries ORDER BY seq"));
        batch.push_back(entry(Kind::Send, QStringLiteral("COM1"), 9));
        batch.back().uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        store->upload(batch);
        QCOMPARE(serverCount(), 6);
        QVERIFY(
            m_server.sql(QStringLiteral("SELECT uuid, seq FROM zam_history.entries ORDER BY seq"))
                .startsWith(first));
    }

    void lostAcknowledgementThenRepeat()
    {
        std::vector<Entry> batch;
        for (int i = 0; i < 3; ++i) {
            batch.push_back(entry(Kind::Send, QStringLiteral("COM2"), i));
            batch.back().uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        // The relay reads the traffic, which TLS would hide: a lab's address, on purpose.
        AckCutProxy proxy(m_server.port());
        const QString viaProxy = QStringLiteral(
            "postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=disable&gssencmode=disable")
                                     .arg(proxy.port());
        const QString password = QString::fromLatin1(historytest::kTechnicianPassword);
        auto store = ServerStore::connect(
            viaProxy, password, ServerStore::kDefaultTimeoutSeconds, ServerTrust::Unverified);
        QVERIFY_THROWS_EXCEPTION(ServerError, store->upload(batch));
        QVERIFY(proxy.cut());
        QVERIFY(!store->connected());
        QCOMPARE(serverCount(), 3); // the insert was committed; only its answer was lost

        store = ServerStore::connect(
            viaProxy, password, ServerStore::kDefaultTimeoutSeconds, ServerTrust::Unverified);
        store->upload(batch);
        QCOMPARE(serverCount(), 3);
    }

    // An address that lets any server answer for the team's is refused before a byte goes out,
    // in words that say how to mend it; one that makes the server prove itself connects.
    void addressMustMakeTheServerProveItself_data()
    {
        QTest::addColumn<QString>("options"); // the address's query; %ca: the company's CA file
        QTest::addColumn<QString>("refusal"); // empty: it connects
        const QString fix = QStringLiteral(
            ": add sslmode=verify-full and sslrootcert naming the company's CA file, so that the "
            "password and the entries go to the team's server only");
        QTest::newRow("nothing said (libpq's prefer)")
            << ""
            << "the server address does not check the server's certificate" + fix;
        for (const char *mode : { "disable", "allow", "prefer", "require" })
            QTest::addRow("sslmode=%s", mode)
                << QStringLiteral("sslmode=%1").arg(QLatin1String(mode))
                << QStringLiteral("the server address does not check the server's certificate "
                                  "(sslmode=%1)")
                        .arg(QLatin1String(mode))
                    + fix;
        QTest::newRow("verify-ca with no CA named")
            << "sslmode=verify-ca"
            << "the server address checks the certificate against no CA it names "
               "(sslmode=verify-ca without sslrootcert): name the company's CA file with "
               "sslrootcert, or use sslmode=verify-full";
        QTest::newRow("channel binding turned off")
            << "sslmode=verify-full&sslrootcert=%ca&channel_binding=disable"
            << "the server address lets the password go without channel binding "
               "(channel_binding=disable): leave channel_binding out, or set it to require";
        QTest::newRow("channel binding only if offered")
            << "sslmode=verify-full&sslrootcert=%ca&channel_binding=prefer"
            << "the server address lets the password go without channel binding "
               "(channel_binding=prefer): leave channel_binding out, or set it to require";
        QTest::newRow("verify-full") << "sslmode=verify-full&sslrootcert=%ca"
                                     << "";
        QTest::newRow("verify-ca with the CA named") << "sslmode=verify-ca&sslrootcert=%ca"
                                                     << "";
        QTest::newRow("channel binding asked for")
            << "sslmode=verify-full&sslrootcert=%ca&channel_binding=require"
            << "";
    }
    void addressMustMakeTheServerProveItself()
    {
        QFETCH(QString, options);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        FakeServer fake(dir.path(), FakeServer::Mode::TakeRows);
        QVERIFY(fake.port() != 0);
        options.replace(QLatin1String("%ca"), m_server.caFile());
        const quint16 port = refusal.isEmpty() ? m_server.port() : fake.port();
        const QString uri = QStringLiteral("postgresql://tech1@127.0.0.1:%1/zamcfg").arg(port)
            + (options.isEmpty() ? QString() : QLatin1Char('?') + options);
        const QString password = QString::fromLatin1(historytest::kTechnicianPassword);
        try {
            auto store = ServerStore::connect(uri, password);
            QVERIFY2(refusal.isEmpty(), "connected");
            QVERIFY(store->serverAnswer().endsWith(QLatin1String("signed in as tech1")));
            QCOMPARE(ServerAddress::parse(uri).trustProblem(), QString());
            return;
        } catch (const ServerError &e) {
            QVERIFY2(!refusal.isEmpty(), e.what());
            QCOMPARE(QString::fromUtf8(e.what()),
                QStringLiteral("History server tech1@127.0.0.1:%1/zamcfg: ").arg(port) + refusal);
        }
        QVERIFY(ServerAddress::parse(uri).trustProblem().startsWith(QLatin1String("The server")));
        QTest::qWait(100);
        QCOMPARE(fake.events(), QStringList());
        // A lab's server, named so on purpose, is reached as the address says (here one
        // without TLS, which an address asking for TLS then refuses).
        try {
            ServerStore::connect(uri, password, 5, ServerTrust::Unverified);
        } catch (const ServerError &) {
        }
        QVERIFY(!fake.events().isEmpty());
        QCOMPARE(fake.events().front(), QStringLiteral("connection"));
    }

    // A technician who signs in with a client certificate (cert in pg_hba.conf) has no password
    // exchange that channel binding could bind: with sslcert in the address the connection asks
    // for none, and works; asked for all the same, the server could not give it.
    void certificateSignInGoesWithoutChannelBinding()
    {
        QTemporaryDir dir;
        QCOMPARE(
            certificates::makeServer(dir.path(), QStringLiteral("certtech"),
                QStringLiteral("certtech"), QDir(m_server.folder()).filePath(QStringLiteral("ca"))),
            QString());
        QFile::setPermissions(
            dir.filePath(QStringLiteral("certtech.key")), QFile::ReadOwner | QFile::WriteOwner);
        m_server.run(QStringLiteral("CREATE ROLE certtech LOGIN IN ROLE zam_technician"));
        QVERIFY(m_server.addHbaLine(QStringLiteral("hostssl all certtech 127.0.0.1/32 cert")));
        const QString address
            = QStringLiteral("postgresql://certtech@127.0.0.1:%1/zamcfg?sslmode=verify-full&"
                             "sslrootcert=%2&sslcert=%3&sslkey=%4")
                  .arg(m_server.port())
                  .arg(m_server.caFile(), dir.filePath(QStringLiteral("certtech.crt")),
                      dir.filePath(QStringLiteral("certtech.key")));
        QCOMPARE(ServerAddress::parse(address).trustProblem(), QString());
        auto store = ServerStore::connect(address);
        QVERIFY(store->serverAnswer().endsWith(QLatin1String("signed in as certtech")));
        try {
            ServerStore::connect(address + QStringLiteral("&channel_binding=require"));
            QFAIL("channel binding with a certificate's sign-in");
        } catch (const ServerError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).endsWith(QLatin1String(
                         "channel binding required, but server authenticated client without "
                         "channel binding")),
                e.what());
        }
    }

    // Servers that answer at a verified address without being the team's: none gets the password
    // (typed, and in the password file for that very address) or a statement, whether it offers
    // no TLS, a certificate it made itself, or a certificate from the company's CA that it holds
    // without the account (a stolen key, a colleague's machine).
    void impostorsGetNothing_data()
    {
        QTest::addColumn<QString>("certificate"); // "", "own" or "company"
        QTest::addColumn<QString>("options"); // the address's query; %ca: the company's CA file
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason"); // libpq's, after "History server ...: "
        QTest::addColumn<QStringList>("events"); // what reached the fake
        const QStringList tls { "connection", "tls offered", "tls", "startup user=tech1" };
        const QString verified = QStringLiteral("sslmode=verify-full&sslrootcert=%ca");
        // TLS that checks no certificate, as the set-up once recommended: refused before the
        // connection is made.
        QTest::newRow("CN=attacker, its own certificate, sslmode=require")
            << "own"
            << "sslmode=require" << int(FakeServer::Mode::AskPassword)
            << "the server address does not check the server's certificate (sslmode=require): "
               "add sslmode=verify-full and sslrootcert naming the company's CA file, so that "
               "the password and the entries go to the team's server only"
            << QStringList {};
        QTest::newRow("no TLS, asks for the password")
            << "" << verified << int(FakeServer::Mode::AskPassword)
            << "server does not support SSL, but SSL was required" << QStringList { "connection" };
        QTest::newRow("CN=attacker, its own certificate")
            << "own" << verified << int(FakeServer::Mode::AskPassword)
            << "SSL error: certificate verify failed"
            << QStringList { "connection", "tls offered", "tls refused" };
        QTest::newRow("company's certificate, asks for the password in clear")
            << "company" << verified << int(FakeServer::Mode::AskPassword)
            << "channel binding required but not supported by server's authentication request"
            << tls;
        QTest::newRow("company's certificate, signs anyone in")
            << "company" << verified << int(FakeServer::Mode::TakeRows)
            << "channel binding required, but server authenticated client without channel "
               "binding"
            << tls;
    }
    void impostorsGetNothing()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, options);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        QFETCH(QStringList, events);
        QTemporaryDir dir;
        QString crt, key;
        if (certificate == QLatin1String("own"))
            QCOMPARE(certificates::makeServer(
                         dir.path(), QStringLiteral("attacker"), QStringLiteral("attacker")),
                QString());
        else if (certificate == QLatin1String("company"))
            QCOMPARE(certificates::makeServer(dir.path(), QStringLiteral("attacker"),
                         QStringLiteral("localhost"),
                         QDir(m_server.folder()).filePath(QStringLiteral("ca"))),
                QString());
        if (!certificate.isEmpty()) {
            crt = dir.filePath(QStringLiteral("attacker.crt"));
            key = dir.filePath(QStringLiteral("attacker.key"));
        }
        FakeServer fake(dir.path(), static_cast<FakeServer::Mode>(mode), crt, key);
        QVERIFY(fake.port() != 0);
        // The password is at hand twice over: typed, and in the password file for the address.
        QFile pgpass(dir.filePath(QStringLiteral("pgpass")));
        QVERIFY(pgpass.open(QIODevice::WriteOnly));
        pgpass.write(
            QStringLiteral("127.0.0.1:%1:zamcfg:tech1:Pgpass secret\n").arg(fake.port()).toUtf8());
        pgpass.close();
        pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", QFile::encodeName(pgpass.fileName()));
        const QString uri
            = QStringLiteral("postgresql://tech1@127.0.0.1:%1/zamcfg?").arg(fake.port())
            + QString(options).replace(QLatin1String("%ca"), m_server.caFile());
        for (const QString &typed :
            { QString::fromLatin1(historytest::kTechnicianPassword), QString() }) {
            try {
                auto store = ServerStore::connect(uri, typed);
                store->upload({ entry(Kind::Get, QStringLiteral("COM1"), 1) });
                QFAIL("connected to an impostor");
            } catch (const ServerError &e) {
                QCOMPARE(QString::fromUtf8(e.what()),
                    QStringLiteral("History server tech1@127.0.0.1:%1/zamcfg: ").arg(fake.port())
                        + reason);
            }
        }
        qputenv("PGPASSFILE", "/nonexistent/pgpass");
        QTRY_COMPARE(fake.events(), events + events);
        QTest::qWait(50); // nothing more comes
        QCOMPARE(fake.events(), events + events);
        const QByteArray received = fake.received();
        QVERIFY(!received.contains(historytest::kTechnicianPassword));
        QVERIFY(!received.contains("Pgpass secret"));
        QVERIFY(!received.contains("INSERT"));
    }

    void filters_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QStringList>("sites"); // of the entries expected, newest first
        QTest::newRow("all") << Filter {}
                             << QStringList { "Mill 50%", "Depot North", "depot south", "" };
        QTest::newRow("limit") << Filter { {}, {}, {}, 2, {} }
                               << QStringList { "Mill 50%", "Depot North" };
        QTest::newRow("port") << Filter { "COM1", {}, {}, 100, {} }
                              << QStringList { "Mill 50%", "depot south" };
        QTest::newRow("kind") << Filter { {}, Kind::Send, {}, 100, {} }
                              << QStringList { "Mill 50%", "depot south" };
        QTest::newRow("site text, any case")
            << Filter { {}, {}, "DEPOT", 100, {} } << QStringList { "Depot North", "depot south" };
        QTest::newRow("host text")
            << Filter { {}, {}, "laptop-9", 100, {} } << QStringList { "Mill 50%" };
        QTest::newRow("user text") << Filter { {}, {}, "bert", 100, {} } << QStringList { "Mill 50%" };
        QTest::newRow("port text") << Filter { {}, {}, "USB", 100, {} } << QStringList { "" };
        QTest::newRow("percent is a character")
            << Filter { {}, {}, "50%", 100, {} } << QStringList { "Mill 50%" };
        QTest::newRow("underscore is a character")
            << Filter { {}, {}, "Mill_", 100, {} } << QStringList {};
        QTest::newRow("quote") << Filter { {}, {}, "'; DROP TABLE x; --", 100, {} } << QStringList {};
        QTest::newRow("port and kind") << Filter { "COM3", Kind::Send, {}, 100, {} } << QStringList {};
    }
    void filters()
    {
        QFETCH(Filter, filter);
        QFETCH(QStringList, sites);
        std::vector<Entry> entries { entry(Kind::Get, QStringLiteral("/dev/ttyUSB0"), 1),
            entry(Kind::Send, QStringLiteral("COM1"), 2, QStringLiteral("depot south")),
            entry(Kind::Get, QStringLiteral("COM3"), 3, QStringLiteral("Depot North")),
            entry(Kind::Send, QStringLiteral("COM1"), 4, QStringLiteral("Mill 50%")) };
        entries[3].user = QStringLiteral("bert");
        entries[3].host = QStringLiteral("laptop-9");
        for (Entry &e : entries)
            e.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto store = connectTechnician();
        store->upload(entries);
        QStringList found;
        for (const Entry &e : store->list(filter))
            found << e.site;
        QCOMPARE(found, sites);
    }

    void orderIsTheServersReceipt()
    {
        auto store = connectTechnician();
        Entry ahead = entry(Kind::Send, QStringLiteral("COM1"), 1);
        ahead.time = QDateTime::currentDateTimeUtc().addDays(365);
        Entry behind = entry(Kind::Get, QStringLiteral("COM2"), 2);
        behind.time = QDateTime::currentDateTimeUtc().addDays(-30); // waited for the server
        store->upload({ ahead });
        store->upload({ behind });
        Entry fresh = entry(Kind::Get, QStringLiteral("COM3"), 3);
        fresh.time = QDateTime::currentDateTimeUtc();
        store->upload({ fresh });
        const std::vector<Entry> newest = store->list({ {}, {}, {}, 2, {} });
        QCOMPARE(newest.size(), std::size_t(2));
        QCOMPARE(newest[0].uuid, fresh.uuid);
        QCOMPARE(newest[1].uuid, behind.uuid);
        const std::vector<Entry> all = store->list({});
        QCOMPARE(all.back().uuid, ahead.uuid);
        for (const Entry &e : all) {
            QCOMPARE(e.uploadedBy, QStringLiteral("tech1"));
            QVERIFY(qAbs(e.uploadedAt.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        }
        QCOMPARE(clockOffText(all.back()), QStringLiteral("clock off by 365 days"));
        QCOMPARE(clockOffText(all[1]), QString()); // late, not wrong
        QCOMPARE(clockOffText(all[0]), QString());
    }

    void clockOffMark_data()
    {
        QTest::addColumn<qint64>("ahead"); // ms the recorded time is after the receipt
        QTest::addColumn<QString>("mark");
        QTest::newRow("on time") << qint64(3000) << "";
        QTest::newRow("server's clock a little behind") << qint64(10 * 60000) << "";
        // The server's order calls it off past the tolerance by any part of a second.
        QTest::newRow("half a second past") << qint64(10 * 60000 + 500) << "clock off by 10 min";
        QTest::newRow("waited a month for the server") << qint64(-30 * 86400000LL) << "";
        QTest::newRow("eleven minutes") << qint64(11 * 60000) << "clock off by 11 min";
        QTest::newRow("three hours") << qint64((3 * 3600 + 600) * 1000LL) << "clock off by 3 h";
        QTest::newRow("a year") << qint64((365 * 86400 + 7200) * 1000LL) << "clock off by 365 days";
    }
    void clockOffMark()
    {
        QFETCH(qint64, ahead);
        QFETCH(QString, mark);
        Entry e = entry(Kind::Get, QStringLiteral("COM1"), 1);
        e.uploadedAt = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC);
        e.time = e.uploadedAt.addMSecs(ahead);
        QCOMPARE(clockOffText(e), mark);
        e.uploadedAt = {}; // only this computer's: nothing to compare with
        QCOMPARE(clockOffText(e), QString());
    }

    void recordFillsTheEntry()
    {
        auto store = connectTechnician();
        Entry e = entry(Kind::Get, QStringLiteral("COM4"), 1);
        e.time = {};
        e.user.clear();
        e.host.clear();
        const auto before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const std::int64_t id = store->record(e);
        const std::optional<Entry> back = store->entry(id);
        QVERIFY(back);
        QVERIFY(!QUuid::fromString(back->uuid).isNull());
        QVERIFY(back->time >= before && back->time <= QDateTime::currentDateTimeUtc());
        QVERIFY(!back->host.isEmpty());
        QVERIFY(!store->entry(id + 1000));
    }

    void passwordSources()
    {
        const QString uri = m_server.uri(QStringLiteral("tech1"));
        // None at hand: worth asking the user.
        try {
            ServerStore::connect(uri);
            QFAIL("connected without a password");
        } catch (const ServerError &e) {
            QVERIFY(e.needsPassword());
        }
        // PGPASSWORD.
        qputenv("PGPASSWORD", historytest::kTechnicianPassword);
        QVERIFY(ServerStore::connect(uri)->connected());
        qunsetenv("PGPASSWORD");
        // ~/.pgpass, or the file PGPASSFILE names.
        QTemporaryDir dir;
        QFile pgpass(dir.filePath(QStringLiteral("pgpass")));
        QVERIFY(pgpass.open(QIODevice::WriteOnly));
        pgpass.write(QStringLiteral("127.0.0.1:%1:zamcfg:tech1:Tech-1 secret\n")
                         .arg(m_server.port())
                         .toUtf8());
        pgpass.close();
        pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", QFile::encodeName(pgpass.fileName()));
        QVERIFY(ServerStore::connect(uri)->connected());
        // A service file naming the server.
        // A service file naming the server and its CA; the address itself asks for the check,
        // which a service file's sslmode could not be seen to do.
        QFile services(dir.filePath(QStringLiteral("services")));
        QVERIFY(services.open(QIODevice::WriteOnly));
        services.write(QStringLiteral("[team]\nhost=127.0.0.1\nport=%1\ndbname=zamcfg\nuser=tech1\n"
                                      "sslrootcert=%2\nsslmode=disable\n")
                           .arg(m_server.port())
                           .arg(m_server.caFile())
                           .toUtf8());
        services.close();
        qputenv("PGSERVICEFILE", QFile::encodeName(services.fileName()));
        QVERIFY_THROWS_EXCEPTION(ServerError, ServerStore::connect(QStringLiteral("service=team")));
        auto byService = ServerStore::connect(QStringLiteral("service=team sslmode=verify-full"));
        QVERIFY(byService->serverAnswer().contains(QLatin1String("signed in as tech1")));
        qputenv("PGPASSFILE", "/nonexistent/pgpass");
        qputenv("PGSERVICEFILE", "/nonexistent/pg_service.conf");
    }

    void failuresSayWhatAndWhere_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password")
            << "postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=verify-full&sslrootcert=%ca"
            << "guess"
            << "History server tech1@127.0.0.1:%1/zamcfg: password "
               "authentication failed for user \"tech1\"";
        QTest::newRow("no server there")
            << "postgresql://tech1@127.0.0.1:%2/zamcfg?sslmode=verify-full&sslrootcert=%ca"
            << "guess"
            << "History server tech1@127.0.0.1:%2/zamcfg: Connection refused";
        QTest::newRow("no such database")
            << "postgresql://tech1@127.0.0.1:%1/nothere?sslmode=verify-full&sslrootcert=%ca"
            << "Tech-1 secret"
            << "History server tech1@127.0.0.1:%1/nothere: database \"nothere\" does not exist";
        QTest::newRow("TLS without the certificate checked")
            << "postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=require"
            << "Tech-1 secret"
            << "History server tech1@127.0.0.1:%1/zamcfg: the server address does not check the "
               "server's certificate (sslmode=require): add sslmode=verify-full and sslrootcert "
               "naming the company's CA file, so that the password and the entries go to the "
               "team's server only";
        QTest::newRow("password in the address")
            << "postgresql://tech1:hunter2@127.0.0.1:%2/zamcfg"
            << ""
            << "The server address holds a password, which an address may not: put it in "
               "~/.pgpass or the file PGPASSFILE names.";
        QTest::newRow("not an address") << "postgresql://tech1@127.0.0.1:port/zamcfg"
                                        << ""
                                        << "Not a PostgreSQL server address: the port is not a "
                                           "number.";
        QTest::newRow("unknown option")
            << "postgresql://tech1@127.0.0.1/zamcfg?colour=blue"
            << ""
            << "Not a PostgreSQL server address: invalid URI query parameter: \"colour\"";
        QTest::newRow("unreadable password")
            << "postgresql://tech1:hunter2%zz@127.0.0.1/zamcfg"
            << ""
            << "Not a PostgreSQL server address: invalid percent-encoded token: \"...\"";
        QTest::newRow("unreadable password parameter")
            << "postgresql://tech1@127.0.0.1/zamcfg?password=hunter2%zz"
            << ""
            << "Not a PostgreSQL server address: invalid percent-encoded token: \"...\"";
    }
    void failuresSayWhatAndWhere()
    {
        QFETCH(QString, uri);
        QFETCH(QString, password);
        QFETCH(QString, message);
        const quint16 closed = PgServer::freePort();
        for (QString *text : { &uri, &message })
            text->replace(QLatin1String("%1"), QString::number(m_server.port()))
                .replace(QLatin1String("%2"), QString::number(closed))
                .replace(QLatin1String("%ca"), m_server.caFile());
        try {
            ServerStore::connect(uri, password);
            QFAIL("connected");
        } catch (const ServerError &e) {
            const QString what = QString::fromStdString(e.what());
            QCOMPARE(what, message);
            QVERIFY(!what.contains(QLatin1String("hunter2")));
            QVERIFY(!what.contains(QLatin1Char('\n')));
        }
    }

    void namesNeverShowAPassword_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("name");
        QTest::newRow("uri") << "postgresql://tech@db.example.com/zamcfg?sslmode=require"
                             << "tech@db.example.com/zamcfg";
        QTest::newRow("upper-case scheme") << "POSTGRESQL://tech@db.example.com:5433/zamcfg"
                                           << "tech@db.example.com:5433/zamcfg";
        QTest::newRow("blanks around") << "  postgres://tech@db.example.com/zamcfg \t"
                                       << "tech@db.example.com/zamcfg";
        QTest::newRow("uri with password") << "postgresql://tech:hunter2@db.example.com:5433/zamcfg"
                                           << "tech@db.example.com:5433/zamcfg";
        QTest::newRow("password parameter")
            << "postgres://db.example.com/zamcfg?password=hunter2&user=tech"
            << "tech@db.example.com/zamcfg";
        QTest::newRow("key words") << "host=db.example.com dbname=zamcfg user=tech password=hunter2"
                                   << "tech@db.example.com/zamcfg";
        QTest::newRow("service") << "service=team"
                                 << "service team";
    }
    void namesNeverShowAPassword()
    {
        QFETCH(QString, uri);
        QFETCH(QString, name);
        QCOMPARE(serverDisplayName(uri), name);
    }

    // Every spelling of a password in an address, decided by libpq's reading of it: refused by
    // the check that the dialog, zamctl and every connection make, in words that never hold it,
    // and what may be shown of the address holds it no more.
    void addressesWithAPasswordAreRefused_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("refusal"); // "password", "unreadable" or "" (accepted)
        QTest::addColumn<QStringList>("secrets"); // pieces that must show nowhere
        const QStringList secret { "hunter2" };
        QTest::newRow("capital P") << "Postgresql://tech1:hunter2@127.0.0.1:%1/zamcfg"
                                   << "password" << secret;
        QTest::newRow("upper-case scheme") << "POSTGRES://tech1:hunter2@127.0.0.1:%1/zamcfg"
                                           << "password" << secret;
        QTest::newRow("leading blank") << " postgresql://tech1:hunter2@127.0.0.1:%1/zamcfg"
                                       << "password" << secret;
        QTest::newRow("postgres scheme") << "postgres://tech1:hunter2@127.0.0.1:%1/zamcfg"
                                         << "password" << secret;
        QTest::newRow("sslpassword parameter")
            << "postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=disable&sslpassword=hunter2"
            << "password" << secret;
        QTest::newRow("password parameter, upper-case scheme")
            << "PostgreSQL://tech1@127.0.0.1:%1/zamcfg?password=hunter2"
            << "password" << secret;
        QTest::newRow("percent-encoded password")
            << "postgresql://tech1:hun%74er2@127.0.0.1:%1/zamcfg"
            << "password" << QStringList { "hun%74er2", "hunter2" };
        QTest::newRow("percent-encoded parameter")
            << "postgresql://tech1@127.0.0.1:%1/zamcfg?password=%68unter2"
            << "password" << QStringList { "%68unter2", "hunter2" };
        QTest::newRow("unencoded slash, rest read as port")
            << "postgresql://tech1:pa55/w0rd@127.0.0.1:%1/zamcfg"
            << "unreadable" << QStringList { "pa55", "w0rd" };
        QTest::newRow("unencoded slash, numeric piece")
            << "postgresql://tech1:4711/w0rd@127.0.0.1:%1/zamcfg"
            << "password" << QStringList { "4711", "w0rd" };
        QTest::newRow("second at sign") << "postgresql://tech1:hun@ter2@127.0.0.1:%1/zamcfg"
                                        << "password" << QStringList { "hun@", "ter2" };
        QTest::newRow("key words")
            << "host=127.0.0.1 port=%1 dbname=zamcfg user=tech1 password=hunter2"
            << "password" << secret;
        QTest::newRow("key words, quoted sslpassword")
            << "host=127.0.0.1 port=%1 user=tech1 dbname=zamcfg sslpassword = 'hunter2 x'"
            << "password" << QStringList { "hunter2" };
        QTest::newRow("key words, password with a blank")
            << "host=127.0.0.1 port=%1 password=hunter2 w0rd2"
            << "unreadable" << QStringList { "hunter2", "w0rd2" };
        QTest::newRow("upper-case key word") << "host=127.0.0.1 PASSWORD=hunter2"
                                             << "unreadable" << secret;
        QTest::newRow("unreadable percent code")
            << "postgresql://tech1:hunter2%zz@127.0.0.1:%1/zamcfg"
            << "unreadable" << secret;
        // libpq quotes a misspelt word as it is, quotes and all.
        QTest::newRow("a quote in a misspelt word") << "host=127.0.0.1 x\"hunter2"
                                                    << "unreadable" << secret;
        QTest::newRow("quotes before a password") << "\"\"\"\"\"&hunter2"
                                                  << "unreadable" << secret;
        // libpq quotes a parameter decoded, so the piece it quotes is not in the text as typed.
        QTest::newRow("a quote in a parameter") << "postgresql://tech1@127.0.0.1/zamcfg?x\"y%20hunter2\"z=1"
                                                << "unreadable" << secret;
        // libpq quotes the whole address, line breaks and all, and only its first line is shown.
        QTest::newRow("a quote and a line break") << "postgresql://[db:x\"y hunter2=\n]q/zamcfg"
                                                  << "unreadable" << secret;
        QTest::newRow("not an address at all") << "tech1:hunter2@127.0.0.1"
                                               << "unreadable" << secret;
        QTest::newRow("upper-case scheme, no password")
            << "POSTGRESQL://tech1@127.0.0.1:%1/zamcfg?sslmode=verify-full&sslrootcert=%ca"
            << "" << QStringList {};
        QTest::newRow("leading blank, no password")
            << "  postgres://tech1@127.0.0.1:%1/zamcfg?sslmode=verify-full&sslrootcert=%ca"
            << "" << QStringList {};
        QTest::newRow("key words, no password")
            << "host=127.0.0.1 port=%1 dbname=zamcfg user=tech1 sslmode=verify-full "
               "sslrootcert=%ca"
            << "" << QStringList {};
    }
    void addressesWithAPasswordAreRefused()
    {
        QFETCH(QString, uri);
        QFETCH(QString, refusal);
        QFETCH(QStringList, secrets);
        uri.replace(QLatin1String("%1"), QString::number(m_server.port()))
            .replace(QLatin1String("%ca"), m_server.caFile());
        const auto showsNoSecret = [&](const QString &text) {
            for (const QString &s : secrets) {
                if (text.contains(s))
                    return false;
            }
            return true;
        };
        QString refused;
        try {
            auto store
                = ServerStore::connect(uri, QString::fromLatin1(historytest::kTechnicianPassword));
            QVERIFY2(refusal.isEmpty(), "connected");
            QVERIFY(store->serverAnswer().endsWith(QLatin1String("signed in as tech1")));
            QCOMPARE(shownAddress(uri), uri.trimmed());
            return;
        } catch (const ServerError &e) {
            refused = QString::fromUtf8(e.what());
        }
        QVERIFY2(!refusal.isEmpty(), qPrintable(refused));
        QVERIFY2(showsNoSecret(refused), qPrintable(refused));
        if (refusal == QLatin1String("password")) {
            QCOMPARE(refused,
                QStringLiteral("The server address holds a password, which an address may not: "
                               "put it in ~/.pgpass or the file PGPASSFILE names."));
            QVERIFY(ServerAddress::parse(uri).hasPassword());
        } else {
            QVERIFY2(refused.startsWith(QLatin1String("Not a PostgreSQL server address")),
                qPrintable(refused));
            QVERIFY_THROWS_EXCEPTION(ServerError, ServerAddress::parse(uri));
        }
        QVERIFY_THROWS_EXCEPTION(ServerError, ServerAddress::checked(uri));
        // What is left to show of it: the parsed address without the password, or nothing.
        const QString shown = shownAddress(uri);
        QVERIFY2(showsNoSecret(shown), qPrintable(shown));
        if (!shown.isEmpty()) {
            QVERIFY(!ServerAddress::parse(shown).hasPassword());
            QVERIFY2(shown.contains(QLatin1String("user=tech1")), qPrintable(shown));
        }
    }

    // What is kept of an address is the same address: a value ending in a line break keeps it,
    // and a port with a line break behind its number is no port.
    void keptAddressReadsBackTheSame_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("line break ending a value")
            << "postgresql://tech1:hunter2@db.example.com/zamcfg?application_name=station%0A"
            << QByteArray("application_name") << QByteArray("station\n");
        QTest::newRow("blank inside a value")
            << "postgresql://tech1:hunter2@db.example.com/zamcfg?application_name=station%201"
            << QByteArray("application_name") << QByteArray("station 1");
        QTest::newRow("quote inside a value")
            << "postgresql://tech1:hunter2@db.example.com/zamcfg?application_name=it%27s"
            << QByteArray("application_name") << QByteArray("it's");
    }
    void keptAddressReadsBackTheSame()
    {
        QFETCH(QString, uri);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        const QString shown = shownAddress(uri);
        QVERIFY2(!shown.contains(QLatin1String("hunter2")), qPrintable(shown));
        QByteArray found;
        const ServerAddress kept = ServerAddress::parse(shown);
        for (const auto &[k, v] : kept.options()) {
            if (k == key)
                found = v;
        }
        QCOMPARE(found, value);
    }
    void portWithALineBreakIsNoPort()
    {
        QCOMPARE(ServerAddress::parse(QStringLiteral("host=db.example.com port='5432'")).displayName(),
            QStringLiteral("db.example.com:5432"));
        QVERIFY_THROWS_EXCEPTION(
            ServerError, ServerAddress::parse(QStringLiteral("host=db.example.com port='5432\n'")));
    }

    void serverAnswerNamesVersionCountAndUser()
    {
        auto store = connectTechnician();
        store->upload({ entry(Kind::Get, QStringLiteral("COM1"), 1) });
        QVERIFY(QUuid::fromString(store->list({}).front().uuid).isNull() == false);
        const QString answer = store->serverAnswer();
        QVERIFY2(answer.startsWith(QLatin1String("PostgreSQL 15.")), qPrintable(answer));
        QVERIFY2(
            answer.endsWith(QStringLiteral(" · 1 entry · signed in as tech1")), qPrintable(answer));
    }

    // A listing waiting on a locked table ends at once when cancelled from another thread, over
    // the TLS connection a team's address makes.
    void cancelStopsAWaitingStatement()
    {
        auto store = connectTechnician();
        historytest::TableLock lock(m_server);
        QTRY_VERIFY(lock.held());
        QElapsedTimer clock;
        clock.start();
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            store->cancel();
        });
        QVERIFY_THROWS_EXCEPTION(ServerError, store->list({}));
        canceller.join();
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    void serverGoneMidSession()
    {
        auto store = connectTechnician();
        m_server.stop();
        QVERIFY_THROWS_EXCEPTION(ServerError, store->list({}));
        QVERIFY(!store->connected());
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QCOMPARE(connectTechnician()->list({}).size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestServerStore)
#include "tst_serverstore.moc"
