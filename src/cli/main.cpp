// zamctl: the program's work without the window, for batches of modules and for scripts.
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/jsonlines.h"
#include "cli/options.h"
#include "cli/program.h"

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
        std::fprintf(
            stderr, "zamctl: %s\nTry 'zamctl --help'.\n", parsed.error.toUtf8().constData());
        return kExitUsage;
    }
    if (options.version) {
        std::printf("zamctl " ZAM_VERSION "\n");
        return kExitDone;
    }
    if (options.help) {
        std::fputs(helpText(options.command).toUtf8().constData(), stdout);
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
    console::prepare();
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
