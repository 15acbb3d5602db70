// Time from process start until the main window is first painted: zamcfg against a bare Qt main
// window of the same size, several runs each, interleaved. Prints medians and their ratio, in the
// environment as given and, where dbus-daemon is installed, again with a D-Bus session bus of its
// own, as a desktop has. Without a bus, Qt's accessibility bridge has each program run dbus-launch
// to find or start one before its window first paints.
// "bench_startup N --marks" instead takes zamcfg's start apart step by step (medians of N runs).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// The probe's marks, in ms from the moment the process was started, in the order they came.
using Marks = std::vector<std::pair<std::string, double>>;

QString g_busAddress; // the session bus the probes are given; empty: the environment's

double startOnce(const QString &program, Marks *marks = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!g_busAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), g_busAddress);
    if (marks)
        env.insert(QStringLiteral("ZAM_STARTUP_MARKS"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("DISPLAY"))
        && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No stray ports: the port list is part of what zamcfg does at start, but not of this figure.
    env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), QString());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    QElapsedTimer timer;
    const long long started = monotonicNs();
    timer.start();
    process.start(program, {});
    QByteArray output;
    while (process.waitForReadyRead(10000)) {
        output += process.readAllStandardOutput();
        if (output.contains("shown"))
            break;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(10000);
    if (marks) {
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 3 && fields[0] == "mark")
                marks->emplace_back(
                    fields[1].toStdString(), (fields[2].toLongLong() - started) / 1e6);
        }
    }
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const auto n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString zam = dir + QStringLiteral("/startup_probe_zamcfg");
    const QString bare = dir + QStringLiteral("/startup_probe_bare");
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    if (argc > 2 && QByteArray(argv[2]) == "--marks") {
        startOnce(zam);
        std::vector<std::string> order;
        std::map<std::string, std::vector<double>> steps;
        for (int i = 0; i < runs; ++i) {
            Marks marks;
            startOnce(zam, &marks);
            double previous = 0;
            for (const auto &[name, at] : marks) {
                if (!steps.count(name))
                    order.push_back(name);
                steps[name].push_back(at - previous);
                previous = at;
            }
        }
        std::printf("zamcfg start-up step by step, median of %d runs (ms since the step before;\n"
                    "\"main\" counts from the process's start)\n",
            runs);
        for (const auto &name : order)
            std::printf("  %-14s %8.1f\n", name.c_str(), median(steps[name]));
        return 0;
    }

    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("start-up to first paint, median of %d runs, platform %s\n", runs,
        platform.isEmpty() ? (qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen")
                           : platform.constData());
    const auto series = [&](const char *environment) {
        // One warm-up each, so both find the libraries in the page cache.
        startOnce(zam);
        startOnce(bare);
        std::vector<double> zamTimes, bareTimes;
        for (int i = 0; i < runs; ++i) {
            zamTimes.push_back(startOnce(zam));
            bareTimes.push_back(startOnce(bare));
        }
        const double z = median(zamTimes);
        const double b = median(bareTimes);
        std::printf("%s\n", environment);
        std::printf("  zamcfg main window : %8.1f ms\n", z);
        std::printf("  bare Qt main window: %8.1f ms\n", b);
        std::printf("  ratio              : %8.2f  (goal: at most 1.30)\n", z / b);
    };
    series(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ? "with the session bus given"
                                                                 : "with no session bus");

    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return 0;
    QProcess bus;
    bus.start(daemon, { QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--print-address=1") });
    if (bus.waitForReadyRead(5000))
        g_busAddress = QString::fromLocal8Bit(bus.readLine()).trimmed();
    if (!g_busAddress.isEmpty())
        series("with a session bus of its own, as on a desktop");
    bus.terminate();
    bus.waitForFinished(5000);
    return 0;
}
