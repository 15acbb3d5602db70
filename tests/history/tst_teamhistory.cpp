// Laptops and the team's server: each laptop's SQLite history uploads to a real PostgreSQL server,
// and the merged listing shows the team's entries with this laptop's pending ones.

#include "ackproxy.h"
#include "fakeserver.h"
#include "history/mergedstore.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "history/teamsync.h"
#include "history/uploader.h"

#include "historytest.h"
#include <QSignalSpy>
#include <QSysInfo>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace zam::history;
using historytest::entry;

class TestTeamHistory : public QObject
{
    Q_OBJECT

private:
    PgServer m_server;
    QTemporaryDir m_dir;
    int m_laptops = 0;

    QString uri() const { return m_server.uri(QString::fromLatin1(historytest::kTechnician)); }
    QString password() const { return QString::fromLatin1(historytest::kTechnicianPassword); }
    std::unique_ptr<ServerStore> connect() { return ServerStore::connect(uri(), password()); }
    // A new laptop's history file.
    std::unique_ptr<SqliteStore> laptop()
    {
        return SqliteStore::open(
            m_dir.filePath(QStringLiteral("laptop%1.sqlite").arg(++m_laptops)));
    }
    int serverCount()
    {
        return m_server.sql(QStringLiteral("SELECT count(*) FROM zam_history.entries")).toInt();
    }
    // The technician's connections open on the server now.
    int technicianSessions()
    {
        return m_server
            .sql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'tech1'"))
            .toInt();
    }
    QString m_identity; // the server's
    // How many of the laptop's entries the server lacks, as the server itself says.
    int lacking(SqliteStore &store)
    {
        Filter all;
        all.limit = 0;
        std::vector<QString> uuids;
        for (const Entry &e : store.list(all))
            uuids.push_back(e.uuid);
        return int(uuids.size() - connect()->held(uuids).size());
    }

    // A second server of the test's own, with the schema and the technician.
    static void startSecond(PgServer &server)
    {
        const QString schema = QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql");
        QVERIFY2(server.start() && server.runFile(schema)
                && server.addUser(QString::fromLatin1(historytest::kTechnician),
                    QString::fromLatin1(historytest::kTechnicianPassword),
                    QStringLiteral("zam_technician")),
            qPrintable(server.error()));
    }
    // A history file as an older version left it: one flag for "uploaded", set for the first
    // `marked` of `count` entries, which that version sent to a server it kept no identity of.
    // The entries come back oldest first.
    static void olderLaptop(const QString &path, int count, int marked, std::vector<Entry> &entries)
    {
        {
            auto store = SqliteStore::open(path);
            for (int i = 0; i < count; ++i)
                store->record(entry(Kind::Get, QStringLiteral("COM3"), i));
            Filter all;
            all.limit = 0;
            entries = store->list(all);
            std::reverse(entries.begin(), entries.end());
        }
        const QString connection = QStringLiteral("older:") + path;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Back to version 2's table, indexes and trigger: what later versions added goes,
            // and the table is made again as version 2 worded it.
            for (const char *sql : { "DROP TABLE upload_mark",
                     "CREATE TABLE entry_kept AS SELECT id, uuid, time, program, user, host, "
                     "port, series, revision, kind, status, failed_address, received, image, "
                     "mismatches, restored_from, site FROM entry",
                     "DROP TABLE entry",
                     "CREATE TABLE entry (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT "
                     "NULL UNIQUE, time TEXT NOT NULL, program TEXT NOT NULL, user TEXT NOT NULL, "
                     "host TEXT NOT NULL, port TEXT NOT NULL, series TEXT NOT NULL, revision "
                     "TEXT NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('Get', 'Send', "
                     "'Backup', 'Verify', 'Restore')), status INTEGER NOT NULL CHECK (status IN "
                     "(0, 1, 2, 7)), failed_address INTEGER CHECK (failed_address BETWEEN 0 AND "
                     "99), received BLOB CHECK (received IS NULL OR length(received) = 100), "
                     "image BLOB CHECK (image IS NULL OR length(image) = 100), mismatches TEXT "
                     "NOT NULL DEFAULT '', restored_from INTEGER, site TEXT NOT NULL DEFAULT '', "
                     "uploaded INTEGER NOT NULL DEFAULT 0)",
                     "INSERT INTO entry (id, uuid, time, program, user, host, port, series, "
                     "revision, kind, status, failed_address, received, image, mismatches, "
                     "restored_from, site) SELECT * FROM entry_kept",
                     "DROP TABLE entry_kept",
                     "CREATE INDEX entry_port ON entry (port, id)",
                     "CREATE INDEX entry_kind ON entry (kind, id)",
                     "CREATE TRIGGER entry_kept BEFORE DELETE ON entry BEGIN SELECT "
                     "RAISE(ABORT, 'history entries are never deleted'); END",
                     "CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, program, "
                     "user, host, port, site, series, revision, kind, status, failed_address, "
                     "received, image, mismatches, restored_from ON entry BEGIN SELECT "
                     "RAISE(ABORT, 'history entries are never changed'); END",
                     "CREATE INDEX entry_pending ON entry (id) WHERE uploaded = 0",
                     "PRAGMA user_version = 2" })
                QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
            QVERIFY(
                q.exec(QStringLiteral("UPDATE entry SET uploaded = 1 WHERE id <= %1").arg(marked)));
        }
        QSqlDatabase::removeDatabase(connection);
    }
    static QStringList uuidsOn(PgServer &server)
    {
        return server.sql(QStringLiteral("SELECT uuid FROM zam_history.entries ORDER BY uuid"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QStringList uuidsOf(const std::vector<Entry> &entries)
    {
        QStringList result;
        for (const Entry &e : entries)
            result << e.uuid;
        result.sort();
        return result;
    }
    static QStringList notUploaded(const std::vector<Entry> &entries)
    {
        QStringList result;
        for (const Entry &e : entries) {
            if (!e.uploaded)
                result << e.uuid;
        }
        result.sort();
        return result;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(historytest::startTeamServer(m_server, error), qPrintable(error));
        m_identity = connect()->identity();
    }
    void init() { QVERIFY(historytest::emptyTeamServer(m_server)); }

    void uploadsOldestFirstInBatches()
    {
        auto local = laptop();
        auto server = connect();
        // Uploading goes on while batches come back full: a laptop that does not keep what the
        // server acknowledged would send its first batch for ever. A short batch first, so that
        // is said at once instead of as a time-out.
        for (int i = 0; i < 3; ++i)
            local->record(entry(Kind::Get, QStringLiteral("COM%1").arg(i), i % 60));
        QCOMPARE(uploadPending(*local, *server, 500), 3);
        QCOMPARE(lacking(*local), 0);
        for (int i = 3; i < 1203; ++i)
            local->record(entry(Kind::Get, QStringLiteral("COM%1").arg(i), i % 60));
        QCOMPARE(uploadPending(*local, *server, 500), 1200);
        QCOMPARE(lacking(*local), 0);
        // The server numbers entries as they arrive: its order is the order recorded here.
        const QStringList ports
            = m_server.sql(QStringLiteral("SELECT port FROM zam_history.entries ORDER BY seq"))
                  .split(QLatin1Char('\n'));
        QCOMPARE(ports.size(), 1203);
        for (int i = 0; i < ports.size(); ++i)
            QCOMPARE(ports[i], QStringLiteral("COM%1").arg(i));
        // Entries stay on the laptop after upload.
        QCOMPARE(local->list({ {}, {}, {}, 0, {} }).size(), std::size_t(1203));
        QCOMPARE(uploadPending(*local, *server, 500), 0);
    }

    void deadlineStopsBeforeTheNextBatch()
    {
        auto local = laptop();
        for (int i = 0; i < 30; ++i)
            local->record(entry(Kind::Get, QStringLiteral("COM1"), i));
        auto server = connect();
        QCOMPARE(uploadPending(*local, *server, 10, QDeadlineTimer(0)), 0);
        QCOMPARE(lacking(*local), 30);
        QCOMPARE(serverCount(), 0);
    }

    void uploadsWaitForASendStillBeingWritten()
    {
        // The server receives the entries in the order they were recorded: those after a Send
        // still being written wait for it.
        auto local = laptop();
        auto server = connect();
        local->record(entry(Kind::Backup, QStringLiteral("COM1"), 1));
        Entry writing = entry(Kind::Send, QStringLiteral("COM1"), 2);
        writing.host = QSysInfo::machineHostName(); // this very process is writing it, now
        writing.time = QDateTime::currentDateTimeUtc();
        writing.begun = true;
        const std::int64_t sendId = local->record(writing);
        local->record(entry(Kind::Get, QStringLiteral("COM2"), 3));
        QCOMPARE(uploadPending(*local, *server), 1);
        QCOMPARE(serverCount(), 1);

        local->end(sendId, zam::LinkStatus::NoReply, 47, false);
        QCOMPARE(uploadPending(*local, *server), 2);
        QCOMPARE(m_server.sql(QStringLiteral("SELECT status || ' ' || failed_address FROM "
                                             "zam_history.entries WHERE kind = 'Send'")),
            QStringLiteral("2 47"));

        // One that no program will ever end (its writer was killed) goes as not written in full.
        Entry killed = entry(Kind::Send, QStringLiteral("COM3"), 4);
        killed.begun = true; // recorded on another computer: nobody there ends it now
        local->record(killed);
        local->record(entry(Kind::Get, QStringLiteral("COM3"), 5));
        QCOMPARE(uploadPending(*local, *server), 2);
        QCOMPARE(m_server.sql(QStringLiteral("SELECT status FROM zam_history.entries WHERE uuid = "
                                             "'%1'")
                                  .arg(killed.uuid)),
            QStringLiteral("1"));
        QCOMPARE(lacking(*local), 0);
    }

    void serverAwayThenBack()
    {
        auto local = laptop();
        auto server = connect();
        local->record(entry(Kind::Send, QStringLiteral("COM1"), 1));
        QCOMPARE(uploadPending(*local, *server), 1);

        m_server.stop();
        // The work goes on: entries are recorded on the laptop.
        local->record(entry(Kind::Backup, QStringLiteral("COM1"), 2));
        local->record(entry(Kind::Send, QStringLiteral("COM1"), 3));
        QVERIFY_THROWS_EXCEPTION(ServerError, uploadPending(*local, *server));
        QVERIFY_THROWS_EXCEPTION(ServerError, connect());
        QCOMPARE(local->uploadedThrough(m_identity), std::int64_t(1)); // as last found

        MergedStore merged(*local, uri(), password());
        const std::vector<Entry> offline = merged.list({});
        QCOMPARE(offline.size(), std::size_t(3));
        QVERIFY(!offline[0].uploaded);
        QVERIFY(!offline[1].uploaded);
        QVERIFY(offline[2].uploaded);
        QCOMPARE(merged.notice(),
            QStringLiteral("History server %1: Connection refused. Showing this computer's "
                           "entries only.")
                .arg(serverDisplayName(uri())));

        QVERIFY(m_server.start());
        server = connect();
        QCOMPARE(uploadPending(*local, *server), 2);
        QCOMPARE(uploadPending(*local, *server), 0);
        QCOMPARE(serverCount(), 3);
        QCOMPARE(
            m_server.sql(QStringLiteral("SELECT count(DISTINCT uuid) FROM zam_history.entries"))
                .toInt(),
            3);
    }

    // A technician who changes servers: each server gets every entry it lacks, once, and the
    // listing against each marks exactly what that server lacks.
    void switchingServersBothWays()
    {
        PgServer second;
        startSecond(second);
        const QString secondUri = second.uri(QString::fromLatin1(historytest::kTechnician));
        auto local = laptop();
        std::vector<std::int64_t> ids;
        for (int i = 0; i < 3; ++i)
            ids.push_back(local->record(entry(Kind::Get, QStringLiteral("COM1"), i)));
        QCOMPARE(uploadPending(*local, *connect()), 3);

        // To the second server: it has nothing yet, and gets it all.
        auto b = ServerStore::connect(secondUri, password());
        QVERIFY(b->identity() != m_identity);
        MergedStore viewB(*local, secondUri, password());
        QCOMPARE(notUploaded(viewB.list({})), uuidsOf(local->list({})));
        local->record(entry(Kind::Send, QStringLiteral("COM1"), 10));
        QCOMPARE(uploadPending(*local, *b), 4);
        QCOMPARE(uploadPending(*local, *b), 0);
        QCOMPARE(uuidsOn(second), uuidsOf(local->list({})));
        QCOMPARE(viewB.list({}).size(), std::size_t(4));
        QCOMPARE(notUploaded(viewB.list({})), QStringList());

        // Back to the first: it lacks only the entry made meanwhile, and the listing says so.
        const std::int64_t later = local->record(entry(Kind::Get, QStringLiteral("COM2"), 11));
        MergedStore viewA(*local, uri(), password());
        const std::vector<Entry> listedA = viewA.list({});
        QCOMPARE(listedA.size(), std::size_t(5));
        QStringList lacking { local->entry(later)->uuid,
            local->list({ {}, Kind::Send, {}, 1, {} }).front().uuid };
        lacking.sort();
        QCOMPARE(notUploaded(listedA), lacking);
        QCOMPARE(uploadPending(*local, *connect()), 2);
        QCOMPARE(uploadPending(*local, *b), 1);
        for (PgServer *server : { &m_server, &second }) {
            QCOMPARE(uuidsOn(*server), uuidsOf(local->list({})));
            QCOMPARE(server->sql(QStringLiteral("SELECT count(*) FROM zam_history.entries")),
                QStringLiteral("5"));
        }
        QCOMPARE(notUploaded(viewA.list({})), QStringList());
        // The same server under another spelling of its address is the same server.
        const QString otherSpelling
            = QStringLiteral("host=127.0.0.1 port=%1 dbname=zamcfg user=tech1 "
                             "sslmode=verify-full sslrootcert=%2")
                  .arg(m_server.port())
                  .arg(m_server.caFile());
        QCOMPARE(uploadPending(*local, *ServerStore::connect(otherSpelling, password())), 0);
    }

    // What an older version uploaded went to the server named then; it kept no identity. The
    // server that holds those entries is that server; any other gets them all.
    void olderUploadsStayWithTheirServer()
    {
        const QString path = m_dir.filePath(QStringLiteral("older.sqlite"));
        std::vector<Entry> entries;
        olderLaptop(path, 4, 2, entries);
        if (QTest::currentTestFailed())
            return;
        // That version sent the first two to this server.
        connect()->upload({ entries[0], entries[1] });

        auto local = SqliteStore::open(path);
        QVERIFY(local->entry(2)->uploaded);
        QVERIFY(!local->entry(3)->uploaded);
        // Another server first: it holds none of them, so it gets all four.
        PgServer second;
        startSecond(second);
        auto b = ServerStore::connect(
            second.uri(QString::fromLatin1(historytest::kTechnician)), password());
        QCOMPARE(uploadPending(*local, *b), 4);
        // The server named then: only what that version had not sent.
        QCOMPARE(uploadPending(*local, *connect()), 2);
        QCOMPARE(serverCount(), 4);
        QCOMPARE(uuidsOn(m_server), uuidsOf(entries));
        QCOMPARE(uuidsOn(second), uuidsOf(entries));
    }

    // The older version marked entries uploaded to a server whose identity it never kept; the
    // server named now holds only some of them (another laptop sent those, or it is that server
    // restored from an older backup). Holding some proves nothing about the rest: it gets every
    // one it lacks, and none twice.
    void olderUploadsPartlyOnTheServer_data()
    {
        QTest::addColumn<QList<int>>("held"); // of the five the older version marked uploaded
        QTest::newRow("only the first") << QList<int> { 0 };
        QTest::newRow("only the last") << QList<int> { 4 };
        QTest::newRow("all but one in the middle") << QList<int> { 0, 1, 3, 4 };
        QTest::newRow("every other") << QList<int> { 1, 3 };
    }
    void olderUploadsPartlyOnTheServer()
    {
        QFETCH(QList<int>, held);
        const QString path
            = m_dir.filePath(QStringLiteral("older-%1.sqlite").arg(QTest::currentDataTag()));
        std::vector<Entry> entries;
        olderLaptop(path, 7, 5, entries); // five marked uploaded, two never sent
        if (QTest::currentTestFailed())
            return;
        std::vector<Entry> onServer;
        for (int i : held)
            onServer.push_back(entries[std::size_t(i)]);
        connect()->upload(onServer);
        QCOMPARE(serverCount(), int(held.size()));

        auto local = SqliteStore::open(path);
        for (std::int64_t id = 1; id <= 5; ++id)
            QVERIFY(local->entry(id)->uploaded); // as the older version left them
        QCOMPARE(lacking(*local), 7 - int(held.size()));

        QCOMPARE(uploadPending(*local, *connect()), 7 - int(held.size()));
        QCOMPARE(uuidsOn(m_server), uuidsOf(entries));
        QCOMPARE(serverCount(), 7);
        QCOMPARE(local->uploadedThrough(m_identity), std::int64_t(7));
        QCOMPARE(notUploaded(MergedStore(*local, uri(), password()).list({})), QStringList());
        QCOMPARE(uploadPending(*local, *connect()), 0);
        QCOMPARE(serverCount(), 7);
    }

    // What the server holds decides, never what the laptop remembers of earlier uploads: a
    // server restored from an older backup, or a stand-in that said yes to every row and kept
    // none, strands no entry; the team's server ends up with each exactly once.
    void theServerIsAskedWhatItLacks()
    {
        auto local = laptop();
        for (int i = 0; i < 3; ++i)
            local->record(entry(Kind::Get, QStringLiteral("COM%1").arg(i), i));
        QCOMPARE(uploadPending(*local, *connect()), 3);

        // Last night's backup put back: the server lost two of them.
        QVERIFY(
            m_server.run(QStringLiteral("DELETE FROM zam_history.entries WHERE port <> 'COM0'")));
        QCOMPARE(uploadPending(*local, *connect()), 2);
        QCOMPARE(serverCount(), 3);

        // A stand-in at a lab's address takes every row and keeps nothing.
        local->record(entry(Kind::Send, QStringLiteral("COM3"), 3));
        FakeServer fake(m_dir.path(), FakeServer::Mode::TakeRows);
        QVERIFY(fake.port() != 0);
        auto standIn = ServerStore::connect(
            QStringLiteral("postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=disable")
                .arg(fake.port()),
            password(), 5, ServerTrust::Unverified);
        QCOMPARE(uploadPending(*local, *standIn), 4);
        QCOMPARE(uploadPending(*local, *standIn), 4); // it still holds none
        QVERIFY(fake.events().filter(QStringLiteral("query INSERT")).size() == 2);

        // The team's server gets the one it lacks, and no other twice.
        QCOMPARE(uploadPending(*local, *connect()), 1);
        QCOMPARE(serverCount(), 4);
        QCOMPARE(uuidsOn(m_server), uuidsOf(local->list({})));
        QCOMPARE(uploadPending(*local, *connect()), 0);
    }

    void lostAcknowledgementSendsNothingTwice()
    {
        auto local = laptop();
        for (int i = 0; i < 4; ++i)
            local->record(entry(Kind::Send, QStringLiteral("COM2"), i));
        // The relay reads the traffic, which TLS would hide: a lab's address, on purpose.
        AckCutProxy proxy(m_server.port());
        const QString viaProxy = QStringLiteral(
            "postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=disable&gssencmode=disable")
                                     .arg(proxy.port());
        const auto lab = [&] {
            return ServerStore::connect(viaProxy, password(), 5, ServerTrust::Unverified);
        };
        auto server = lab();
        QVERIFY_THROWS_EXCEPTION(ServerError, uploadPending(*local, *server));
        QVERIFY(proxy.cut());
        QCOMPARE(serverCount(), 4); // on the server, but the laptop never heard so
        QCOMPARE(local->uploadedThrough(m_identity), std::nullopt);

        // The next upload asks first: the server holds them, so nothing goes again.
        server = lab();
        QCOMPARE(uploadPending(*local, *server), 0);
        QCOMPARE(lacking(*local), 0);
        QCOMPARE(serverCount(), 4);
        QCOMPARE(local->uploadedThrough(m_identity), std::int64_t(4));
    }

    // Where a transfer ended, as the laptop recorded it: address 000 is an address like any other,
    // not the "none" of a transfer that ran to its end.
    void failedAddressReachesTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failedAddress");
        QTest::addColumn<QString>("onServer");
        QTest::newRow("first write unacknowledged")
            << int(zam::LinkStatus::NoReply) << 0 << QStringLiteral("0");
        QTest::newRow("write at 047 unacknowledged")
            << int(zam::LinkStatus::NoReply) << 47 << QStringLiteral("47");
        QTest::newRow("no failure") << int(zam::LinkStatus::Done) << -1 << QStringLiteral("none");
    }
    void failedAddressReachesTheServer()
    {
        QFETCH(int, status);
        QFETCH(int, failedAddress);
        QFETCH(QString, onServer);
        auto local = laptop();
        Entry send = entry(Kind::Send, QStringLiteral("COM1"), 1);
        send.status = static_cast<zam::LinkStatus>(status);
        send.failedAddress = failedAddress;
        local->record(send);
        QCOMPARE(uploadPending(*local, *connect()), 1);

        QCOMPARE(m_server.sql(QStringLiteral("SELECT coalesce(failed_address::text, 'none') FROM "
                                             "zam_history.entries")),
            onServer);
        const std::optional<Entry> back = connect()->entryByUuid(send.uuid);
        QVERIFY(back);
        QCOMPARE(int(back->status), status);
        QCOMPARE(back->failedAddress, failedAddress);
        // And as another laptop lists it.
        auto other = laptop();
        const std::vector<Entry> listed = MergedStore(*other, uri(), password()).list({});
        QCOMPARE(listed.size(), std::size_t(1));
        QCOMPARE(listed[0].failedAddress, failedAddress);
    }

    // What a Send wrote, as the laptop recorded it, is what every other laptop reads: some
    // addresses, none (the module already held the settings) or every address. An entry that
    // lost the list would be shown as writing every address.
    void writtenAddressesReachTheOtherLaptops()
    {
        auto anna = laptop();
        Entry some = entry(Kind::Send, QStringLiteral("COM1"), 1);
        some.written = std::vector<int> { 0, 24 };
        Entry none = entry(Kind::Send, QStringLiteral("COM1"), 2);
        none.written = std::vector<int> {};
        Entry every = entry(Kind::Send, QStringLiteral("COM1"), 3);
        Entry restore = entry(Kind::Restore, QStringLiteral("COM1"), 4);
        restore.written = std::vector<int> { 99 };
        for (const Entry &e : { some, none, every, restore })
            anna->record(e);
        QCOMPARE(uploadPending(*anna, *connect()), 4);
        QCOMPARE(m_server.sql(QStringLiteral("SELECT coalesce(written, 'NULL') FROM "
                                             "zam_history.entries ORDER BY seq")),
            QStringLiteral("0,24\n\nNULL\n99"));

        auto bert = laptop();
        MergedStore bertView(*bert, uri(), password());
        const std::vector<Entry> listed = bertView.list({});
        QCOMPARE(bertView.notice(), QString());
        QCOMPARE(listed.size(), std::size_t(4));
        QCOMPARE(listed[3].uuid, some.uuid);
        QCOMPARE(listed[3].written, std::vector<int>({ 0, 24 }));
        QCOMPARE(listed[2].uuid, none.uuid);
        QCOMPARE(listed[2].written, std::vector<int>());
        QCOMPARE(listed[1].uuid, every.uuid);
        QCOMPARE(listed[1].written, std::nullopt);
        QCOMPARE(listed[0].written, std::vector<int>({ 99 }));
        // Opened by the number the listing gave.
        QCOMPARE(bertView.entry(listed[3].id)->written, std::vector<int>({ 0, 24 }));
        QCOMPARE(bertView.entry(listed[1].id)->written, std::nullopt);
    }

    void twoLaptopsSeeEachOther()
    {
        auto anna = laptop();
        auto bert = laptop();
        Entry annaSend
            = entry(Kind::Send, QStringLiteral("COM1"), 1, QStringLiteral("Depot North"));
        const std::int64_t annaId = anna->record(annaSend);
        Entry bertGet = entry(Kind::Get, QStringLiteral("/dev/ttyUSB0"), 2, QStringLiteral("Mill"));
        bertGet.user = QStringLiteral("bert");
        bertGet.host = QStringLiteral("laptop-9");
        const std::int64_t bertId = bert->record(bertGet);
        Entry bertLater
            = entry(Kind::Send, QStringLiteral("/dev/ttyUSB0"), 3, QStringLiteral("Mill"));
        bertLater.user = QStringLiteral("bert");
        const std::int64_t bertLaterId = bert->record(bertLater);
        {
            auto server = connect();
            QCOMPARE(uploadPending(*anna, *server), 1);
            QCOMPARE(uploadPending(*bert, *server), 2);
        }
        // Anna records one more that is not uploaded yet.
        const std::int64_t annaPending = anna->record(entry(Kind::Get, QStringLiteral("COM1"), 4));

        MergedStore annaView(*anna, uri(), password());
        const std::vector<Entry> listed = annaView.list({});
        QCOMPARE(annaView.notice(), QString());
        QCOMPARE(listed.size(), std::size_t(4));
        // Newest first; her own entries keep her numbers, Bert's are the server's, negative.
        QCOMPARE(listed[0].id, annaPending);
        QVERIFY(!listed[0].uploaded);
        QCOMPARE(listed[1].uuid, bertLater.uuid);
        QCOMPARE(listed[1].user, QStringLiteral("bert"));
        QVERIFY(listed[1].id < 0);
        QCOMPARE(listed[2].host, QStringLiteral("laptop-9"));
        QVERIFY(listed[2].id < 0);
        QCOMPARE(listed[3].id, annaId);
        QVERIFY(listed[3].uploaded);

        // Bert's Get can be opened from Anna's laptop, with its bytes.
        const std::optional<Entry> opened = annaView.entry(listed[2].id);
        QVERIFY(opened);
        QCOMPARE(opened->received, bertGet.received);
        QCOMPARE(opened->site, QStringLiteral("Mill"));

        // And Bert sees Anna's uploaded entry, not her pending one.
        MergedStore bertView(*bert, uri(), password());
        std::vector<Entry> seen = bertView.list({});
        QCOMPARE(seen.size(), std::size_t(3));
        QCOMPARE(seen[2].user, QStringLiteral("anna"));
        QVERIFY(seen[2].id < 0);
        QCOMPARE(seen[0].id, bertLaterId);
        QCOMPARE(seen[1].id, bertId);
        // The site filter reaches both sides.
        seen = bertView.list({ {}, {}, QStringLiteral("depot"), 100, {} });
        QCOMPARE(seen.size(), std::size_t(1));
        QCOMPARE(seen[0].site, QStringLiteral("Depot North"));
    }

    void restoreOfAnotherLaptopsEntry()
    {
        auto anna = laptop();
        auto bert = laptop();
        bert->record(entry(Kind::Get, QStringLiteral("COM5"), 1));
        uploadPending(*bert, *connect());
        MergedStore annaView(*anna, uri(), password());
        const Entry bertGet = annaView.list({}).front();
        QVERIFY(bertGet.id < 0);

        Entry restore = entry(Kind::Restore, QStringLiteral("COM5"), 2);
        restore.image = bertGet.received;
        restore.restoredFrom = bertGet.id;
        annaView.record(restore);
        QCOMPARE(uploadPending(*anna, *connect()), 1);
        QCOMPARE(m_server.sql(QStringLiteral(
                     "SELECT restored_from FROM zam_history.entries WHERE kind = 'Restore'")),
            bertGet.uuid);
        QCOMPARE(annaView.list({}).front().restoredFrom, bertGet.id);
    }

    void windowUploaderRunsOnItsTimer()
    {
        const QString path = m_dir.filePath(QStringLiteral("timed.sqlite"));
        auto local = SqliteStore::open(path);
        local->record(entry(Kind::Get, QStringLiteral("COM1"), 1));
        TeamSync sync(path, 200);
        QSignalSpy uploaded(&sync, &TeamSync::uploaded);
        QSignalSpy failed(&sync, &TeamSync::failed);
        sync.setServer(uri(), password());
        // No command asked: the timer's upload sends it, on the uploader's own thread.
        QTRY_COMPARE(serverCount(), 1);
        QTRY_VERIFY(!uploaded.isEmpty());
        QCOMPARE(uploaded.first().first().toInt(), 1);
        local->record(entry(Kind::Send, QStringLiteral("COM1"), 2));
        QTRY_COMPARE(serverCount(), 2);
        QVERIFY(failed.isEmpty());
        QTRY_COMPARE(lacking(*local), 0);

        // Every tick asks the server what it lacks, and sends nothing it holds: the server that
        // lost an entry (a backup restored) has it back at the next tick, once.
        const int ticks = int(uploaded.size());
        QTRY_VERIFY(uploaded.size() >= ticks + 3);
        QCOMPARE(serverCount(), 2);
        QVERIFY(m_server.run(QStringLiteral("DELETE FROM zam_history.entries WHERE kind = 'Get'")));
        QCOMPARE(serverCount(), 1);
        QTRY_COMPARE(serverCount(), 2);
        QCOMPARE(lacking(*local), 0);
        // A wrong password: said on the signal, with no password asked for (one was given).
        sync.setServer(uri(), QStringLiteral("guess"));
        sync.uploadNow();
        QTRY_VERIFY(!failed.isEmpty());
        QCOMPARE(failed.first().at(0).toString(),
            QStringLiteral("History server %1: password authentication failed for user \"tech1\"")
                .arg(serverDisplayName(uri())));
        QCOMPARE(failed.first().at(1).toBool(), false);
        // None at all, where libpq finds none: worth asking the user.
        failed.clear();
        sync.setServer(uri(), QString());
        sync.uploadNow();
        QTRY_VERIFY(!failed.isEmpty());
        QCOMPARE(failed.first().at(1).toBool(), true);
    }

    void wrongPasswordGivesOneLineAndTheLocalEntries()
    {
        auto local = laptop();
        local->record(entry(Kind::Get, QStringLiteral("COM1"), 1));
        MergedStore merged(*local, uri(), QStringLiteral("guess"));
        QCOMPARE(merged.list({}).size(), std::size_t(1));
        QCOMPARE(merged.notice(),
            QStringLiteral("History server %1: password authentication failed for user "
                           "\"tech1\". Showing this computer's entries only.")
                .arg(serverDisplayName(uri())));
        // Listing again goes on with the local entries.
        QCOMPARE(merged.list({}).size(), std::size_t(1));
        QVERIFY(!merged.notice().isEmpty());
        QVERIFY_THROWS_EXCEPTION(HistoryError, merged.entry(-1));
    }

    // A statement that runs out of time on a locked table counts as the server being away: the
    // next listings do not wait for it again until the retry time.
    void lockedTableCountsAsAwayAfterItsTimeout()
    {
        auto local = laptop();
        local->record(entry(Kind::Get, QStringLiteral("COM1"), 1));
        connect()->upload({ entry(Kind::Get, QStringLiteral("COM2"), 2) });

        MergedStore merged(*local, uri(), password(), 1); // statements end after a second
        QCOMPARE(merged.list({}).size(), std::size_t(2)); // connected, and answering
        {
            historytest::TableLock lock(m_server);
            QTRY_VERIFY(lock.held());
            QCOMPARE(merged.list({}).size(), std::size_t(1));
            QCOMPARE(merged.notice(),
                QStringLiteral("History server %1: canceling statement due to statement timeout. "
                               "Showing this computer's entries only.")
                    .arg(serverDisplayName(uri())));
        }
        // The lock is gone, but the server is left alone until the retry time: no connection
        // stays or is made, and the same line stays.
        QCOMPARE(merged.list({}).size(), std::size_t(1));
        QVERIFY(merged.notice().contains(QLatin1String("statement timeout")));
        QCOMPARE(technicianSessions(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTeamHistory)
#include "tst_teamhistory.moc"
