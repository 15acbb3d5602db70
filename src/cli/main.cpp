// zamctl: the program's work without the window, for batches of modules and for scripts.
#include "cli/commands.h"
#include "cli/jsonlines.h"
#include "cli/options.h"
#include "cli/program.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    // A reader that goes away (zamctl ... | head) must not end the process in the middle of a
    // Send: a closed pipe shows as a write error, which stops the printing and nothing else.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zamctl"));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (isProgramCommand(arguments))
        return runProgramCommand(arguments);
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
            stderr, "zamctl: %s\nTry 'zamctl --help'.\n", parsed.error.toLocal8Bit().constData());
        return kExitUsage;
    }
    if (options.version) {
        std::printf("zamctl " ZAM_VERSION "\n");
        return kExitDone;
    }
    if (options.help) {
        std::fputs(helpText(options.command).toLocal8Bit().constData(), stdout);
        return kExitDone;
    }
    const int status = runCommand(options);
    // Data that never reached its reader (a full disk behind a redirection, a closed pipe) is a
    // failure, not a success.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == kExitDone) {
        std::fputs("Error writing to standard output\n", stderr);
        return kExitUsage;
    }
    return status;
}
