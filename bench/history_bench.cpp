// History figures on a real file:
//  (a) what recording adds to a Get: one Get entry recorded into an open history (the window keeps
//      its history open), and opening the history then recording (zamctl opens it per run), each
//      with a history of 100,000 entries;
//  (b) what opening adds to a zamctl command (goal: under 20 ms at 100,000 entries): zamctl opens
//      the history once before its jobs and once more in each job's thread; SQLite's whole check
//      runs at most once a day, or when a statement met damage;
//  (c) listing the newest 100 entries of those 100,000, with no filter, by port and by text.
// The folder is taken from the first argument (default: a temporary folder), since the disk under
// it decides what a commit costs.
#include "history/sqlitestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zam::history;

namespace {

constexpr int kEntries = 100000;

Entry getEntry(int n)
{
    Entry e;
    e.program = QString::fromLatin1(kProgramWindow);
    e.port = QStringLiteral("/dev/ttyUSB%1").arg(n % 8);
    e.series = '2';
    e.revision = 'e';
    e.kind = Kind::Get;
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>(a + n);
    e.received = image;
    e.image = image;
    return e;
}

// A history of many entries made in one transaction, as years of use would leave it.
void fill(const QString &path, int count)
{
    SqliteStore::open(path).reset(); // the schema
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        q.prepare(QStringLiteral(
            "INSERT INTO entry (uuid, time, program, user, host, port, site, series, revision, "
            "kind, status, received, image) VALUES (?, ?, ?, 'anna', 'bench-pc', ?, '', '2', 'e', "
            "?, 0, ?, ?)"));
        const char *kinds[] = { "Get", "Backup", "Send", "Verify" };
        QDateTime time = QDateTime::currentDateTimeUtc().addDays(-1000);
        for (int i = 0; i < count; ++i) {
            const Entry e = getEntry(i);
            const QByteArray bytes(reinterpret_cast<const char *>(e.received->data()), 100);
            q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
            q.addBindValue(time.addSecs(i * 600).toString(Qt::ISODateWithMs));
            q.addBindValue(e.program);
            q.addBindValue(e.port);
            q.addBindValue(QString::fromLatin1(kinds[i % 4]));
            q.addBindValue(bytes);
            q.addBindValue(bytes);
            q.exec();
        }
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

// Median and worst of runs of fn, in milliseconds.
void measure(const char *what, int runs, const std::function<void()> &fn)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-58s median %8.3f ms   worst %8.3f ms   (%d runs)\n", what, ms[ms.size() / 2],
        ms.back(), runs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString path = folder + QStringLiteral("/bench-history.sqlite");
    QFile::remove(path);

    QElapsedTimer filling;
    filling.start();
    fill(path, kEntries);
    std::printf("history of %d entries: %.1f MB, made in %.1f s\n", kEntries,
        double(QFileInfo(path).size()) / 1e6, double(filling.elapsed()) / 1000.0);

    std::puts("(a) what recording adds to a Get (goal: under 5 ms; a Get takes about 650 ms)");
    {
        auto store = SqliteStore::open(path);
        int n = 0;
        measure("record one Get entry, history open (window)", 200,
            [&] { store->record(getEntry(n++)); });
    }
    int n = 0;
    measure("open the history, then record (zamctl, every run)", 20,
        [&] { SqliteStore::open(path)->record(getEntry(n++)); });

    std::puts("(b) what opening adds to a zamctl command (goal: under 20 ms)");
    measure("open: lock, header, WAL, sync (checked within a day)", 50,
        [&] { SqliteStore::open(path); });
    measure("as zamctl: open before the jobs, then in the job's thread", 50, [&] {
        SqliteStore::open(path).reset();
        SqliteStore::open(path, SqliteStore::Damaged::Refuse);
    });
    // The file's last check a day and more ago: the first run of the day pays for it.
    QFile stamp(path + QStringLiteral("-lock"));
    stamp.open(QIODevice::ReadWrite);
    measure("open when the daily check is due (once a day)", 5, [&] {
        stamp.setFileTime(
            QDateTime::currentDateTimeUtc().addDays(-2), QFileDevice::FileModificationTime);
        SqliteStore::open(path);
    });

    std::puts("(c) listing the newest 100 (goal: under 20 ms)");
    auto store = SqliteStore::open(path);
    Filter newest;
    measure("newest 100, no filter", 50, [&] { store->list(newest); });
    Filter byPort;
    byPort.port = QStringLiteral("/dev/ttyUSB3");
    measure("newest 100 on one port of eight", 50, [&] { store->list(byPort); });
    Filter byKind;
    byKind.kind = Kind::Backup;
    measure("newest 100 backups", 50, [&] { store->list(byKind); });
    Filter byText;
    byText.text = QStringLiteral("USB5");
    measure("newest 100 matching a text", 50, [&] { store->list(byText); });
    Filter none;
    none.text = QStringLiteral("no such text");
    measure("a text no entry has (reads all 100,000)", 5, [&] { store->list(none); });
    store.reset();
    for (const char *suffix : { "", "-wal", "-shm", "-lock" })
        QFile::remove(path + QLatin1String(suffix));
    return 0;
}
