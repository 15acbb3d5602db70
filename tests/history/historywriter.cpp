// A second program on the same history, for the tests that need one: concurrent writers, a writer
// killed in the middle of a transaction, a lock held past the time-out, a user who may not write.
//
//   history_writer write PATH COUNT TAG   records COUNT entries, the port named TAG-n
//   history_writer loop PATH              records until killed; prints each id once committed
//   history_writer hold PATH MS           takes the write lock, inserts, prints "holding", waits
//                                         MS and commits (or is killed before)
//   history_writer begin PATH             records a begun Send, prints its id and waits for a line
//                                         on its input (or to be killed) without ending it
//   history_writer open PATH [--drop-root] opens the history and prints "ok" or the error
//   history_writer race PATH COUNT TAG    prints "ready", waits for a line on its input, then
//                                         opens the history and records COUNT entries, printing
//                                         the port of each one recorded
//   history_writer alone PATH             tries at once to switch the history's journal off,
//                                         which SQLite allows only to a program alone with the
//                                         file; prints "alone" or "not alone"
#include "history/sqlitestore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

zam::history::Entry sample(const QString &port)
{
    zam::history::Entry e;
    e.program = QString::fromLatin1(zam::history::kProgramCli);
    e.port = port;
    e.series = '2';
    e.revision = 'e';
    e.kind = zam::history::Kind::Get;
    e.received = zam::kDefaultSettings;
    e.image = zam::kDefaultSettings;
    return e;
}

// Root may write anywhere; a user may not. Windows has no root to give up.
bool dropRoot()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        return setgid(65534) == 0 && setuid(65534) == 0;
#endif
    return true;
}

void say(const QByteArray &line)
{
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    const QString mode = args[0];
    const QString path = args[1];
    try {
        if (mode == QLatin1String("write")) {
            auto store = zam::history::SqliteStore::open(path);
            const int count = args.value(2).toInt();
            for (int i = 0; i < count; ++i)
                store->record(sample(QStringLiteral("%1-%2").arg(args.value(3)).arg(i)));
            return 0;
        }
        if (mode == QLatin1String("loop")) {
            auto store = zam::history::SqliteStore::open(path);
            for (int i = 0;; ++i)
                say(QByteArray::number(qlonglong(store->record(sample(QStringLiteral("loop"))))));
        }
        if (mode == QLatin1String("hold")) {
            // A history that is there is held as it is, whatever its journal holds.
            if (!QFileInfo::exists(path))
                zam::history::SqliteStore::open(path).reset(); // the schema exists
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "hold");
            db.setDatabaseName(path);
            if (!db.open())
                return 3;
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                return 3;
            q.exec(QStringLiteral("INSERT INTO entry (uuid, time, program, user, host, port, "
                                  "series, revision, kind, status) VALUES ('held', "
                                  "'2026-01-01T00:00:00.000Z', 'zamctl', 'u', 'h', 'held', '2', "
                                  "'e', 'Get', 0)"));
            say("holding");
            QThread::msleep(args.value(2).toULong());
            q.exec(QStringLiteral("COMMIT"));
            return 0;
        }
        if (mode == QLatin1String("begin")) {
            auto store = zam::history::SqliteStore::open(path);
            zam::history::Entry send = sample(QStringLiteral("begun"));
            send.kind = zam::history::Kind::Send;
            send.begun = true;
            say(QByteArray::number(qlonglong(store->record(send))));
            std::string line;
            std::getline(std::cin, line);
            return 0;
        }
        if (mode == QLatin1String("race")) {
            say("ready");
            std::string go;
            std::getline(std::cin, go);
            auto store = zam::history::SqliteStore::open(path);
            const int count = args.value(2).toInt();
            for (int i = 0; i < count; ++i) {
                const QString port = QStringLiteral("%1-%2").arg(args.value(3)).arg(i);
                store->record(sample(port));
                say(port.toUtf8());
            }
            return 0;
        }
        if (mode == QLatin1String("alone")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "alone");
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            if (!db.open())
                return 3;
            QSqlQuery q(db);
            const bool switched = q.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) && q.next()
                && q.value(0).toString() == QLatin1String("delete");
            say(switched ? "alone" : "not alone");
            return 0;
        }
        if (mode == QLatin1String("open")) {
            if (args.contains(QLatin1String("--drop-root")) && !dropRoot())
                return 4;
            auto store = zam::history::SqliteStore::open(path);
            store->record(sample(QStringLiteral("open")));
            say("ok");
            return 0;
        }
    } catch (const zam::history::HistoryError &e) {
        say(QByteArray("error: ") + e.what());
        return 1;
    }
    return 2;
}
