// Team history server figures, against a PostgreSQL server of the benchmark's own:
//  (a) uploading 10,000 entries from a laptop's history (entries per second), by batch size;
//  (b) the time a Get in the window takes with no server named, with an unreachable server
//      (connection refused) and with a server that accepts but never answers, against zam-sim.
// The Get's upload runs on the window's upload thread; the Get itself must not change.
#include "../tests/history/pgserver.h"
#include "../tests/link/simprocess.h"

#include "app/tmain.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "history/teamsync.h"
#include "history/uploader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>

using namespace zam::history;

namespace {

constexpr int kEntries = 10000;
constexpr int kGets = 15;
constexpr auto kPassword = "bench secret";

Entry entry(int n)
{
    Entry e;
    e.program = QString::fromLatin1(kProgramCli);
    e.port = QStringLiteral("/dev/ttyUSB%1").arg(n % 8);
    e.site = QStringLiteral("Depot %1").arg(n % 40);
    e.series = '2';
    e.revision = 'e';
    e.kind = n % 2 ? Kind::Send : Kind::Backup;
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>(a + n);
    (n % 2 ? e.image : e.received) = image;
    return e;
}

void uploadFigures(PgServer &server, const QTemporaryDir &dir)
{
    const QString uri = server.uri(QStringLiteral("bench"));
    for (int batch : { 100, 500, 2000 }) {
        server.run(QStringLiteral("TRUNCATE zam_history.entries"));
        const QString path = dir.filePath(QStringLiteral("upload%1.sqlite").arg(batch));
        auto local = SqliteStore::open(path);
        for (int n = 0; n < kEntries; ++n)
            local->record(entry(n));
        auto remote = ServerStore::connect(uri, QString::fromLatin1(kPassword));
        QElapsedTimer timer;
        timer.start();
        const int sent = uploadPending(*local, *remote, batch);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        std::printf("upload of %d entries, batches of %4d: %.2f s, %.0f entries/s\n", sent, batch,
            seconds, sent / seconds);
        // The same again: the server is asked about every entry and lacks none.
        timer.restart();
        uploadPending(*local, *remote, batch);
        if (batch == 500)
            std::printf("upload with nothing lacking (the server asked about %d entries): "
                        "%.2f ms\n",
                kEntries, timer.nsecsElapsed() / 1e6);
    }
    // The server's part alone: the same entries, already read from the laptop's file.
    server.run(QStringLiteral("TRUNCATE zam_history.entries"));
    {
        auto local = SqliteStore::open(dir.filePath(QStringLiteral("upload500.sqlite")));
        const std::vector<Entry> all = local->list({ {}, {}, {}, 0, {} });
        auto remote = ServerStore::connect(uri, QString::fromLatin1(kPassword));
        QElapsedTimer timer;
        timer.start();
        for (std::size_t start = 0; start < all.size(); start += 500)
            remote->upload(std::vector<Entry>(all.begin() + std::ptrdiff_t(start),
                all.begin() + std::ptrdiff_t(std::min(all.size(), start + 500))));
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        std::printf("server inserts alone, %zu entries in batches of 500: %.2f s, %.0f entries/s\n",
            all.size(), seconds, all.size() / seconds);
    }
    // Repeating an upload whose answer was lost: the server meets every key again.
    server.run(QStringLiteral("TRUNCATE zam_history.entries"));
    std::vector<Entry> batch;
    for (int n = 0; n < 500; ++n) {
        batch.push_back(entry(n));
        batch.back().uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        batch.back().time = QDateTime::currentDateTimeUtc();
    }
    auto remote = ServerStore::connect(uri, QString::fromLatin1(kPassword));
    remote->upload(batch);
    QElapsedTimer timer;
    timer.start();
    remote->upload(batch);
    std::printf("a repeated batch of 500 (all already there): %.2f ms\n",
        timer.nsecsElapsed() / 1e6);
}

// Message boxes answered at once: a person would close the one about the server.
class QuietDialogs : public Dialogs
{
public:
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &,
        const QString &, QMessageBox::StandardButtons) override
    {
        return QMessageBox::Ok;
    }
    QString password(QWidget *, const QString &, const QString &) override { return {}; }
};

// Milliseconds of each Get through the window, with the server that settings name.
std::vector<double> getTimes(const QString &serverUri, const QString &simPath)
{
    QSettings settings(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"), "ZAMCFG");
    if (serverUri.isEmpty())
        settings.remove(QStringLiteral("HistoryServer"));
    else
        settings.setValue(QStringLiteral("HistoryServer"), serverUri);
    settings.sync();
    qputenv("ZAMCFG_EXTRA_PORTS", simPath.toLocal8Bit());
    zam::ProgramData data;
    QuietDialogs dialogs;
    TMain window(data, &dialogs);
    window.show();
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < kGets + 1; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.GetButton->click();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (i > 0) // the first opens the history file
            times.push_back(ms);
        // Queued uploads and their answers run between Gets, as between a person's clicks.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 50)
            QApplication::processEvents();
    }
    return times;
}

void printGets(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("Get, %-44s median %.1f ms, min %.1f ms, max %.1f ms\n", what,
        times[times.size() / 2], times.front(), times.back());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    PgServer server;
    if (!server.start()
        || !server.runFile(QStringLiteral(ZAM_SOURCE_DIR "/packaging/server/history.sql"))
        || !server.addUser(QStringLiteral("bench"), QString::fromLatin1(kPassword),
            QStringLiteral("zam_technician"))) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(server.error()));
        return 1;
    }
    qputenv("PGPASSFILE", "/nonexistent");
    uploadFigures(server, dir);

    // A port where nothing listens, and one that takes connections and never answers.
    const quint16 refused = PgServer::freePort();
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(silent, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(silent, 16);
    ::getsockname(silent, reinterpret_cast<sockaddr *>(&address), &length);
    const quint16 silentPort = ntohs(address.sin_port);

    SimProcess sim;
    qputenv("PGPASSWORD", kPassword);
    qputenv("ZAMCFG_HISTORY", dir.filePath(QStringLiteral("gets.sqlite")).toLocal8Bit());
    printGets("no server named:", getTimes(QString(), sim.path));
    printGets("server refusing connections:",
        getTimes(QStringLiteral("postgresql://bench@127.0.0.1:%1/zamcfg").arg(refused), sim.path));
    printGets("server that never answers:",
        getTimes(
            QStringLiteral("postgresql://bench@127.0.0.1:%1/zamcfg").arg(silentPort), sim.path));
    printGets("server reachable (uploads each Get):",
        getTimes(server.uri(QStringLiteral("bench")), sim.path));
    // Again, now that every cache is as warm as for the others.
    printGets("no server named, again:", getTimes(QString(), sim.path));
    return 0;
}
