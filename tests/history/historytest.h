#pragma once

// Shared pieces of the history tests: entries to record and a team server with the schema loaded.

#include "history/historystore.h"
#include "pgserver.h"

#include <QDateTime>
#include <QTest>
#include <QUuid>

namespace historytest {

inline constexpr auto kTechnician = "tech1";
inline constexpr auto kTechnicianPassword = "Tech-1 secret";

// An entry as a laptop would record it, with a fixed time so that the order is known.
inline zam::history::Entry entry(
    zam::history::Kind kind, const QString &port, int minute, const QString &site = {})
{
    zam::history::Entry e;
    e.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    e.time = QDateTime(QDate(2026, 3, 4), QTime(10, minute, 5, 250), Qt::UTC);
    e.program = QString::fromLatin1(zam::history::kProgramCli);
    e.user = QStringLiteral("anna");
    e.host = QStringLiteral("laptop-7");
    e.port = port;
    e.site = site;
    e.series = '2';
    e.revision = 'e';
    e.kind = kind;
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>((a * 7 + minute) & 0xff);
    if (kind == zam::history::Kind::Send || kind == zam::history::Kind::Restore)
        e.image = image;
    else
        e.received = image;
    return e;
}

// Starts the server and loads the schema the README tells an administrator to load; a login
// role kTechnician in zam_technician. Use with QVERIFY2(...).
inline bool startTeamServer(PgServer &server, QString &error)
{
    // Nothing of the user's own PostgreSQL setup may reach the tests.
    for (const char *name : { "PGPASSWORD", "PGSERVICE", "PGHOST", "PGPORT", "PGUSER", "PGDATABASE",
             "PGSSLMODE", "PGCONNECT_TIMEOUT" })
        qunsetenv(name);
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
    qputenv("PGSERVICEFILE", "/nonexistent/pg_service.conf");
    const QString schema = QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql");
    if (!server.start() || !server.runFile(schema)
        || !server.addUser(QString::fromLatin1(kTechnician),
            QString::fromLatin1(kTechnicianPassword), QStringLiteral("zam_technician"))) {
        error = server.error();
        return false;
    }
    return true;
}

// The server of startTeamServer() as each test begins: running again if a test stopped it, and
// holding no entries.
inline bool emptyTeamServer(PgServer &server)
{
    if (!server.running() && !server.start())
        return false;
    return server.run(QStringLiteral("TRUNCATE zam_history.entries"));
}

// Another session holding the team's table locked, as a long report or a migration on the server
// would: every statement on the table waits until release() or until the object goes.
class TableLock
{
public:
    explicit TableLock(PgServer &server)
        : m_server(server)
        , m_session(server.session())
    {
        m_session->write("BEGIN;\nLOCK TABLE zam_history.entries IN ACCESS EXCLUSIVE MODE;\n");
    }
    ~TableLock() { release(); }
    TableLock(const TableLock &) = delete;
    TableLock &operator=(const TableLock &) = delete;

    // True once the lock is taken.
    bool held()
    {
        return m_server
                   .sql(QStringLiteral("SELECT count(*) FROM pg_locks WHERE relation = "
                                       "'zam_history.entries'::regclass AND granted "
                                       "AND mode = 'AccessExclusiveLock'"))
                   .toInt()
            == 1;
    }
    void release()
    {
        if (!m_session)
            return;
        m_session->write("COMMIT;\n");
        m_session->closeWriteChannel();
        m_session->waitForFinished(10000);
        m_session.reset();
    }

    // The listings' statements now waiting for the lock, by when each started (ms since the
    // epoch). Not an upload's question of which entries the server lacks, which every upload
    // asks (the window's at start and on its timer too).
    QStringList waiting()
    {
        return m_server
            .sql(QStringLiteral("SELECT (extract(epoch FROM query_start) * 1000)::bigint "
                                "FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                "AND query NOT LIKE 'SELECT uuid::text FROM zam_history.entries "
                                "WHERE uuid = ANY%' ORDER BY query_start"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    PgServer &m_server;
    std::unique_ptr<QProcess> m_session;
};

} // namespace historytest
