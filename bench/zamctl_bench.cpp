// zamctl as a user meets it, a whole process each time, in a scratch folder with no team server:
//  (a) "zamctl --version": the start-up alone;
//  (b) "zamctl get" on zam-sim's 9600 bit/s line, beside bench_bare_get doing the same exchanges
//      on the same line (raw termios, no Qt, no history). Runs take turns; medians and best.
#include "simchild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QProcessEnvironment g_env;

double runOnce(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(g_env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(30000);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
    return ms;
}

struct Figure
{
    double best;
    double median;
};

Figure summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return { times.front(), times[times.size() / 2] };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString zamctl = QStringLiteral(ZAMCTL_PATH);
    const QString bare = dir + QStringLiteral("/bench_bare_get");
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    // Nothing of this machine's settings or history: no server, a history of the bench's own.
    QTemporaryDir scratch;
    g_env = QProcessEnvironment::systemEnvironment();
    g_env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    g_env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    g_env.insert(QStringLiteral("ZAMCFG_HISTORY"), scratch.filePath(QStringLiteral("h.sqlite")));
    g_env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), QString());
    g_env.remove(QStringLiteral("ZAMCFG_HISTORY_SERVER"));

    runOnce(zamctl, { QStringLiteral("--version") });
    std::vector<double> versions;
    for (int i = 0; i < runs; ++i)
        versions.push_back(runOnce(zamctl, { QStringLiteral("--version") }));
    const Figure version = summary(versions);
    std::printf("(a) zamctl --version, whole process, best / median of %d runs: %.1f / %.1f ms\n",
        runs, version.best, version.median);

    Sim sim({});
    const int getRuns = std::max(3, runs / 4);
    runOnce(bare, { sim.path });
    std::vector<double> gets, bares;
    for (int i = 0; i < getRuns; ++i) {
        gets.push_back(
            runOnce(zamctl, { QStringLiteral("--port"), sim.path, QStringLiteral("get") }));
        bares.push_back(runOnce(bare, { sim.path }));
    }
    const Figure get = summary(gets);
    const Figure base = summary(bares);
    std::printf("(b) 9600 bit/s line, whole process, best / median of %d runs\n", getRuns);
    std::printf("    zamctl get %.1f / %.1f ms   bare termios client %.1f / %.1f ms   "
                "slower by %.1f %% / %.1f %% (goal: at most 3 %%)\n",
        get.best, get.median, base.best, base.median, (get.best / base.best - 1) * 100,
        (get.median / base.median - 1) * 100);
    return 0;
}
