// Drift figures: a fleet of 10,000 labelled modules with 500,000 entries (50 a module, of every
// kind), on a PostgreSQL server of the benchmark's own and in a local SQLite history. Prints how
// long finding each module's latest settings takes and how long comparing them with a standard
// takes, on the server (the query runs there) and locally; and zamctl drift as a whole process.
#include "../tests/cli/zamctlprocess.h"
#include "../tests/history/pgserver.h"

#include "files/settingsapply.h"
#include "history/modulelabel.h"
#include "history/modules.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

using namespace zam::history;

namespace {

// Entry n belongs to module n % kModules and its kind is number n / kModules % 4, so the entries
// come in 50 rounds over the whole fleet. The last round is number 49, and 49 % 4 = 1, so each
// module's newest entry is a Backup.
constexpr int kModules = 10000;
constexpr int kEntries = 500000;
// Modules 0 to 99. They carry the differing byte in every one of their entries, not just in the
// newest.
constexpr int kDrifting = 100; // modules whose latest settings run at 38400 baud
constexpr auto kPassword = "bench secret";

// The entry n's kind: Get, Backup, Send and Verify in turn; its module n % kModules.
const char *const kKinds[] = { "Get", "Backup", "Send", "Verify" };

// Serves the local fill only. fillServer() builds the same two images as hex text, so a change
// here has to be made there too, or the two histories no longer hold the same fleet.
zam::Image imageOf(int module)
{
    zam::Image image = zam::kDefaultSettings;
    if (module < kDrifting)
        image[0] = 7;
    return image;
}

// Keeps the fraction of a millisecond. Callers that print seconds divide the result by 1000.
double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the same three rounds on either store, so the server's and the local figures compare
// directly. The total printed at the end of a round is moduleStates() plus driftFrom(); the query
// timed first on its own is not part of it.
void measure(const char *where, Store &store, const zam::Image &standard)
{
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::size_t found = store.latestOfModules().size();
        std::printf("%s, round %d: the store's query alone, %zu entries in %.0f ms\n", where,
            round + 1, found, ms(timer));
        // Restarted after the printf, so that writing the output is not counted.
        timer.restart();
        const std::vector<ModuleState> modules = moduleStates(store);
        const double query = ms(timer);
        timer.restart();
        const std::vector<ModuleDrift> drift = driftFrom(modules, standard);
        const double compare = ms(timer);
        std::printf("%s, round %d: %zu modules' latest settings in %.0f ms, compared in %.0f ms "
                    "(%zu differ): %.0f ms in all\n",
            where, round + 1, modules.size(), query, compare, drift.size(), query + compare);
    }
}

// Returns false at the first statement that fails; the caller then prints the server's error.
// Entry n is dated kEntries - n seconds before now(), so a higher n is a later entry: n = 0 lies
// 500,000 s back and n = 499,999 one second.
bool fillServer(PgServer &server)
{
    const zam::Image standard = zam::kDefaultSettings;
    // 100 bytes become 200 hex digits, which the SQL turns back into bytes with decode().
    QByteArray plain = QByteArray(reinterpret_cast<const char *>(standard.data()), 100).toHex();
    QByteArray fast = plain;
    // The first two digits are byte 0, so this matches image[0] = 7 in imageOf().
    fast.replace(0, 2, "07");
    // On the server's side, 50,000 entries a statement: 500,000 as laptops would have uploaded
    // them.
    const QString sql = QStringLiteral(
        "INSERT INTO zam_history.entries (uuid, recorded_at, program, user_name, host, port, "
        "series, revision, kind, status, received, image, label, label_key) "
        "SELECT gen_random_uuid(), now() - make_interval(secs => %1 - n), 'zamctl', "
        "'tech' || (n % 17), 'laptop-' || (n % 23), '/dev/ttyUSB0', '2', 'e', "
        "(ARRAY['Get', 'Backup', 'Send', 'Verify'])[n / %2 % 4 + 1], 0, "
        "CASE WHEN n / %2 % 4 <> 2 THEN decode(CASE WHEN n % %2 < %3 THEN '%5' ELSE '%4' END, "
        "'hex') END, "
        "CASE WHEN n / %2 % 4 = 2 THEN decode(CASE WHEN n % %2 < %3 THEN '%5' ELSE '%4' END, "
        "'hex') END, "
        "'Door ' || (n % %2), 'door ' || (n % %2) FROM generate_series(%6, %6 + 49999) n")
                            .arg(kEntries)
                            .arg(kModules)
                            .arg(kDrifting)
                            .arg(QString::fromLatin1(plain), QString::fromLatin1(fast));
    // The arg() calls filled %1 to %5 and left %6 for this loop. Ten statements result, from
    // generate_series(0, 0 + 49999) to generate_series(450000, 450000 + 49999), without gap or
    // overlap.
    for (int start = 0; start < kEntries; start += 50000) {
        // replace() changes the string in place, so each round works on a copy and the template
        // keeps its %6.
        if (!server.run(QString(sql).replace(QStringLiteral("%6"), QString::number(start))))
            return false;
    }
    // Gives the planner statistics on the new rows before anything is timed. VACUUM cannot run
    // inside a transaction block, so it is a statement of its own.
    return server.run(QStringLiteral("VACUUM ANALYZE zam_history.entries"));
}

void fillLocal(const QString &path)
{
    SqliteStore::open(path).reset(); // the layout
    {
        // The connection and its queries live in this block because Qt wants all of them gone
        // before removeDatabase() is called for the name.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bulk"));
        db.setDatabaseName(path);
        db.open();
        // One transaction for all rows; otherwise SQLite would commit each of the 500,000 inserts
        // separately.
        QSqlQuery(db).exec(QStringLiteral("BEGIN"));
        QSqlQuery insert(db);
        // Nine values are bound by position, so the addBindValue() calls below must keep the order
        // of the question marks.
        insert.prepare(QStringLiteral(
            "INSERT INTO entry (uuid, time, program, user, host, port, site, series, revision, "
            "kind, status, received, image, mismatches, label, label_key) VALUES (?, ?, 'zamctl', "
            "?, ?, '/dev/ttyUSB0', '', '2', 'e', ?, 0, ?, ?, '', ?, ?)"));
        // Entry n is dated n seconds after this, so the last one still lies in the past.
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-kEntries);
        for (int n = 0; n < kEntries; ++n) {
            const int module = n % kModules;
            // For n = 20005 the module is 5 and the round is 2, a Send with the drifting image;
            // for n = 123456 they are module 3456 and round 12, and 12 % 4 = 0 makes it a Get with
            // the defaults.
            const char *kind = kKinds[n / kModules % 4];
            const zam::Image image = imageOf(module);
            const QByteArray bytes(reinterpret_cast<const char *>(image.data()), 100);
            // A Send keeps its bytes in the image column and the other kinds in received. The
            // unused column is bound as a null variant and becomes NULL, as the CASE without ELSE
            // does on the server.
            const bool sent = n / kModules % 4 == 2;
            const QString label = QStringLiteral("Door %1").arg(module);
            insert.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
            insert.addBindValue(start.addSecs(n).toString(Qt::ISODateWithMs));
            insert.addBindValue(QStringLiteral("tech%1").arg(n % 17));
            insert.addBindValue(QStringLiteral("laptop-%1").arg(n % 23));
            insert.addBindValue(QString::fromLatin1(kind));
            insert.addBindValue(
                sent ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes));
            insert.addBindValue(
                sent ? QVariant(bytes) : QVariant(QMetaType(QMetaType::QByteArray)));
            insert.addBindValue(label);
            insert.addBindValue(labelKey(label));
            insert.exec();
        }
        // No ANALYZE: the program never runs one, so a laptop's file has no statistics (and the
        // store refuses the table ANALYZE would add to its layout).
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bulk"));
}

// zamctl's last word on standard error: drift's count, or why it has none.
QByteArray lastLine(const QByteArray &err)
{
    // Trimming first drops the final newline, which would otherwise leave an empty last piece:
    // "a\nb\n" gives "b".
    const QList<QByteArray> lines = err.trimmed().split('\n');
    return lines.isEmpty() ? QByteArray() : lines.last();
}

int benchmark()
{
    QTemporaryDir dir;
    // Keeps libpq from reading the user's own password file. It is set before the environment is
    // copied for zamctl, so the child process gets it too.
    qputenv("PGPASSFILE", "/nonexistent");
    QFile file(QStringLiteral(ZAM_SOURCE_DIR "/tests/data/modules/standard.zam"));
    file.open(QIODevice::ReadOnly);
    const QByteArray standardFile = file.readAll();
    const zam::Image standard
        = zam::applySettingsFile(zam::kDefaultSettings, standardFile.toStdString());

    PgServer server;
    // The steps run in this order and the first failure skips the rest: the schema needs a running
    // server, and the user is added after the schema is loaded.
    if (!server.start()
        || !server.runFile(QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql"))
        || !server.addUser(QStringLiteral("bench"), QString::fromLatin1(kPassword),
            QStringLiteral("zam_technician"))) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(server.error()));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    if (!fillServer(server)) {
        std::fprintf(stderr, "could not fill the server: %s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("server filled with %d entries of %d modules in %.1f s\n", kEntries, kModules,
        ms(timer) / 1000);
    {
        auto remote = ServerStore::connect(
            server.uri(QStringLiteral("bench")), QString::fromLatin1(kPassword), 30);
        measure("team server", *remote, standard);
    }

    // zamctl drift as a technician runs it: its start, an empty laptop history, the server.
    const QString emptyHistory = dir.filePath(QStringLiteral("laptop.sqlite"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAMCFG_HISTORY"), emptyHistory);
    env.insert(QStringLiteral("ZAMCFG_HISTORY_SERVER"), server.uri(QStringLiteral("bench")));
    // The password reaches zamctl through the environment, not its command line.
    env.insert(QStringLiteral("PGPASSWORD"), QString::fromLatin1(kPassword));
    const QString standardPath = QStringLiteral(ZAM_SOURCE_DIR "/tests/data/modules/standard.zam");
    for (int round = 0; round < 3; ++round) {
        // The time covers the whole process, from its start to its exit.
        timer.restart();
        const ZamctlRun run = runZamctl({ QStringLiteral("drift"), standardPath }, env, 120000);
        std::printf("zamctl drift --history-server, round %d: exit %d, %lld lines, %.0f ms: %s\n",
            round + 1, run.status, static_cast<long long>(run.out.count('\n')), ms(timer),
            lastLine(run.err).constData());
    }
    // Stopped before the local part, so the server takes no CPU or disk time from those figures.
    server.stop();

    const QString local = dir.filePath(QStringLiteral("fleet.sqlite"));
    timer.restart();
    fillLocal(local);
    std::printf("local history filled with %d entries in %.1f s\n", kEntries, ms(timer) / 1000);
    {
        auto store = SqliteStore::open(local);
        measure("local SQLite", *store, standard);
    }
    env.insert(QStringLiteral("ZAMCFG_HISTORY"), local);
    // Without this the copied settings would still name the server that has been stopped.
    env.remove(QStringLiteral("ZAMCFG_HISTORY_SERVER"));
    timer.restart();
    const ZamctlRun run = runZamctl({ QStringLiteral("drift"), standardPath }, env, 120000);
    std::printf("zamctl drift on the local history: exit %d, %lld lines, %.0f ms: %s\n", run.status,
        static_cast<long long>(run.out.count('\n')), ms(timer), lastLine(run.err).constData());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Each figure as it comes, into a pipe too, and kept when a later step fails.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // An exception from a store or from reading the standard ends the run with a message and exit
    // status 1.
    try {
        return benchmark();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_drift: %s\n", e.what());
        return 1;
    }
}
