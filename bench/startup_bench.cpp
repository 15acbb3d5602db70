// Time from process start until the main window is first painted: zamcfg against a bare Qt main
// window of the same size, several runs each, interleaved. Prints medians and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double startOnce(const QString &program)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY"))
        && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No stray ports: the port list is part of what zamcfg does at start, but not of this figure.
    env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), QString());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    while (process.waitForReadyRead(10000)) {
        if (process.readAllStandardOutput().contains("shown"))
            break;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(10000);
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
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("start-up to first paint, median of %d runs, platform %s\n", runs,
        platform.isEmpty() ? (qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen")
                           : platform.constData());
    std::printf("  zamcfg main window : %8.1f ms\n", z);
    std::printf("  bare Qt main window: %8.1f ms\n", b);
    std::printf("  ratio              : %8.2f  (goal: at most 1.30)\n", z / b);
    return 0;
}
