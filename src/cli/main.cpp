// zamctl: the program's work without the window, for batches of modules and for scripts.
#include "cli/commands.h"
#include "cli/options.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Where the window keeps its remembered port.
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("zamctl"));

    const ParseResult parsed = parseCommandLine(QCoreApplication::arguments().mid(1));
    const CliOptions &options = parsed.options;
    if (!parsed.error.isEmpty()) {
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
    return runCommand(options);
}
