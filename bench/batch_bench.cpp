// Batch programming figures against zam-sim with the 9600 bit/s line emulation:
//  (a) 1, 4, 8, 16 and 32 factory-fresh modules programmed at once with a site's settings
//      (backup, send, verify, recorded in a history file), writing only the addresses that
//      differ and writing every address: the time for n against the time for one, the time each
//      module spent at the station, its phases, the time its history entries took to commit, the
//      write frames each module received and the time its frames took on the line (both from
//      zam-sim's log);
//  (b) the CPU a job uses while it waits on a port where no module answers, and while a module
//      it has programmed stays plugged in (each probe then reads an address back).
#include "batch/batchrunner.h"
#include "history/sqlitestore.h"
#include "simchild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

// A site's settings on a factory-fresh module differ in a handful of addresses: the baud rate,
// the reader's bits and timings, the tones.
zam::Image siteSettings()
{
    zam::Image image = zam::kDefaultSettings;
    image[0] = 3;
    image[4] = 2;
    image[24] = 16;
    image[30] = 5;
    image[81] = 'C';
    image[82] = 'K';
    return image;
}

// Nanoseconds the jobs spent committing history entries, all jobs together.
std::atomic<long long> g_historyNanos { 0 };

// The history file, with the time of each commit counted.
class TimedStore : public zam::history::Store
{
public:
    explicit TimedStore(std::unique_ptr<zam::history::Store> inner)
        : m_inner(std::move(inner))
    {
    }
    std::int64_t record(zam::history::Entry entry) override
    {
        const Timer timer;
        return m_inner->record(std::move(entry));
    }
    void end(std::int64_t id, zam::LinkStatus status, int failedAddress, bool stopped) override
    {
        const Timer timer;
        m_inner->end(id, status, failedAddress, stopped);
    }
    std::vector<zam::history::Entry> list(const zam::history::Filter &filter) override
    {
        return m_inner->list(filter);
    }
    std::optional<zam::history::Entry> entry(std::int64_t id) override
    {
        return m_inner->entry(id);
    }
    QString location() const override { return m_inner->location(); }

private:
    struct Timer
    {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        ~Timer()
        {
            g_historyNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now() - start)
                                  .count();
        }
    };
    std::unique_ptr<zam::history::Store> m_inner;
};

BatchSettings settings(const QString &history, bool changedOnly = true)
{
    BatchSettings s;
    s.job.image = siteSettings();
    s.job.changedOnly = changedOnly;
    s.job.once = true;
    s.program = QStringLiteral("bench");
    s.openStore = [history]() -> std::unique_ptr<zam::history::Store> {
        return std::make_unique<TimedStore>(zam::history::SqliteStore::open(history));
    };
    return s;
}

struct Run
{
    double seconds = -1; // until every module was programmed once; -1 if one was not ok
    double moduleSeconds = 0; // the mean time a module spent from the probe's answer to its end
    std::array<double, 4> phases {}; // the mean of each phase
    double historySeconds = 0; // the mean time a module's entries took to commit
    double writeFrames = 0; // the mean write frames a module received
    double lineSeconds = 0; // the mean time a module's frames took on the line at 9600 bit/s
};

struct LogFigures
{
    int writeFrames = 0;
    int lineBytes = 0; // requests and replies
};

// From zam-sim's frame log: "< *000003\x0D", "> OK\x0D  (note)".
LogFigures logFigures(const QString &log)
{
    QFile file(log);
    LogFigures figures;
    if (!file.open(QIODevice::ReadOnly))
        return figures;
    while (!file.atEnd()) {
        QByteArray line = file.readLine().trimmed();
        if (!line.startsWith("< ") && !line.startsWith("> "))
            continue;
        if (line.startsWith("< *"))
            ++figures.writeFrames;
        line = line.mid(2);
        if (const qsizetype note = line.indexOf("  ("); note >= 0)
            line.truncate(note);
        // Each \xHH is one byte.
        figures.lineBytes += int(line.size() - 3 * line.count("\\x"));
    }
    return figures;
}

Run programAtOnce(int n, const QString &history, const QString &logs, bool changedOnly)
{
    std::vector<std::unique_ptr<Sim>> sims;
    for (int i = 0; i < n; ++i)
        sims.push_back(std::make_unique<Sim>(
            QStringList { QStringLiteral("--log"), logs + QStringLiteral("/sim%1.log").arg(i) }));
    g_historyNanos = 0;
    Run run;
    bool allOk = true;
    int results = 0;
    {
        BatchRunner runner(settings(history, changedOnly));
        QObject::connect(&runner, &BatchRunner::moduleFinished,
            [&](const QString &, const zam::batch::ModuleResult &r) {
                ++results;
                allOk = allOk && r.outcome == zam::batch::Outcome::Ok;
                run.moduleSeconds += r.seconds / n;
                for (std::size_t p = 0; p < r.phaseSeconds.size(); ++p)
                    run.phases[p] += r.phaseSeconds[p] / n;
            });
        QObject::connect(&runner, &BatchRunner::allEnded, qApp, &QCoreApplication::quit);
        QElapsedTimer timer;
        timer.start();
        for (const auto &sim : sims)
            runner.addPort(sim->path, sim->path);
        QCoreApplication::exec();
        run.seconds = timer.nsecsElapsed() / 1e9;
    }
    run.historySeconds = g_historyNanos / 1e9 / n;
    sims.clear(); // each log is complete once its module has ended
    for (int i = 0; i < n; ++i) {
        const LogFigures figures = logFigures(logs + QStringLiteral("/sim%1.log").arg(i));
        run.writeFrames += figures.writeFrames / double(n);
        // A start bit, 8 data bits and a stop bit a byte.
        run.lineSeconds += figures.lineBytes * 10 / 9600.0 / n;
    }
    if (!allOk || results != n)
        run.seconds = -1;
    return run;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // --ports N...: only those port counts, and no CPU figures.
    std::vector<int> counts { 1, 4, 8, 16, 32 };
    const QStringList arguments = QCoreApplication::arguments();
    const bool portsOnly = arguments.size() > 2 && arguments[1] == QLatin1String("--ports");
    if (portsOnly) {
        counts.clear();
        for (int i = 2; i < arguments.size(); ++i)
            counts.push_back(arguments[i].toInt());
    }
    QTemporaryDir dir;
    const QString history = dir.filePath(QStringLiteral("history.sqlite"));
    const QString logs = dir.filePath(QStringLiteral("logs"));
    QDir().mkpath(logs);
    zam::history::SqliteStore::open(history); // made once, before the jobs

    std::printf(
        "Batch programming at 9600 bit/s (probe, identify, backup, send, verify, history),\n"
        "a site's settings onto factory-fresh modules; the median of 3 runs\n");
    const int runs = 3;
    double moduleSeconds[2] = {};
    double lineSeconds[2] = {};
    for (const bool changedOnly : { true, false }) {
        std::printf(changedOnly ? "Writing only the addresses that differ:\n"
                                : "Writing every address (--write-all):\n");
        std::printf("  ports   time (s)  / 1 port   module (s)  identify backup  send  verify  "
                    "history (s)  write frames  line (s)\n");
        double one = 0;
        for (int n : counts) {
            std::vector<Run> times;
            for (int r = 0; r < runs; ++r)
                times.push_back(programAtOnce(n, history, logs, changedOnly));
            std::sort(times.begin(), times.end(),
                [](const Run &a, const Run &b) { return a.seconds < b.seconds; });
            const Run &median = times[runs / 2];
            if (one == 0) {
                one = median.seconds;
                moduleSeconds[changedOnly ? 0 : 1] = median.moduleSeconds;
                lineSeconds[changedOnly ? 0 : 1] = median.lineSeconds;
            }
            std::printf("  %5d   %8.2f  %8.3f   %10.2f  %8.2f %6.2f %5.2f %7.2f  %11.3f  %12.1f"
                        "  %8.2f   (runs: %.2f %.2f %.2f)\n",
                n, median.seconds, median.seconds / one, median.moduleSeconds, median.phases[0],
                median.phases[1], median.phases[2], median.phases[3], median.historySeconds,
                median.writeFrames, median.lineSeconds, times[0].seconds, times[1].seconds,
                times[2].seconds);
        }
        std::printf("  goals: 16 ports at most 1.05 times one, 32 ports at most 1.10\n");
    }
    if (moduleSeconds[1] > 0)
        std::printf("Per module, writing only what differs against writing every address: line "
                    "time %.3f, station time %.3f (goal: line time at most 0.6)\n",
            lineSeconds[0] / lineSeconds[1], moduleSeconds[0] / moduleSeconds[1]);
    if (portsOnly)
        return 0;

    // A job probing a port where nothing answers, for a while.
    {
        Sim absent({ QStringLiteral("--absent") });
        BatchSettings s = settings(history);
        s.job.once = false;
        BatchRunner runner(s);
        runner.addPort(absent.path, absent.path);
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit); // the job settles in
        QCoreApplication::exec();
        const double cpu0 = cpuSeconds();
        QElapsedTimer timer;
        timer.start();
        QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        const double wall = timer.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpu0;
        runner.stop();
        runner.wait();
        std::printf("Waiting on a port with no module: %.3f s CPU in %.1f s = %.2f %% of a core "
                    "(goal: under 1 %%)\n",
            cpu, wall, 100.0 * cpu / wall);
    }

    // A job whose module stays plugged in after it was programmed, for a while.
    {
        Sim present({});
        BatchSettings s = settings(history);
        s.job.once = false;
        BatchRunner runner(s);
        QObject::connect(&runner, &BatchRunner::stateChanged,
            [&](const QString &, zam::batch::JobState state, int, int) {
                if (state == zam::batch::JobState::Done)
                    QCoreApplication::quit();
            });
        runner.addPort(present.path, present.path);
        QCoreApplication::exec(); // programmed
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        const double cpu0 = cpuSeconds();
        QElapsedTimer timer;
        timer.start();
        QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        const double wall = timer.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpu0;
        runner.stop();
        runner.wait();
        std::printf("Waiting for a programmed module to be removed: %.3f s CPU in %.1f s = %.2f "
                    "%% of a core (goal: under 1 %%)\n",
            cpu, wall, 100.0 * cpu / wall);
    }
    return 0;
}
