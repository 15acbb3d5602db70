/*
 * Runs one programming batch from the command line to the exit status. The arguments become a set
 * of options, and the server address, settings file, log and label file are checked in turn, so
 * that a refusal of one of them returns before the runner exists or a port has a job. After that
 * the runner works the ports, while the station, the label source and the uploader are attached to
 * it and control rests in the Qt event loop. The loop is entered only when something can still
 * happen in it. At the end the jobs are stopped and waited for before the last upload, and that
 * comes before the summary.
 */
#include "cli/program.h"

#include "batch/batchrunner.h"
#include "batch/storefactory.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/helpwords.h"
#include "cli/interrupts.h"
#include "cli/output.h"
#include "cli/settingsinput.h"
#include "cli/station.h"
#include "cli/stationlabels.h"
#include "cli/teamhistory.h"
#include "files/linkrule.h"
#include "files/settingsapply.h"
#include "history/historystore.h"
#include "history/sqlitestore.h"
#include "history/teamsync.h"
#include "ports/portlist.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <set>

namespace {

// A template rather than the final text: it holds marks such as {port-example}, so it is shown
// only through programHelp(), which passes it to withHelpPassages(). The options and defaults it
// states are set in parse() and ProgramOptions, so a change there needs one here too.
constexpr auto kHelp
    = "Usage: zamctl program FILE [--port P]... [--all-ports] [--once] [--no-verify]\n"
      "                         [--write-all] [--log FILE.csv] [--json] [--site TEXT]\n"
      "                         [--labels FILE.csv | --ask-label] [--allow-reuse]\n"
      "                         [--history-server URI] [--insecure-server]\n"
      "\n"
      "Programs every module plugged into the ports with the settings of FILE (the built-in\n"
      "settings with FILE loaded onto them). On each port, at the same time as on the others:\n"
      "waits until a module answers, identifies it, backs up its settings into the history,\n"
      "writes the addresses whose byte the backup found otherwise, reads every address back,\n"
      "then waits until the module is removed before the next one. A module that stays connected is programmed once. Ctrl+C stops every\n"
      "port at the end of its current frame and prints a summary.\n"
      "\n"
      "Options:\n"
      "  --port P       a port to program on; give it once for each port\n"
      "  --all-ports    every port \"zamctl ports\" lists, and ports that appear later\n"
      "  --once         one module on each port, then end; a port that does not open ends\n"
      "                 at once (without --once it is tried again every 2 seconds)\n"
      "  --no-verify    do not read the settings back; every address is then written\n"
      "  --write-all    write every address, not only those the backup found otherwise\n"
      "  --log FILE     append each result to FILE as a line of CSV (with a header line\n"
      "                 when FILE is new), written out at once\n"
      "  --site TEXT    the site note every entry carries; also whose labels count as\n"
      "                 used before (without it, every labelled module's)\n"
      "  --labels FILE  no module is written without a label: FILE is a CSV of port and\n"
      "                 label (\"{port-example},D-0142\"), for a fixture whose sockets are\n"
      "                 labelled; the labels of a port go to its modules in order, and a\n"
      "                 module on a port with none left is not written\n"
      "  --ask-label    no module is written without a label: each module found asks for\n"
      "                 one line on standard input (a barcode scanner types it and Enter);\n"
      "                 an empty line leaves the module unwritten\n"
      "  --allow-reuse  write under a label already given in this run, or already in the\n"
      "                 history for a module of the site; without it such a label is\n"
      "                 refused (--ask-label asks again)\n"
      "  --history-server URI\n"
      "                 the team's history server (default: ZAMCFG_HISTORY_SERVER): each\n"
      "                 module's entries go up to it once the module is done, and a label\n"
      "                 another laptop gave counts as used before\n"
      "  --insecure-server\n"
      "                 use that server without checking that it is the team's (a lab's\n"
      "                 server only; warned about each time)\n"
      "  --json         one JSON object a line on standard output instead of the result\n"
      "                 lines, as each port is opened, finds a module, passes every tenth\n"
      "                 address and ends a module, then a summary (see zamctl(1))\n"
      "\n"
      "Each module gives one line on standard output when it is done, fields separated by\n"
      "tabs: the time, the port, series and revision, the outcome (ok with the number of\n"
      "addresses written, already set; verified, verify mismatch at the addresses, or what\n"
      "failed and where), the seconds it took, the number of its\n"
      "Send in the history (#17; - when not recorded) and its label (- when none). A module\n"
      "whose revision lacks a setting that FILE changes gets a warning on standard error\n"
      "naming the setting. On a\n"
      "terminal, standard error also shows a status line for each port. Each result is in\n"
      "the history and the log before it is printed. When standard output can no longer be\n"
      "written (piped into head, say), the modules under way are still finished and\n"
      "recorded, no new one is started, and the summary comes on standard error.\n"
      "\n"
      "Exit status: 0 every module ok; 1 a verify mismatch; 3 a module failed, was left\n"
      "incomplete or was sent but not verified; 2 usage or file error, standard output among\n"
      "them; 4 no port could be opened.\n";

// What parse() leaves for runProgramCommand(). An empty string in an option's field means that the
// option was not given, which is unambiguous because parse() refuses an empty value for it.
struct ProgramOptions
{
    QString file;
    // In the order given, with repeats kept; addPort() later deals with two names that lead to one
    // device.
    QStringList ports;
    bool allPorts = false;
    bool once = false;
    // On unless --no-verify is given, the one switch here that turns something off.
    bool verify = true;
    bool writeAll = false;
    QString log;
    bool json = false;
    QString labels; // --labels FILE
    bool askLabel = false;
    bool allowReuse = false;
    // Goes both into the batch settings and to the label book, so the entries written and the
    // labels looked up share one site.
    QString site;
    QString historyServer; // empty: ZAMCFG_HISTORY_SERVER
    bool insecureServer = false;
    bool help = false;
};

// Empty error when the line makes sense.
QString parse(const QStringList &arguments, ProgramOptions &o)
{
    // Collected first and counted after the loop, so the file may stand before, between or after
    // the options.
    QStringList operands;
    // Only the first "program" is the command. In "program program" the second one is an operand,
    // so a settings file may have that name.
    bool seenCommand = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Takes the following argument as the option's value and moves i past it, so the loop does
        // not read it again as an option or operand. A missing or empty value returns false and
        // leaves both i and the target as they were. The value is not examined further: one that
        // starts with a dash is taken too.
        auto value = [&](QString &into) -> bool {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return false;
            into = arguments[++i];
            return true;
        };
        if (arg == QLatin1String("--port")) {
            QString port;
            if (!value(port))
                return QStringLiteral("--port needs a value");
            // Ports add up over repeated options, whereas a repeated --log or --site keeps the
            // last value.
            o.ports << port;
        } else if (arg.startsWith(QLatin1String("--port="))) {
            // "--port=" is 7 characters long, so a size of 7 means that nothing follows the equals
            // sign. "--port=COM3" has 11, and mid(7) gives "COM3". No other option has this joined
            // form: "--log=x" ends as an unknown option.
            if (arg.size() == 7)
                return QStringLiteral("--port needs a value");
            o.ports << arg.mid(7);
        } else if (arg == QLatin1String("--log")) {
            if (!value(o.log))
                return QStringLiteral("--log needs a value");
        } else if (arg == QLatin1String("--all-ports")) {
            o.allPorts = true;
        } else if (arg == QLatin1String("--once")) {
            o.once = true;
        } else if (arg == QLatin1String("--no-verify")) {
            o.verify = false;
        } else if (arg == QLatin1String("--write-all")) {
            o.writeAll = true;
        } else if (arg == QLatin1String("--json")) {
            o.json = true;
        } else if (arg == QLatin1String("--labels")) {
            if (!value(o.labels))
                return QStringLiteral("--labels needs a value");
        } else if (arg == QLatin1String("--site")) {
            if (!value(o.site))
                return QStringLiteral("--site needs a value");
        } else if (arg == QLatin1String("--history-server")) {
            if (!value(o.historyServer))
                return QStringLiteral("--history-server needs a value");
        } else if (arg == QLatin1String("--insecure-server")) {
            o.insecureServer = true;
        } else if (arg == QLatin1String("--ask-label")) {
            o.askLabel = true;
        } else if (arg == QLatin1String("--allow-reuse")) {
            o.allowReuse = true;
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            // Noted without returning, so a mistake elsewhere on the line is still reported:
            // "program --help --bogus" gives the unknown option, not the help.
            o.help = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            // The size test lets a lone "-" through to the operands. A bare "--" is refused here
            // like any other unknown option.
            return QStringLiteral("program: unknown option ") + arg;
        } else if (!seenCommand && arg == QLatin1String("program")) {
            seenCommand = true;
        } else {
            operands << arg;
        }
    }
    // Comes before the checks on operands and ports, so "program --help" needs neither.
    if (o.help)
        return {};
    if (operands.size() != 1)
        return QStringLiteral("program takes 1 operand(s), not %1").arg(operands.size());
    o.file = operands[0];
    // Both forms may be given together; the named ports are then started first and the listed ones
    // join them.
    if (o.ports.isEmpty() && !o.allPorts)
        return QStringLiteral("program needs the ports: --port P for each, or --all-ports");
    if (!o.labels.isEmpty() && o.askLabel)
        return QStringLiteral("program takes --labels FILE or --ask-label, not both");
    // Reuse only means something when labels are given out, so the option alone is taken as a
    // mistake.
    if (o.allowReuse && o.labels.isEmpty() && !o.askLabel)
        return QStringLiteral("--allow-reuse goes with --labels FILE or --ask-label");
    return {};
}

// Starts a job on the port, unless a job of this batch already runs on the device it leads to
// (the same name, a link, a path through /dev/../): the port is programmed once, and said so.
void addPort(BatchRunner &runner, Station &station, const QString &name, const QString &location)
{
    // The comparison is made on the location, not the name, so two different names for one device
    // are caught. A non-empty result is the port that already has the job, and the station is told
    // of both names.
    if (const QString same = runner.portOnDevice(location); !same.isEmpty())
        station.samePort(name, same);
    else
        runner.addPort(name, location);
}

// Starts a job on every listed port that has none yet.
void addAllPorts(BatchRunner &runner, Station &station, std::set<QString> &seen)
{
    for (const PortEntry &port : listSerialPorts()) {
        // insert() reports true only for a name not met before, so repeated calls start nothing
        // twice. Names are never taken out: an adapter that goes and comes back under its old name
        // gets no second job from here, and a second name for a busy device is reported once.
        if (seen.insert(port.name).second)
            addPort(runner, station, port.name, port.location);
    }
}

} // namespace

// Finds the command before the line is parsed, by looking for the first argument that is neither
// an option nor an option's value. "--port COM3 program a.txt" gives true; "-o program read" gives
// false, as "program" is there the value of -o. The list below therefore also holds options that
// parse() does not accept. An option whose value is not skipped here would have that value taken
// for the command.
bool isProgramCommand(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Skip the values of the options that take one.
        if (arg == QLatin1String("--port") || arg == QLatin1String("-o")
            || arg == QLatin1String("--output") || arg == QLatin1String("--log")
            || arg == QLatin1String("--labels") || arg == QLatin1String("--site")
            || arg == QLatin1String("--label") || arg == QLatin1String("--history-server")) {
            // Together with the loop's own step this passes the option and its value.
            ++i;
            continue;
        }
        // Switches have no value to skip, and "--port=COM3" carries its own.
        if (arg.startsWith(QLatin1Char('-')))
            continue;
        // The first operand decides; a later "program" does not count.
        return arg == QLatin1String("program");
    }
    return false;
}

QString programHelp()
{
    return withHelpPassages(kHelp);
}

// Blocks until the batch is over and returns the process's exit status. It runs the event loop, so
// a QCoreApplication must exist before the call. The arguments still include the word "program",
// which parse() drops.
int runProgramCommand(const QStringList &arguments)
{
    ProgramOptions options;
    if (const QString error = parse(arguments, options); !error.isEmpty()) {
        say(QStringLiteral("zamctl: %1\nTry 'zamctl program --help'.").arg(error));
        return kExitUsage;
    }
    if (options.help) {
        console::write(stdout, programHelp().toStdString());
        return kExitDone;
    }

    // TeamHistory takes the general options, so only the two fields about the server are carried
    // over and the rest keep their defaults.
    CliOptions serverOptions;
    serverOptions.historyServer = options.historyServer;
    serverOptions.insecureServer = options.insecureServer;
    TeamHistory team(serverOptions);
    // As for every command: no password and no trail for a server that is not proved the team's.
    if (const QString refused = team.addressProblem(); !refused.isEmpty()) {
        say(QStringLiteral("zamctl: ") + refused);
        return kExitUsage;
    }
    if (const QString insecure = team.insecureWarning(); !insecure.isEmpty())
        say(QStringLiteral("zamctl: warning: ") + insecure);

    const SettingsInput file = readSettingsInput(options.file);
    if (!file.bytes)
        return kExitUsage;
    // The file is laid over the built-in settings, so what it does not mention keeps its built-in
    // value. This one image serves every port.
    const zam::Image image = zam::applySettingsFile(zam::kDefaultSettings, *file.bytes);

    // Stays null without --log, and the station is handed the bare pointer. Declared before the
    // station so that the open file outlives it.
    std::unique_ptr<QFile> log;
    if (!options.log.isEmpty()) {
        // Checked before the open, because opening would already follow the link and could create
        // or extend the file it leads to.
        if (!linksMayBeFollowed(QFile::encodeName(options.log).toStdString())) {
            say(QStringLiteral("zamctl: cannot write the log %1: it is another user's link in a "
                               "shared folder")
                    .arg(options.log));
            return kExitUsage;
        }
        log = std::make_unique<QFile>(options.log);
        // Append keeps the results of earlier runs; a missing file is created.
        if (!log->open(QIODevice::WriteOnly | QIODevice::Append)) {
            say(QStringLiteral("zamctl: cannot write the log %1: %2")
                    .arg(options.log, log->errorString()));
            return kExitUsage;
        }
        // An existing but empty file gets the header too, not only a new one. The names must stay
        // in the order of the fields in the lines appended later. The flush puts the header on
        // file even if no result follows.
        if (log->size() == 0) {
            log->write("time,port,module,outcome,details,seconds,entry,warnings,label,written\n");
            log->flush();
        }
    }

    StationLabels::Options labelOptions;
    labelOptions.askStdin = options.askLabel;
    labelOptions.allowReuse = options.allowReuse;
    if (!options.labels.isEmpty()) {
        // Read before any port is started, so a bad label file ends the run with no module
        // touched.
        if (const QString error = StationLabels::readFile(options.labels, labelOptions.fileLabels);
            !error.isEmpty()) {
            say(QStringLiteral("zamctl: ") + error);
            return kExitUsage;
        }
    }

    BatchSettings settings;
    settings.job.image = image;
    settings.job.verify = options.verify;
    settings.job.changedOnly = !options.writeAll;
    settings.job.once = options.once;
    // Either source of labels sets this, and it also decides below whether a StationLabels is
    // made.
    settings.job.requireLabel = options.askLabel || !options.labels.isEmpty();
    settings.site = options.site;
    settings.program = QString::fromLatin1(zam::history::kProgramCli);
    // The message and the usable flag are tested separately, and neither ends the run.
    const HistoryCheck history = prepareHistory();
    if (!history.message.isEmpty())
        say(QStringLiteral("zamctl: warning: %1").arg(history.message));
    // Each job opens it again, so a history made usable meanwhile is used; until then no module
    // is written, as none can be backed up.
    settings.openStore = defaultStoreFactory();
    if (!history.usable)
        say(QStringLiteral("zamctl: warning: no module is written while its backup cannot be "
                           "kept."));
    // The station and the labels refer to the runner, so it is declared before them and destroyed
    // after them.
    BatchRunner runner(settings);
    Station station(runner, log.get(), options.json, !options.askLabel);
    LabelBook book(settings.openStore, options.site, team.labelServer());
    // Each module's entries go up once it is done, on a thread of their own, so no port and no
    // label waits for the server.
    std::unique_ptr<zam::history::TeamSync> sync;
    // The last upload failure told to the user. A success clears it, so the same trouble coming
    // back later is said again. The handlers below hold a reference to it, and it is declared
    // after sync and so would be destroyed first: sync must be reset before this function returns,
    // as is done at the end.
    QString uploadTrouble;
    if (team.named()) {
        sync = std::make_unique<zam::history::TeamSync>(zam::history::defaultHistoryPath());
        sync->setServer(team.uri(), QString(), team.trust());
        QObject::connect(
            &runner, &BatchRunner::moduleFinished, sync.get(), &zam::history::TeamSync::uploadNow);
        // With sync as the context object too, the connection ends when sync is destroyed.
        QObject::connect(sync.get(), &zam::history::TeamSync::failed, sync.get(),
            [&uploadTrouble](const QString &message, bool) {
                // Said once for each new reason; the entries wait for the next upload.
                if (message == uploadTrouble)
                    return;
                uploadTrouble = message;
                say(QStringLiteral("zamctl: warning: %1; the entries stay on this computer "
                                   "until the server can be reached.")
                        .arg(message));
            });
        QObject::connect(sync.get(), &zam::history::TeamSync::uploaded, sync.get(),
            [&uploadTrouble](int) { uploadTrouble.clear(); });
    }
    std::unique_ptr<StationLabels> labels;
    // Made before the first port is added, so the label source is in place when a module is found.
    // labelOptions is moved from here and must not be read afterwards.
    if (settings.job.requireLabel)
        labels = std::make_unique<StationLabels>(runner, book, std::move(labelOptions),
            [&station](const QJsonObject &line) { station.json(line); });

    // Every port stops at the end of its frame; a second Ctrl+C ends at once.
    Interrupts interrupts([&] {
        station.interrupted();
        runner.stop();
        // With no job yet (no port seen), no job's end would ever end the loop.
        if (!runner.running())
            QCoreApplication::quit();
    });

    // One listing serves to look up the location of every name given with --port.
    const QList<PortEntry> listed = listSerialPorts();
    for (const QString &name : options.ports)
        addPort(runner, station, name, portLocation(listed, name));
    // Seeded with the names already handled above. Otherwise --all-ports would come upon them
    // again and report each running port as a duplicate of itself.
    std::set<QString> seen(options.ports.begin(), options.ports.end());
    QTimer watch;
    if (options.allPorts) {
        addAllPorts(runner, station, seen);
        // Adapters plugged in later get a job too.
        QObject::connect(&watch, &QTimer::timeout, &runner, [&] {
            // A port that turns up after Ctrl+C must not start a new job while the others are
            // finishing.
            if (!runner.stopping())
                addAllPorts(runner, station, seen);
        });
        watch.start(2000);
    }
    // Without a job or the prospect of one, nothing would end the loop. With --all-ports --once
    // and no port listed, it is skipped and the summary follows at once; with --all-ports alone it
    // waits for an adapter to appear.
    if (runner.running() || (options.allPorts && !options.once))
        QCoreApplication::exec();
    // The watch goes first so that it adds no more jobs. stop() only asks the jobs to end and
    // wait() holds until they have, so the history is complete before the upload.
    watch.stop();
    runner.stop();
    runner.wait();
    // What the last modules recorded (every job has ended) goes up before the summary, within
    // the bound of any command's upload.
    sync.reset();
    if (team.named())
        team.uploadHistoryFile(uploadTrouble);
    // Comes last, as its return value is the exit status for the whole batch.
    return station.finish();
}
