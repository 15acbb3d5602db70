// zamctl: the program's work without the window, for batches of modules and for scripts.
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/jsonlines.h"
#include "cli/options.h"
#include "cli/program.h"
#include "link/lowlatency.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

int run(const QStringList &arguments)
{
    const ParseResult parsed = parseCommandLine(arguments);
    const CliOptions &options = parsed.options;
    if (!parsed.error.isEmpty()) {
        if (arguments.contains(QStringLiteral("--json"))) {
            QJsonObject line = JsonLines::line(options.command, QStringLiteral("result"));
            JsonLines::addFailure(line, JsonLines::Failure::Usage, parsed.error);
            line.insert(QStringLiteral("exit"), kExitUsage);
            JsonLines::write(line);
        }
        console::write(
            stderr, "zamctl: " + parsed.error.toStdString() + "\nTry 'zamctl --help'.\n");
        return kExitUsage;
    }
    if (options.version) {
        std::printf("zamctl " ZAM_VERSION "\n");
        return kExitDone;
    }
    if (options.help) {
        console::write(stdout, helpText(options.command).toStdString());
        return kExitDone;
    }
    const int status = runCommand(options);
    // Data that never reached its reader (a full disk behind a redirection, a closed pipe) is a
    // failure, not a success; nor is "differences found" when the differences were lost. A
    // verify's mismatch stays: it tells of the module, and was said on standard error.
    const bool answerLost = status == kExitDone
        || (status == kExitDifferent && options.command != QLatin1String("send")
            && options.command != QLatin1String("restore"));
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && answerLost) {
        std::fputs("Error writing to standard output\n", stderr);
        return kExitUsage;
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // Qt's MinGW build can crash freeing a thread's regular-expression JIT stack when the thread
    // ends (seen at exit under load); the interpreter is quick enough for the patterns used here.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
    console::prepare();
    // Ctrl+C, SIGTERM or a closed terminal during a transfer leave no port at 1 ms behind.
    LowLatency::giveBackOnSignals();
    // Nothing here needs GLib's event loop, and Qt's own starts quicker. Programs started from
    // here get the environment as it was.
    const bool glibChosen = qEnvironmentVariableIsSet("QT_NO_GLIB");
    if (!glibChosen)
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    if (!glibChosen)
        qunsetenv("QT_NO_GLIB");
    QCoreApplication::setApplicationName(QStringLiteral("zamctl"));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (isProgramCommand(arguments)) {
        const int status = runProgramCommand(arguments);
        console::restore();
        return status;
    }
    const int status = run(arguments);
    console::restore();
#if defined(__SANITIZE_ADDRESS__)
    return status; // the leak check runs at exit
#else
    // The command has closed the port and the history and flushed its output: nothing is left
    // that Qt's teardown, piece by piece, would still have to do.
    std::fflush(stdout);
    std::_Exit(status);
#endif
}
