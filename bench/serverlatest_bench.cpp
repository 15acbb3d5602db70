// The team server's latest of each module, against a PostgreSQL server of the benchmark's own:
// a team history of 50,000 entries over 2,000 modules at 20 sites (each label at five of them,
// each site spelled more than one way, as technicians type it), a trail of one module with 5,000
// entries, and the team's history with that module in it. Prints milliseconds a query and rows for
// the store's query alone, the Modules view's listing (moduleStates() through the merged store,
// with an empty laptop history beside the server) and the History window's listing of the one
// module's entries.
#include "../tests/history/pgserver.h"

#include "history/historywindow.h"
#include "history/mergedstore.h"
#include "history/modules.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zam::history;

namespace {

constexpr int kEntries = 50000;
constexpr int kModules = 2000;
constexpr int kSites = 20;
constexpr int kOneModuleEntries = 5000;
constexpr int kRounds = 7;
constexpr auto kPassword = "bench secret";
constexpr auto kTeam = "zamcfg";
constexpr auto kOneModule = "one_module";

// Entries count from..from + count - 1 of the fleet on the server's side, as laptops would have
// uploaded them: module n % modules, a Get, Backup, Send or Verify in turn, every tenth a Get that
// failed. Module m is label m / 5 ("Door 17") at one of five sites, whose name comes with its
// blanks and case as it was typed ("Depot 3", "depot  3", "DEPOT 3 ").
QString fleet(int from, int count, int modules, const QString &site, const QString &label)
{
    return QStringLiteral(
        "INSERT INTO zam_history.entries (uuid, recorded_at, uploaded_at, program, user_name, "
        "host, port, site, series, revision, kind, status, received, image, label, label_key) "
        "SELECT gen_random_uuid(), t, t + interval '2 seconds', 'zamcfg', 'tech' || (n % 17), "
        "'laptop-' || (n % 23), '/dev/ttyUSB' || (n % 4), s, '2', 'e', "
        "(ARRAY['Get', 'Backup', 'Send', 'Verify'])[n / %3 % 4 + 1], "
        "CASE WHEN n % 10 = 9 AND n / %3 % 4 = 0 THEN 5 ELSE 0 END, "
        "CASE WHEN n / %3 % 4 <> 2 THEN decode(repeat(lpad(to_hex(n % 256), 2, '0'), 100), "
        "'hex') END, "
        "CASE WHEN n / %3 % 4 = 2 THEN decode(repeat(lpad(to_hex(n % 256), 2, '0'), 100), "
        "'hex') END, "
        "l, zam_history.label_key(l) "
        "FROM generate_series(%1, %1 + %2 - 1) n, "
        "LATERAL (SELECT n % %3 AS m) m, "
        "LATERAL (SELECT now() - make_interval(secs => 3 * (%1 + %2 - n)) AS t) t, "
        "LATERAL (SELECT %4 AS s, %5 AS l) w")
        .arg(from)
        .arg(count)
        .arg(modules)
        .arg(site, label);
}

const QString kFleetSite = QStringLiteral(
    "(ARRAY['Depot ', 'depot  ', 'DEPOT '])[n % 3 + 1] || (m % 5 + (m / 5) % 4 * 5) "
    "|| CASE WHEN n % 7 = 0 THEN ' ' ELSE '' END");
const QString kFleetLabel = QStringLiteral("'Door ' || m / 5");
// The one module: Door 7 at Depot 3, in a trail of its own or among the fleet.
const QString kOneSite = QStringLiteral("(ARRAY['Depot 3', 'depot  3', 'DEPOT 3'])[n % 3 + 1]");
const QString kOneLabel = QStringLiteral("(ARRAY['Door 7', 'door 7'])[n % 2 + 1]");

double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs what once to warm the server, then kRounds times; prints the median and the fastest.
void measure(const char *what, const std::function<std::size_t()> &query)
{
    std::size_t rows = query();
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        rows = query();
        times.push_back(ms(timer));
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-58s %6zu rows, median %8.2f ms, fastest %8.2f ms\n", what, rows,
        times[times.size() / 2], times.front());
}

void figures(const char *trail, PgServer &server, const QString &database, const QString &localPath,
    bool oneModule)
{
    std::printf("%s (%s entries):\n", trail,
        qPrintable(
            server.sql(QStringLiteral("SELECT count(*) FROM zam_history.entries"), database)));
    QString uri = server.uri(QStringLiteral("bench"));
    uri.replace(QStringLiteral("/zamcfg?"), QStringLiteral("/%1?").arg(database));
    auto remote = ServerStore::connect(uri, QString::fromLatin1(kPassword), 60);
    measure("the store's latest of each module", [&] { return remote->latestOfModules().size(); });
    auto laptop = SqliteStore::open(localPath);
    MergedStore merged(*laptop, uri, QString::fromLatin1(kPassword), 60);
    measure("the Modules view's listing (merged, moduleStates)",
        [&] { return moduleStates(merged).size(); });
    if (oneModule) {
        Filter filter;
        filter.label = QStringLiteral("DOOR 7");
        filter.limit = HistoryWindow::kListed;
        measure("the History window, one module's newest entries",
            [&] { return remote->list(filter).size(); });
        filter.limit = 0;
        measure("the History window, one module's entries, all of them",
            [&] { return remote->list(filter).size(); });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("PGPASSFILE", "/nonexistent");
    const QString schema = QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql");
    const QString team = QString::fromLatin1(kTeam);
    const QString one = QString::fromLatin1(kOneModule);
    PgServer server;
    if (!server.start() || !server.runFile(schema)
        || !server.addUser(QStringLiteral("bench"), QString::fromLatin1(kPassword),
            QStringLiteral("zam_technician"))
        || !server.run(QStringLiteral("CREATE DATABASE ") + one, QStringLiteral("postgres"))
        || !server.runFile(schema, one)) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(server.error()));
        return 1;
    }
    const QString localPath = dir.filePath(QStringLiteral("laptop.sqlite"));
    SqliteStore::open(localPath).reset(); // a laptop that has uploaded everything
    QElapsedTimer timer;
    timer.start();
    if (!server.run(fleet(0, kEntries, kModules, kFleetSite, kFleetLabel), team)
        || !server.run(QStringLiteral("VACUUM ANALYZE zam_history.entries"), team)
        || !server.run(fleet(0, kOneModuleEntries, 1, kOneSite, kOneLabel), one)
        || !server.run(QStringLiteral("VACUUM ANALYZE zam_history.entries"), one)) {
        std::fprintf(stderr, "could not fill the server: %s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("server filled in %.1f s: %s modules over %s sites\n", ms(timer) / 1000,
        qPrintable(server.sql(QStringLiteral("SELECT count(DISTINCT (label_key, "
                                             "zam_history.label_key(site))) FROM "
                                             "zam_history.entries"),
            team)),
        qPrintable(
            server.sql(QStringLiteral("SELECT count(DISTINCT zam_history.label_key(site)) FROM "
                                      "zam_history.entries"),
                team)));
    figures("team history, 2,000 modules at 20 sites", server, team, localPath, false);
    figures("one module's trail", server, one, localPath, true);
    // The same module among the fleet: its entries come after the fleet's.
    if (!server.run(fleet(kEntries, kOneModuleEntries, 1, kOneSite, kOneLabel), team)
        || !server.run(QStringLiteral("VACUUM ANALYZE zam_history.entries"), team)) {
        std::fprintf(stderr, "could not fill the server: %s\n", qPrintable(server.error()));
        return 1;
    }
    figures("team history with the one module's 5,000 entries", server, team, localPath, true);
    server.stop();
    return 0;
}
