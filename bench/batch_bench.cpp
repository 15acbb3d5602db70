// Batch programming figures against zam-sim with the 9600 bit/s line emulation:
//  (a) 1, 4 and 8 modules programmed at once (backup, send, verify, recorded in a history file),
//      and the time for 8 divided by the time for 1;
//  (b) the CPU a job uses while it waits on a port where no module answers, and while a module
//      it has programmed stays plugged in (each probe then reads an address back).
#include "batch/batchrunner.h"
#include "history/sqlitestore.h"
#include "simchild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

BatchSettings settings(const QString &history)
{
    BatchSettings s;
    s.job.image = zam::kDefaultSettings;
    s.job.image[0] = 3;
    s.job.once = true;
    s.program = QStringLiteral("bench");
    s.openStore = [history]() -> std::unique_ptr<zam::history::Store> {
        return zam::history::SqliteStore::open(history);
    };
    return s;
}

// Seconds until every module on n ports has been programmed once; -1 if one was not ok.
double programAtOnce(int n, const QString &history)
{
    std::vector<std::unique_ptr<Sim>> sims;
    for (int i = 0; i < n; ++i)
        sims.push_back(std::make_unique<Sim>(QStringList {}));
    BatchRunner runner(settings(history));
    bool allOk = true;
    int results = 0;
    QObject::connect(&runner, &BatchRunner::moduleFinished,
        [&](const QString &, const zam::batch::ModuleResult &r) {
            ++results;
            allOk = allOk && r.outcome == zam::batch::Outcome::Ok;
        });
    QObject::connect(&runner, &BatchRunner::allEnded, qApp, &QCoreApplication::quit);
    QElapsedTimer timer;
    timer.start();
    for (const auto &sim : sims)
        runner.addPort(sim->path, sim->path);
    QCoreApplication::exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return allOk && results == n ? seconds : -1;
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
    QTemporaryDir dir;
    const QString history = dir.filePath(QStringLiteral("history.sqlite"));
    zam::history::SqliteStore::open(history); // made once, before the jobs

    std::printf(
        "Batch programming at 9600 bit/s (probe, identify, backup, send, verify, history)\n");
    const int runs = 3;
    double best[9] = {};
    for (int n : { 1, 4, 8 }) {
        std::vector<double> times;
        for (int r = 0; r < runs; ++r)
            times.push_back(programAtOnce(n, history));
        std::sort(times.begin(), times.end());
        best[n] = times[runs / 2];
        std::printf("  %d module(s) at once: median %.2f s (runs:", n, best[n]);
        for (double t : times)
            std::printf(" %.2f", t);
        std::printf(")\n");
    }
    std::printf("  time for 8 / time for 1: %.3f (goal: at most 1.15)\n", best[8] / best[1]);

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
