// A production line's day at a programming station: MODULES modules (1,000 unless given) through
// 4 ports of zam-sim, each pulled and a fresh one plugged in as a technician does, every third one
// swapped within 150 ms while the station still says it is done. Prints the modules programmed
// and verified (and whether the history holds each exactly once: Backup, Send, Verify), the
// resident memory from module 100 to the last, the open file descriptors at the start and the
// end, and the median time per module against one module programmed alone.
//
//   bench_soak [MODULES] [--line]
//
// --line emulates the 9600 bit/s line (a module then takes about 2.5 s); without it zam-sim
// answers at once, so the soak is about the station and not the wire.
#include "batch/batchrunner.h"
#include "batch/jobtext.h"
#include "history/sqlitestore.h"
#include "simchild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kPorts = 4;
constexpr int kQuickSwapEvery = 3; // every third module on a port is swapped within 150 ms
constexpr int kSwapGapMs = 150;
constexpr int kMissedAfterMs = 30000; // a plugged module with no result by then was missed

zam::Image stationImage()
{
    zam::Image image = zam::kDefaultSettings;
    image[0] = 3;
    image[4] = 77;
    image[84] = 25;
    return image;
}

BatchSettings settings(const QString &history)
{
    BatchSettings s;
    s.job.image = stationImage();
    s.program = QStringLiteral("bench");
    s.openStore = [history]() -> std::unique_ptr<zam::history::Store> {
        return zam::history::SqliteStore::open(history);
    };
    return s;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int openDescriptors()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::NoDotAndDotDot | QDir::System)
                                .size());
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QStringList simArguments(bool line)
{
    QStringList arguments { QStringLiteral("--absent") };
    if (!line)
        arguments << QStringLiteral("--no-delay");
    return arguments;
}

// One module programmed alone on a port of its own: its time in seconds, -1 when not ok.
double oneAlone(const QString &history, bool line)
{
    Sim sim(simArguments(line));
    BatchSettings s = settings(history);
    s.job.once = true;
    BatchRunner runner(s);
    double seconds = -1;
    QObject::connect(&runner, &BatchRunner::moduleFinished,
        [&](const QString &, const zam::batch::ModuleResult &r) {
            if (r.outcome == zam::batch::Outcome::Ok)
                seconds = r.seconds;
        });
    QObject::connect(&runner, &BatchRunner::allEnded, qApp, &QCoreApplication::quit);
    if (sim.process.processId() <= 0)
        return -1;
    ::kill(static_cast<pid_t>(sim.process.processId()), SIGUSR1);
    runner.addPort(sim.path, sim.path);
    QCoreApplication::exec();
    return seconds;
}

// The technician at one port: plugs a module in, waits for its result, pulls it and waits until
// the station has seen it go, or swaps it for the next at once.
struct Bench
{
    int total = 0;
    int plugged = 0;
    int finished = 0;
    int ok = 0;
    int missed = 0;
    int quickSwaps = 0;
    long rssAt100 = -1;
    std::vector<double> seconds;
    std::set<std::int64_t> sendIds;
    bool duplicateId = false;
    int simsEnded = 0;
    int extraResults = 0;

    struct Port
    {
        std::unique_ptr<Sim> sim;
        bool present = false;
        int modules = 0; // plugged in on this port
        bool awaitingRemoval = false; // pulled; the next goes in once the job waits again
        bool awaitingResult = false; // plugged in, no result yet
        std::unique_ptr<QTimer> missedTimer;
    };
    std::map<QString, Port> ports;
    BatchRunner *runner = nullptr;

    void toggle(Port &p)
    {
        // A pid of 0 would signal this whole process group.
        const qint64 pid = p.sim->process.processId();
        if (pid <= 0) {
            std::printf("  zam-sim on %s ended (exit %d): %s\n", qPrintable(p.sim->path),
                p.sim->process.exitCode(), p.sim->process.readAllStandardError().constData());
            std::fflush(stdout);
            ++simsEnded;
            runner->stop();
            return;
        }
        ::kill(static_cast<pid_t>(pid), SIGUSR1);
        p.present = !p.present;
    }

    void plugNext(const QString &name)
    {
        Port &p = ports[name];
        if (plugged >= total) {
            finishIfDone();
            return;
        }
        ++plugged;
        ++p.modules;
        p.awaitingResult = true;
        toggle(p);
        p.missedTimer->start(kMissedAfterMs);
    }

    void finishIfDone()
    {
        if (finished + missed >= total && !runner->stopping())
            runner->stop();
    }

    void moduleFinished(const QString &name, const zam::batch::ModuleResult &r)
    {
        Port &p = ports[name];
        if (!p.awaitingResult) {
            // A second result for one module, or one for a module that was never plugged in.
            ++extraResults;
            std::printf("  %s: a result with no new module: %s\n", qPrintable(name),
                qPrintable(JobText::outcome(r)));
            std::fflush(stdout);
            return;
        }
        p.awaitingResult = false;
        p.missedTimer->stop();
        ++finished;
        if (r.outcome == zam::batch::Outcome::Ok) {
            ++ok;
        } else {
            std::printf("  %s: module %d of the port: %s\n", qPrintable(name), p.modules,
                qPrintable(JobText::outcome(r)));
            std::fflush(stdout);
        }
        seconds.push_back(r.seconds);
        if (!sendIds.insert(r.historyId).second)
            duplicateId = true;
        if (finished == 100)
            rssAt100 = residentKiB();
        if (finished % 100 == 0) {
            std::printf("  %d modules, %ld KiB resident\n", finished, residentKiB());
            std::fflush(stdout);
        }
        if (!p.present)
            return;
        toggle(p); // pulled
        if (plugged < total && p.modules % kQuickSwapEvery == 0) {
            ++quickSwaps;
            QTimer::singleShot(kSwapGapMs, runner, [this, name] { plugNext(name); });
        } else {
            p.awaitingRemoval = true;
            finishIfDone();
        }
    }

    void stateChanged(const QString &name, zam::batch::JobState state)
    {
        Port &p = ports[name];
        if (p.awaitingRemoval && state == zam::batch::JobState::Waiting) {
            p.awaitingRemoval = false;
            plugNext(name);
        }
    }

    // No result in time: the station missed the module; pull it and go on.
    void moduleMissed(const QString &name)
    {
        Port &p = ports[name];
        ++missed;
        p.awaitingResult = false;
        std::printf("  missed a module on %s\n", qPrintable(name));
        if (p.present)
            toggle(p);
        p.awaitingRemoval = true;
        finishIfDone();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int count = 1000;
    bool line = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool number = false;
        const int n = arg.toInt(&number);
        if (arg == QLatin1String("--line")) {
            line = true;
        } else if (number && n > 0) {
            count = n;
        } else {
            std::fprintf(stderr, "usage: bench_soak [MODULES] [--line]\n");
            return 2;
        }
    }

    QTemporaryDir dir;
    const QString history = dir.filePath(QStringLiteral("history.sqlite"));
    zam::history::SqliteStore::open(history); // made once, before the jobs
    const QString aloneHistory = dir.filePath(QStringLiteral("alone.sqlite"));
    zam::history::SqliteStore::open(aloneHistory);

    std::printf("Soak: %d modules through %d ports of zam-sim (%s), every %drd swapped within "
                "%d ms\n",
        count, kPorts, line ? "9600 bit/s" : "no line delay", kQuickSwapEvery, kSwapGapMs);
    std::fflush(stdout);
    std::vector<double> alone;
    for (int r = 0; r < 3; ++r)
        alone.push_back(oneAlone(aloneHistory, line));

    Bench bench;
    bench.total = count;
    for (int i = 0; i < kPorts; ++i) {
        auto sim = std::make_unique<Sim>(simArguments(line));
        const QString name = sim->path;
        bench.ports[name].sim = std::move(sim);
    }
    const int fdStart = openDescriptors();
    const long rssStart = residentKiB();
    QElapsedTimer wall;
    wall.start();
    {
        BatchRunner runner(settings(history));
        bench.runner = &runner;
        QObject::connect(&runner, &BatchRunner::moduleFinished,
            [&](const QString &port, const zam::batch::ModuleResult &r) {
                bench.moduleFinished(port, r);
            });
        QObject::connect(&runner, &BatchRunner::stateChanged,
            [&](const QString &port, zam::batch::JobState state, int, int) {
                bench.stateChanged(port, state);
            });
        QObject::connect(&runner, &BatchRunner::allEnded, qApp, &QCoreApplication::quit);
        for (auto &[name, port] : bench.ports) {
            port.missedTimer = std::make_unique<QTimer>();
            port.missedTimer->setSingleShot(true);
            const QString portName = name;
            QObject::connect(port.missedTimer.get(), &QTimer::timeout, &runner,
                [&bench, portName] { bench.moduleMissed(portName); });
            runner.addPort(name, name);
            bench.plugNext(name);
        }
        QCoreApplication::exec();
        for (auto &[name, port] : bench.ports)
            port.missedTimer.reset();
    }
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const long rssEnd = residentKiB();
    const int fdEnd = openDescriptors();

    // The history: one Backup, one Send and one Verify for each module, and nothing else.
    std::map<zam::history::Kind, int> kinds;
    int verifyMismatches = 0;
    {
        auto store = zam::history::SqliteStore::open(history);
        zam::history::Filter all;
        all.limit = 0;
        for (const auto &e : store->list(all)) {
            ++kinds[e.kind];
            if (e.kind == zam::history::Kind::Verify && e.received && *e.received != stationImage())
                ++verifyMismatches;
        }
    }
    const int backups = kinds[zam::history::Kind::Backup];
    const int sends = kinds[zam::history::Kind::Send];
    const int verifies = kinds[zam::history::Kind::Verify];
    const bool once = backups == bench.finished && sends == bench.finished
        && verifies == bench.finished && !bench.duplicateId && verifyMismatches == 0
        && bench.extraResults == 0;

    std::printf("Modules programmed and verified: %d of %d (%d results, %d more for no new "
                "module, %d missed, %d quick swaps) in %.0f s\n",
        bench.ok, count, bench.finished, bench.extraResults, bench.missed, bench.quickSwaps,
        elapsed);
    std::printf("History: %d Backup, %d Send, %d Verify (%d verify reading otherwise): each module "
                "exactly once: %s (goal: all %d, each once)\n",
        backups, sends, verifies, verifyMismatches, once ? "yes" : "NO", count);
    if (bench.rssAt100 > 0)
        std::printf("Resident memory: %ld KiB at start, %ld KiB at module 100, %ld KiB at the end: "
                    "grew %+.2f MB from module 100 (goal: under 2 MB)\n",
            rssStart, bench.rssAt100, rssEnd, (rssEnd - bench.rssAt100) / 1024.0);
    else
        std::printf("Resident memory: %ld KiB at start, %ld KiB at the end (fewer than 100 "
                    "modules: no figure from module 100)\n",
            rssStart, rssEnd);
    std::printf(
        "Open file descriptors: %d at start, %d at the end (goal: equal)\n", fdStart, fdEnd);
    const double aloneMedian = median(alone);
    const double soakMedian = median(bench.seconds);
    std::printf("Time per module: median %.3f s in the soak, %.3f s alone: %.2f times\n",
        soakMedian, aloneMedian, aloneMedian > 0 ? soakMedian / aloneMedian : 0.0);
    return bench.ok == count && once ? 0 : 1;
}
