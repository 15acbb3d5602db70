// Port check figures: a made-up machine with 3,300 processes (8 open files each) and 8 USB
// adapters. Prints how long checking every port takes as one run (the processes read once) and
// as 8 checks of one port each (read again for each), best and median of the runs.
#include "../tests/ports/fixturesystem.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProcesses = 3300;
constexpr int kFiles = 8;
constexpr int kAdapters = 8;
constexpr int kRuns = 5;

struct Figures
{
    double best = 0;
    double median = 0;
};

// Work runs kRuns times with no warm-up run before, so a slow first run counts too; it shows in
// the median only if others are slow as well.
template <typename F> Figures measure(F work)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // Sorting puts the fastest run first and, of five, the third at index 2. An even kRuns would
    // give the upper of the two middle runs, and zero would read past an empty vector.
    return { ms.front(), ms[ms.size() / 2] };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FixtureSystem system;
    QStringList ports;
    for (int n = 0; n < kAdapters; ++n) {
        UsbAdapter a = FixtureSystem::cp2102();
        a.tty = QStringLiteral("ttyUSB%1").arg(n);
        // Each adapter gets its own bus port (2 to 9), device number and serial, padded to four
        // digits: n = 3 gives port 5, 188:3 and 0003.
        a.busPort = 2 + n;
        a.devNumbers = QStringLiteral("188:%1").arg(n);
        a.serial = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        system.addUsb(a);
        ports << QStringLiteral("/dev/ttyUSB%1").arg(n);
    }
    // Pids run from 100 to 3399, 26,400 open files in all, and none of them is one of the ports.
    for (int pid = 100; pid < 100 + kProcesses; ++pid) {
        QStringList files;
        for (int f = 0; f < kFiles; ++f)
            files << QStringLiteral("/tmp/file-%1-%2").arg(pid).arg(f);
        system.addProcess(pid, QStringLiteral("worker"), files);
    }
    // The CTS reading is a fixed answer, so no time for reading a real line enters the figures.
    const DoctorContext context { system.roots(),
        FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
        [](const QString &) {
            return CtsReading { CtsState::On, {} };
        } };

    const Figures run = measure([&] { checkPorts(context, ports); });
    // One timed run covers all eight ports, so its total compares directly with the single run
    // above.
    const Figures each = measure([&] {
        for (const QString &port : ports)
            checkPort(context, port);
    });
    std::printf("port check, %d ports, %d processes with %d open files each (best / median of "
                "%d runs)\n",
        kAdapters, kProcesses, kFiles, kRuns);
    std::printf("    one run, processes read once   %8.1f / %8.1f ms\n", run.best, run.median);
    std::printf("    each port on its own           %8.1f / %8.1f ms\n", each.best, each.median);
    // Both are medians divided by eight: a run of 80 ms counts as 10 ms a port.
    std::printf(
        "    per port: %.1f ms against %.1f ms\n", run.median / kAdapters, each.median / kAdapters);
    return 0;
}
