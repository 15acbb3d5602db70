// zamctl as a script or a technician runs it: the real executable against zam-sim on a
// pseudo-terminal.
#include "cli/plantedlink.h"
#include "cli/zamctlprocess.h"
#include "files/filestest.h"
#include "files/specialfiles.h"
#include "link/simprocess.h"

#include "files/settingsapply.h"
#include "history/sqlitestore.h"
#include "link/serialport.h"
#include "model/tables.h"
#include "ports/portmemory.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Run = ZamctlRun;

// Runs the real executable to its end and gives back its exit status, standard output and standard
// error. The child gets this test's own environment with the NAME=value pairs added, and a pair
// replaces a variable of the same name. Tests that need a working folder, a special output or a
// process still running start a QProcess themselves.
Run zamctl(const QStringList &arguments, const QStringList &extraEnvironment = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A pair is split at its first equals sign, so the value may hold more of them:
    // "ZAMCFG_EXTRA_PORTS=/dev/zz-second:/dev/aa-first" sets ZAMCFG_EXTRA_PORTS to
    // "/dev/zz-second:/dev/aa-first".
    for (const QString &pair : extraEnvironment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return runZamctl(arguments, env);
}

// The path, not the contents, of a settings file under ZAM_TEST_DATA, for commands that open the
// file themselves. With the variable unset the path begins at /settings, and the commands find no
// file there.
QString dataFile(const char *name)
{
    return qEnvironmentVariable("ZAM_TEST_DATA") + QStringLiteral("/settings/")
        + QString::fromLatin1(name);
}

// The text expected from the image command: one line per address in rising order, the address
// padded to three digits and the value in plain decimal, so 77 at address 4 is "004 77".
QByteArray imageLines(const zam::Image &image)
{
    QByteArray lines;
    for (int a = 0; a < zam::kAddressCount; ++a)
        lines += QString::asprintf("%03d %d\n", a, image[a]).toLatin1();
    return lines;
}

// The full image a module should hold after the named file is sent. It is laid over the built-in
// settings because a settings file may name just some of the addresses, and the tests compare
// whole memories.
zam::Image loaded(const char *name)
{
    return zam::applySettingsFile(zam::kDefaultSettings, fixture(name).toStdString());
}

} // namespace

// Each test starts its own simulator where it needs a port, so no module state passes from one
// test to the next. A slot whose name ends in _data supplies the rows for the slot of the same
// name, which then runs once per row. The exit statuses checked here are 0 for success, 1 for a
// difference or mismatch found, 2 for usage and file errors, 3 for a module that fails to answer
// properly and 4 for a port that does not open.
class TestZamctl : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and before each data row. Clearing the remembered port
    // keeps a port stored by one test from being picked up by a later command that names none.
    void init() { PortMemory::write(QString()); }

    void versionAndHelp()
    {
        const Run version = zamctl({ QStringLiteral("--version") });
        QCOMPARE(version.status, 0);
        // The version macro is joined to the text around it at compile time, so it has to be a
        // string literal.
        QCOMPARE(version.out, QByteArray("zamctl " ZAM_VERSION "\n"));

        const Run help = zamctl({ QStringLiteral("--help") });
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: zamctl"));
        // The general help is not enough: each command named here must answer --help itself, with
        // its own name in the usage line, for example "Usage: zamctl ports".
        for (const char *command : { "ports", "identify", "get", "send", "image", "diff" }) {
            const Run one = zamctl({ QString::fromLatin1(command), QStringLiteral("--help") });
            QCOMPARE(one.status, 0);
            QVERIFY2(one.out.startsWith(QByteArray("Usage: zamctl ") + command), one.out);
        }
    }

    // None of these rows needs a module or an existing file. The names a.zam and b.zam are never
    // created, so a command that went as far as opening them would give a different message and
    // fail the test.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList {};
        QTest::newRow("unknown command") << QStringList { "put" };
        QTest::newRow("unknown option") << QStringList { "get", "--fast" };
        QTest::newRow("send without file") << QStringList { "send" };
        QTest::newRow("image with two files") << QStringList { "image", "a.zam", "b.zam" };
        QTest::newRow("diff with one side") << QStringList { "diff", "module" };
        QTest::newRow("--verify on get") << QStringList { "get", "--verify" };
        QTest::newRow("-o on send") << QStringList { "send", "a.zam", "-o", "b" };
        QTest::newRow("--port without value") << QStringList { "identify", "--port" };
        // What the module holds is known only from the backup.
        QTest::newRow("--changed-only without the backup")
            << QStringList { "send", "a.zam", "--changed-only", "--no-backup" };
        QTest::newRow("--changed-only on get") << QStringList { "get", "--changed-only" };
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = zamctl(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        // Status 2 is also what an unreadable file gives, so the status alone does not prove a
        // usage error. The "zamctl: " prefix and the pointer to --help tell the two apart.
        QVERIFY2(run.err.startsWith("zamctl: ") && run.err.contains("--help"), run.err);
    }

    void portsListsTheExtraPorts()
    {
        // The extra ports are given in one variable, separated by colons, and deliberately out of
        // order, so that the check below can see that the listing is sorted.
        const Run run = zamctl({ QStringLiteral("ports") },
            { QStringLiteral("ZAMCFG_EXTRA_PORTS=/dev/zz-second:/dev/aa-first") });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains("/dev/zz-second\n"), run.out);
        QVERIFY(run.out.indexOf("/dev/aa-first\n") < run.out.indexOf("/dev/zz-second\n"));
        // indexOf gives -1 for text that is not found, and -1 is less than any real position.
        // Without this line the order check above would pass even if the first port were missing
        // from the output.
        QVERIFY(run.out.indexOf("/dev/aa-first\n") >= 0);
    }

    void identify()
    {
        // Revision b has to come back as "2b"; a simulator started without --revision answers
        // "2e", as rememberedPort shows, so the reply must really come from this module.
        SimProcess sim({ QStringLiteral("--revision"), QStringLiteral("b") });
        const Run run = zamctl({ QStringLiteral("identify"), QStringLiteral("--port"), sim.path });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray("2b\n"));
        QVERIFY(run.err.isEmpty());
    }

    // Nothing given: the port the window remembers; nothing remembered: a usage error.
    void rememberedPort()
    {
        SimProcess sim;
        // init has cleared the remembered port, so this run has neither an option nor a memory to
        // go by, and the simulator that is already running must not be found by itself.
        Run run = zamctl({ QStringLiteral("identify") });
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("--port"), run.err);

        // The port is stored by this process and read by the child, so the memory has to be
        // something both share outside their own address space.
        PortMemory::write(sim.path);
        run = zamctl({ QStringLiteral("identify") });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray("2e\n"));
    }

    // The built-in settings read back give the file the window saves with them.
    void getBuiltInToStandardOutput()
    {
        SimProcess sim;
        const Run run = zamctl({ QStringLiteral("get"), QStringLiteral("--port"), sim.path });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, fixture("builtin.zam"));
        // Standard error is no terminal here: no progress line.
        QVERIFY2(run.err.isEmpty(), run.err);
    }

    // A memory beyond the lists' items and the fields' bounds, saved by the window right after a
    // Get, and by zamctl get: the same bytes.
    void getWritesWhatTheWindowSaves()
    {
        // The built-in settings would not show a value that one of the two programs clips or
        // drops, so the module starts with a memory chosen for this comparison.
        const zam::Image memory = distinctMemory();
        SimProcess sim({}, &memory);
        QTemporaryDir dir;
        const QString cli = dir.filePath(QStringLiteral("cli.zam"));
        const Run run = zamctl({ QStringLiteral("get"), QStringLiteral("--port"), sim.path,
            QStringLiteral("-o"), cli });
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.isEmpty());

        // From here the real window runs inside the test process. The save dialog is answered in
        // advance with a path, so nothing waits for a user.
        ScriptedDialogs dialogs;
        dialogs.saveAnswers << dir.filePath(QStringLiteral("window.zam"));
        zam::ProgramData data;
        TMain window(data, &dialogs);
        const QString location = sim.path;
        // The factory ignores the port name the window asks for and opens the simulator's path
        // instead. zamctl has already ended by now, so the two do not compete for the port.
        window.setPortFactory(
            [location](const QString &) { return std::make_unique<SerialPort>(location); });
        // The save has to follow the get: the window writes the settings it currently holds, and
        // before the get those are not the module's.
        window.GetButtonClick();
        window.SaveSettingsClick();
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(readBytes(cli), readBytes(dir.filePath(QStringLiteral("window.zam"))));
    }

    // A failed get leaves no file, and leaves an older one as it was.
    void failedGetWritesNoFile_data()
    {
        // One fault strikes in the middle of reading, when half of the settings are already in
        // hand, and the other at the very first contact. Neither may leave anything behind.
        QTest::addColumn<QStringList>("simArguments");
        QTest::addColumn<int>("status");
        QTest::newRow("no reply at 050") << QStringList { "--fault", "silent@read:050" } << 3;
        QTest::newRow("garbled probe") << QStringList { "--fault", "garbage@probe" } << 3;
    }

    void failedGetWritesNoFile()
    {
        QFETCH(QStringList, simArguments);
        QFETCH(int, status);
        SimProcess sim(simArguments);
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.zam"));
        const QString old = dir.filePath(QStringLiteral("old.zam"));
        QVERIFY(writeBytes(old, "older contents\n"));
        // The same failure is run against a name that does not exist yet and one that does, since
        // creating a file and replacing one can go wrong in different ways.
        for (const QString &target : { fresh, old }) {
            const Run run = zamctl({ QStringLiteral("get"), QStringLiteral("--port"), sim.path,
                QStringLiteral("-o"), target });
            QCOMPARE(run.status, status);
            QVERIFY2(run.err.startsWith("Could not read data from ZAM.\n\nEnsure Link 1 is off"),
                run.err);
        }
        QVERIFY(!QFile::exists(fresh));
        QCOMPARE(readBytes(old), QByteArray("older contents\n"));
        // The whole folder is listed, not just the two names, so that a temporary file left over
        // from an abandoned write would show.
        QCOMPARE(entries(dir.path()), QStringList { QStringLiteral("old.zam") });
    }

    void getIntoSpecialTargets_data() { addSpecialTargetRows(); }

    // As root, get -o onto a device node or a FIFO once replaced it with a regular file. Each is
    // written in place and stays what it was; a link stays a link, and the file it names is
    // replaced.
    void getIntoSpecialTargets()
    {
        // target says what kind of thing is made, after is the kind the name must still have when
        // the command is done, and written says where the settings must have landed: a file name
        // in the folder, "fifo", or empty when there is nothing to read back.
        QFETCH(QString, target);
        QFETCH(QString, after);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QString named = makeTarget(QDir(dir.path()), target);
        if (named.isEmpty())
            QSKIP("this target cannot be made here (a device node needs root)");
        // The listing is taken after the target is made and before the command runs, so any later
        // difference comes from the command.
        const QStringList before = entries(dir.path());
        // The reader has to be there before zamctl starts, because opening a FIFO for writing
        // blocks until someone has it open for reading. For other targets there is no pipe to
        // open, and the next line lets that pass.
        FifoReader reader(dir.filePath(QStringLiteral("pipe.zam")));
        QVERIFY(target != QLatin1String("fifo") || reader.isOpen());

        SimProcess sim;
        const Run run = zamctl({ QStringLiteral("get"), QStringLiteral("--port"), sim.path,
            QStringLiteral("-o"), named });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), run.err);
        QVERIFY(run.out.isEmpty());

        QCOMPARE(pathKind(named), after);
        // The name given to the command may be a link to the device, so the device node is also
        // checked under its own name. A regular file put in its place would otherwise go unnoticed
        // behind an intact link.
        if (target.contains(QLatin1String("device")))
            QCOMPARE(pathKind(dir.filePath(QStringLiteral("null.zam"))),
                QStringLiteral("character device 1,3"));
        if (written == QLatin1String("fifo"))
            QCOMPARE(reader.readAll(), fixture("builtin.zam"));
        else if (!written.isEmpty())
            QCOMPARE(readBytes(dir.filePath(written)), fixture("builtin.zam"));
        // The folder may gain one entry at most: the file a link named that did not exist before.
        // A file that was already there, a FIFO or a device adds nothing, so a stray temporary
        // file fails the comparison.
        QStringList expected = before;
        if (!written.isEmpty() && written != QLatin1String("fifo") && !expected.contains(written))
            expected << written;
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
    }

    // A FIFO whose reader comes later is waited for, as a copy onto it would be: a script may
    // start its reader after zamctl.
    void getWaitsForTheFifosReader()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe.zam"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        SimProcess sim;
        QProcess process;
        // The process is started directly instead of through zamctl(), which returns after the
        // command has ended; here the test has to act while the command is still waiting.
        process.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("get"), QStringLiteral("--port"), sim.path, QStringLiteral("-o"),
                fifo });
        QVERIFY(process.waitForStarted());
        // waitForFinished gives false when the time runs out, so this demands that the command is
        // still alive after a second and a half without a reader. Giving up at once, or replacing
        // the FIFO with a file, would end it sooner.
        QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
        FifoReader reader(fifo);
        QVERIFY(reader.isOpen());
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // Bytes written to a FIFO stay in the pipe while a reader holds it open, so they can still
        // be read after zamctl has exited.
        QCOMPARE(reader.readAll(), fixture("builtin.zam"));
        QCOMPARE(pathKind(fifo), QStringLiteral("fifo"));
    }

    // "-o -" is standard output, as in other tools, not a file named "-".
    void getToDash()
    {
        SimProcess sim;
        QTemporaryDir dir;
        QProcess process;
        // The command runs inside an empty folder, so a file literally named "-" would appear in
        // the listing checked at the end.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("get"), QStringLiteral("--port"), sim.path, QStringLiteral("-o"),
                QStringLiteral("-") });
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), fixture("builtin.zam"));
        QVERIFY(entries(dir.path()).isEmpty());
    }

    // -o resolves a link itself, so the system's guard never sees it: the same rule holds here.
    void getThroughAPlantedLink_data() { addPlantedLinkRows(); }
    void getThroughAPlantedLink()
    {
        QFETCH(QString, owner);
        QFETCH(bool, sticky);
        QFETCH(bool, inFolder);
        QFETCH(bool, followed);
        QTemporaryDir dir;
        const PlantedLink planted(dir.path(), owner, sticky, inFolder);
        // ready is false when the link could not be made or given its owner. Handing a file to
        // another account needs root, so the rows with a foreign owner cannot be set up without
        // it, and the test must not go on to judge a link that is not as described.
        QVERIFY(planted.ready);
        SimProcess sim;
        // The history is pointed into the temporary folder, so the run leaves no entry in the
        // history of the user who runs the tests.
        const Run run = zamctl({ QStringLiteral("get"), QStringLiteral("--port"), sim.path,
                                   QStringLiteral("-o"), planted.path },
            { QStringLiteral("ZAMCFG_HISTORY=") + dir.filePath(QStringLiteral("h.sqlite")) });
        // Where the link may be followed, the victim is meant to be overwritten: that is the proof
        // that the write went through. Elsewhere the command must fail and the victim must keep
        // the bytes it was made with.
        if (followed) {
            QCOMPARE(run.status, 0);
            QCOMPARE(planted.victimNow(), fixture("builtin.zam"));
        } else {
            QCOMPARE(run.status, 2);
            QCOMPARE(run.err, QByteArray("Error opening file for writing\n"));
            QCOMPARE(planted.victimNow(), PlantedLink::victimBytes());
        }
        // The link itself must survive in either case. When the link is a folder on the way, the
        // path names an ordinary file inside it, so the check would not apply and is let through.
        QVERIFY(QFileInfo(planted.path).isSymLink() || inFolder);
    }

    // zam-sim's frame log and memory dump, opened by name, keep the same rule.
    void simulatorThroughAPlantedLink_data() { addPlantedLinkRows(); }
    void simulatorThroughAPlantedLink()
    {
        QFETCH(QString, owner);
        QFETCH(bool, sticky);
        QFETCH(bool, inFolder);
        QFETCH(bool, followed);
        for (const QString &option : { QStringLiteral("--log"), QStringLiteral("--dump") }) {
            // A new folder and a new victim for each option, because the pass with --log changes
            // the victim in the rows where the link is followed.
            QTemporaryDir dir;
            const PlantedLink planted(dir.path(), owner, sticky, inFolder);
            QVERIFY(planted.ready);
            QProcess sim;
            sim.start(QStringLiteral(ZAM_SIM_PATH),
                { QStringLiteral("--no-delay"), option, planted.path });
            QVERIFY(sim.waitForStarted(5000));
            // A log that may not be written stops the simulator at its start, with status 1. A
            // dump that may not be written does not: the simulator runs normally, and the refusal
            // shows in the untouched victim after it has ended.
            if (option == QLatin1String("--log") && !followed) {
                QVERIFY(sim.waitForFinished(5000));
                QCOMPARE(sim.exitCode(), 1);
                QVERIFY2(
                    sim.readAllStandardError().contains("cannot write log"), qPrintable(option));
            } else {
                // The first line of output is the port's path and tells that the simulator is up.
                // The loop collects output until a whole line is there and gives up after five
                // seconds without any, in which case the next check fails.
                while (!sim.canReadLine() && sim.waitForReadyRead(5000)) { }
                QVERIFY(sim.readLine().startsWith("/dev/"));
                // The dump is looked at after the simulator has ended, so it is asked to stop in
                // an orderly way and waited for. A kill would give it no chance to finish its
                // work.
                sim.terminate();
                QVERIFY(sim.waitForFinished(5000));
            }
            if (followed) {
                // The log's contents depend on the session, so it is enough that the victim
                // changed. A dump has a known beginning, the line for address 000.
                QVERIFY2(planted.victimNow() != PlantedLink::victimBytes(), qPrintable(option));
                if (option == QLatin1String("--dump"))
                    QVERIFY(planted.victimNow().startsWith("000 "));
            } else {
                QCOMPARE(planted.victimNow(), PlantedLink::victimBytes());
            }
        }
    }

    void getIntoAFolderThatIsNotThere()
    {
        SimProcess sim;
        QTemporaryDir dir;
        // The missing folder must not be created on the way: the failure is reported as any other
        // unwritable target, and the temporary folder stays empty.
        const Run run = zamctl({ QStringLiteral("get"), QStringLiteral("--port"), sim.path,
            QStringLiteral("-o"), dir.filePath(QStringLiteral("missing/set.zam")) });
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QByteArray("Error opening file for writing\n"));
        QVERIFY(entries(dir.path()).isEmpty());
    }

    void portThatDoesNotOpen()
    {
        const Run run = zamctl(
            { QStringLiteral("get"), QStringLiteral("--port"), QStringLiteral("/dev/zam-absent") });
        // A port that cannot be opened has its own status, 4, so a script can tell it from a
        // module that is connected but does not answer, which gives 3.
        QCOMPARE(run.status, 4);
        QVERIFY2(run.err.startsWith(
                     "Unable to open /dev/zam-absent.\n\nPort may be in use by another program."),
            run.err);
    }

    void moduleThatDoesNotListen()
    {
        SimProcess sim({ QStringLiteral("--fault"), QStringLiteral("silent@probe") });
        const Run run = zamctl({ QStringLiteral("identify"), QStringLiteral("--port"), sim.path });
        QCOMPARE(run.status, 3);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("Could not read data from ZAM."), run.err);
    }

    // A reply out of step (sent twice, or a line that never stops sending) fails the command at
    // the address where it showed, whichever command meets it: nothing is shifted into the next
    // address, nothing is applied or saved, nothing is written after it, and the history says
    // where it ended.
    void outOfStepFailsTheCommand_data()
    {
        QTest::addColumn<QStringList>("arguments"); // SIM: the port, FILE: the settings file
        QTest::addColumn<QString>("fault");
        // An entry such as "Send 2 20" reads as a send that ended with status 2 at address 20.
        // Status 0 goes with address -1, as nothing failed, and a failure before any address was
        // reached also has -1.
        QTest::addColumn<QStringList>("history"); // "Kind status address", oldest first
        QTest::addColumn<int>("written"); // the module holds FILE up to this address; -1: none

        const QStringList send { "send", "FILE", "--port", "SIM" };
        QTest::newRow("identify: identity twice") << QStringList { "identify", "--port", "SIM" }
                                                  << "double@identify" << QStringList {} << -1;
        QTest::newRow("identify: a line that never stops")
            << QStringList { "identify", "--port", "SIM" } << "flood" << QStringList {} << -1;
        QTest::newRow("get: read reply twice at 010")
            << QStringList { "get", "--port", "SIM" } << "double@read:010"
            << QStringList { "Get 2 10" } << -1;
        QTest::newRow("get: a line that never stops")
            << QStringList { "get", "--port", "SIM" } << "flood" << QStringList { "Get 2 -1" }
            << -1;
        // The backup comes before the first write, so its failure leaves the module as it was and
        // no Send entry is recorded.
        QTest::newRow("send: backup read twice at 030")
            << send << "double@read:030" << QStringList { "Backup 2 30" } << -1;
        // The acknowledgement is what arrives twice, so the write at 020 has already taken effect.
        // Addresses 000 to 020 therefore hold the file's values and 021 onwards the built-in ones.
        QTest::newRow("send: acknowledgement twice at 020")
            << send << "double@write:020" << QStringList { "Backup 0 -1", "Send 2 20" } << 20;
        // Without --no-backup the backup would be the first to read 040 and would meet the fault.
        // Leaving it out lets all 100 writes finish, so the fault falls on the reading that
        // verifies them.
        QTest::newRow("send: read back twice at 040")
            << send + QStringList { "--verify", "--no-backup" } << "double@read:040"
            << QStringList { "Send 0 -1", "Verify 2 40" } << 99;
        QTest::newRow("station: backup read twice at 010")
            << QStringList { "program", "FILE", "--port", "SIM", "--once" } << "double@read:010"
            << QStringList { "Backup 2 10" } << -1;
    }

    void outOfStepFailsTheCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, fault);
        QFETCH(QStringList, history);
        QFETCH(int, written);

        QTemporaryDir dir;
        const QString historyFile = dir.filePath(QStringLiteral("history.sqlite"));
        SimProcess sim({ QStringLiteral("--fault"), fault });
        // replaceInStrings replaces the text wherever it occurs in an argument, so no row may use
        // SIM or FILE inside another word.
        arguments.replaceInStrings(QStringLiteral("SIM"), sim.path);
        arguments.replaceInStrings(QStringLiteral("FILE"), dataFile("handwritten.zam"));
        const Run run = zamctl(arguments, { QStringLiteral("ZAMCFG_HISTORY=") + historyFile });
        QCOMPARE(run.status, 3);
        // The program command reports its results in a form of its own, so for it the status, the
        // history and the memory are what is checked.
        if (arguments.first() != QLatin1String("program")) {
            QVERIFY(run.out.isEmpty());
            QVERIFY2(run.err.contains("Could not read data from ZAM."), run.err);
        }

        QStringList recorded;
        // identify records nothing, and then there may be no history file. That counts as an empty
        // history and is compared with the row's empty list.
        if (QFile::exists(historyFile)) {
            zam::history::Filter all;
            all.limit = 0;
            auto entries = zam::history::SqliteStore::open(historyFile)->list(all);
            // The rows list their entries oldest first, so the entries are put in the order of
            // their ids whatever order the store returns them in.
            std::sort(entries.begin(), entries.end(),
                [](const auto &a, const auto &b) { return a.id < b.id; });
            for (const auto &e : entries) {
                recorded << QStringLiteral("%1 %2 %3")
                                .arg(zam::history::kindName(e.kind))
                                .arg(int(e.status))
                                .arg(e.failedAddress);
                // A Get that failed keeps no settings to show as read.
                if (e.kind == zam::history::Kind::Get)
                    QVERIFY(!e.image);
            }
        }
        QCOMPARE(recorded, history);

        const zam::Image file = loaded("handwritten.zam");
        const zam::Image memory = sim.memory();
        // This checks both sides of the point of failure. With written at 20, address 20 must hold
        // the file's value and 21 the built-in one; with -1 no address qualifies, and the whole
        // memory must be unchanged.
        for (int a = 0; a < zam::kAddressCount; ++a)
            QCOMPARE(int(memory[a]), int(a <= written ? file[a] : zam::kDefaultSettings[a]));
    }

    // What the window holds after starting with the file reaches the module, and the sim loads
    // the same file onto its memory alike.
    void sendFile()
    {
        SimProcess sim;
        const Run run = zamctl({ QStringLiteral("send"), QStringLiteral("--port"), sim.path,
            dataFile("handwritten.zam"), QStringLiteral("--verify") });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), run.err);
        const zam::Image expected = loaded("handwritten.zam");
        // If the file happened to equal the built-in settings, a send that wrote nothing would
        // pass the comparison below.
        QVERIFY(expected != zam::kDefaultSettings);
        QCOMPARE(sim.memory(), expected);

        SimProcess fromFile({ QStringLiteral("--file"), dataFile("handwritten.zam") });
        QCOMPARE(fromFile.memory(), expected);
    }

    void simWithAFileItCannotRead()
    {
        QProcess sim;
        sim.start(QStringLiteral(ZAM_SIM_PATH),
            { QStringLiteral("--file"), QStringLiteral("/nonexistent/site.zam") });
        // The simulator must end by itself without printing a port. Starting with the built-in
        // settings instead would let a test run against a memory it did not ask for.
        QVERIFY(sim.waitForFinished(10000));
        QCOMPARE(sim.exitCode(), 2);
        QVERIFY(sim.readAllStandardOutput().isEmpty());
        QVERIFY(sim.readAllStandardError().contains("cannot read settings file"));
    }

    void simStartedWithAFileIsWhatGetSees()
    {
        SimProcess sim({ QStringLiteral("--file"), dataFile("handwritten.zam") });
        // The settings go round in full: from the file into the simulator, out through get, into a
        // new file and through image. The images are compared instead of the files' text, because
        // a handwritten file may spell the same settings differently from what get writes.
        const Run got = zamctl({ QStringLiteral("get"), QStringLiteral("--port"), sim.path });
        QCOMPARE(got.status, 0);
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("got.zam"));
        QVERIFY(writeBytes(copy, got.out));
        const Run image = zamctl({ QStringLiteral("image"), copy });
        QCOMPARE(image.out, imageLines(loaded("handwritten.zam")));
    }

    void sendOnlyWhatTheRevisionHas()
    {
        // An older revision lacks some addresses. The send still succeeds, the addresses the
        // revision admits take the file's values, and the others must keep what the module had.
        SimProcess sim({ QStringLiteral("--revision"), QStringLiteral("a") });
        const Run run = zamctl({ QStringLiteral("send"), QStringLiteral("--port"), sim.path,
            dataFile("handwritten.zam") });
        QCOMPARE(run.status, 0);
        const zam::Image sent = loaded("handwritten.zam");
        const zam::Image memory = sim.memory();
        for (int a = 0; a < zam::kAddressCount; ++a) {
            const auto expected = zam::addressAdmitted(a, 'a') ? sent[a] : zam::kDefaultSettings[a];
            QCOMPARE(int(memory[a]), int(expected));
        }
    }

    void sendUnreadableFile()
    {
        SimProcess sim;
        const Run run = zamctl({ QStringLiteral("send"), QStringLiteral("--port"), sim.path,
            QStringLiteral("nope.zam") });
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QByteArray("Error opening file 'nope.zam' for reading\n"));
        // The simulator logs each request it receives, so an empty log proves that the file was
        // tried before a single byte went to the module.
        QVERIFY(sim.requests().isEmpty());
    }

    // What is no settings file by its kind or size is refused before it is read whole, as the
    // window refuses it: reading /dev/zero to its end would take all memory.
    void notAFileOfSettingsSize_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE: the file, SIM: the port
        QTest::addColumn<QString>("file"); // "big": a valid settings file of more than 1 MB
        QTest::addColumn<QString>("why");
        const QString device = QStringLiteral("it is not a regular file");
        const QString large = QStringLiteral("it is larger than a settings file can be (1 MB)");
        QTest::newRow("image /dev/zero")
            << QStringList { "image", "FILE" } << "/dev/zero" << device;
        QTest::newRow("send /dev/zero")
            << QStringList { "send", "FILE", "--port", "SIM" } << "/dev/zero" << device;
        QTest::newRow("image /dev/null")
            << QStringList { "image", "FILE" } << "/dev/null" << device;
        QTest::newRow("drift: a folder") << QStringList { "drift", "FILE" } << "folder" << device;
        QTest::newRow("image: a file of 1 MB and a byte")
            << QStringList { "image", "FILE" } << "big" << large;
        QTest::newRow("send: a file of 1 MB and a byte")
            << QStringList { "send", "FILE", "--port", "SIM" } << "big" << large;
    }

    void notAFileOfSettingsSize()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, why);
        QTemporaryDir dir;
        // The words "big" and "folder" stand for things made here and are exchanged for their
        // paths before the arguments are filled in. Other rows name a device that already exists.
        if (file == QLatin1String("big")) {
            file = dir.filePath(QStringLiteral("big.zam"));
            QByteArray content("[ZAM SETTINGS FILES]\nMemory004 = 77\n");
            // The header and the one setting take 36 bytes, so 1048541 line ends bring the file to
            // 1048577, one byte over the limit. It is a valid settings file in every other way, so
            // its size must be what gets it refused.
            content.append(1024 * 1024 + 1 - content.size(), '\n');
            QVERIFY(writeBytes(file, content));
        } else if (file == QLatin1String("folder")) {
            file = dir.filePath(QStringLiteral("folder.zam"));
            QVERIFY(QDir().mkpath(file));
        }
        SimProcess sim;
        arguments.replaceInStrings(QStringLiteral("SIM"), sim.path);
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        const Run run = zamctl(arguments,
            { QStringLiteral("ZAMCFG_HISTORY=") + dir.filePath(QStringLiteral("h.sqlite")) });
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err,
            QStringLiteral("Error opening file '%1' for reading: %2\n").arg(file, why).toUtf8());
        QVERIFY(run.out.isEmpty());
        QVERIFY(sim.requests().isEmpty());
    }

    // A file without the settings header (a typo, a CSV, an empty file) loads nothing onto the
    // built-in settings; the window takes it silently, but zamctl would send or show the built-in
    // settings in its name. Every command that takes a settings file refuses it before anything
    // else, naming the file as given.
    void notASettingsFile_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE: the file, SIM: the port
        QTest::addColumn<QByteArray>("content");

        const QByteArray csv("port,label\nttyUSB0,D-0142\n");
        const QStringList send { "send", "FILE", "--port", "SIM" };
        QTest::newRow("send: empty file") << send << QByteArray();
        QTest::newRow("send: a CSV") << send << csv;
        QTest::newRow("send: header misspelt")
            << send << QByteArray("[ZAM SETTINGS FILE]\nMemory000 = 7\n");
        // The header counts only in its exact spelling, and the row after this one adds that it
        // must be the first bracketed line. In both cases the setting below the header is well
        // formed and still must not be taken.
        QTest::newRow("send: header in lower case")
            << send << QByteArray("[zam settings files]\nMemory000 = 7\n");
        QTest::newRow("send: another bracket first")
            << send << QByteArray("[x]\n[ZAM SETTINGS FILES]\nMemory000 = 7\n");
        QTest::newRow("send --verify --no-backup: a CSV")
            << send + QStringList { "--verify", "--no-backup" } << csv;
        QTest::newRow("image: a CSV") << QStringList { "image", "FILE" } << csv;
        // diff reads two sides, so a bad file is tried in each place. In the second row the module
        // is named first, and the check must still come before the module is asked anything.
        QTest::newRow("diff: first side") << QStringList { "diff", "FILE", "BUILTIN" } << csv;
        QTest::newRow("diff: second side, the module first")
            << QStringList { "diff", "--port", "SIM", "module", "FILE" } << csv;
        QTest::newRow("drift: a CSV") << QStringList { "drift", "FILE" } << csv;
        QTest::newRow("program: a CSV")
            << QStringList { "program", "FILE", "--port", "SIM", "--once" } << csv;
    }

    void notASettingsFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // The path as given, "./" and all.
        const QString file = dir.path() + QStringLiteral("/./site.zam");
        QVERIFY(writeBytes(file, content));
        SimProcess sim;
        arguments.replaceInStrings(QStringLiteral("SIM"), sim.path);
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        arguments.replaceInStrings(QStringLiteral("BUILTIN"), dataFile("builtin.zam"));
        const Run run = zamctl(arguments,
            { QStringLiteral("ZAMCFG_HISTORY=") + dir.filePath(QStringLiteral("h.sqlite")) });
        QCOMPARE(run.status, 2);
        QCOMPARE(
            run.err, (file + " is not a settings file: no [ZAM SETTINGS FILES] line\n").toUtf8());
        QVERIFY(run.out.isEmpty());
        // Nothing was sent at all, not even a probe. The memory is compared as well, since that is
        // what a wrongly accepted file would have changed.
        QVERIFY(sim.requests().isEmpty());
        QCOMPARE(sim.memory(), zam::kDefaultSettings);
    }

    // send writes every address unless --changed-only, which writes the addresses whose byte
    // the backup found otherwise and reads every address back, with or without --verify: a byte
    // the backup misread, and so left unwritten, is reported as a mismatch.
    void sendChangedOnly_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<bool>("changedOnly");
        QTest::addColumn<int>("exitStatus");
        QTest::newRow("every address") << QStringList {} << QStringList {} << false << 0;
        QTest::newRow("changed only")
            << QStringList { QStringLiteral("--changed-only") } << QStringList {} << true << 0;
        QTest::newRow("changed only, a backup that misread")
            << QStringList { QStringLiteral("--changed-only") }
            << QStringList { QStringLiteral("--fault"), QStringLiteral("MISREAD") } << true << 1;
    }
    void sendChangedOnly()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, simOptions);
        QFETCH(bool, changedOnly);
        QFETCH(int, exitStatus);
        const zam::Image image = loaded("handwritten.zam");
        QStringList differing;
        QList<int> addresses;
        for (int a = 0; a < zam::kAddressCount; ++a) {
            if (image[a] != zam::kDefaultSettings[a]) {
                // A write frame as the simulator's log spells it: three digits of address, three
                // of value, and the closing carriage return written out as the text \x0D. Value 77
                // at address 4 is logged as "*004077\x0D".
                differing << QString::asprintf("*%03d%03d\\x0D", a, image[a]);
                addresses << a;
            }
        }
        // At least three differing addresses are needed: the second is the one misread, and others
        // must be left to show that the rest is still written.
        QVERIFY(addresses.size() > 2);
        // The backup reads the second differing address as the file has it, once.
        const int misread = addresses[1];
        // The file's own value is returned for that address, so the backup sees no difference and
        // the command leaves it out. For value 77 at address 4 the option would read
        // "misread=77@read:004".
        simOptions.replaceInStrings(QStringLiteral("MISREAD"),
            QString::asprintf("misread=%d@read:%03d", image[misread], misread));
        SimProcess sim(simOptions);
        const Run run = zamctl(QStringList { QStringLiteral("send"), QStringLiteral("--port"),
                                   sim.path, dataFile("handwritten.zam") }
            + options);
        QCOMPARE(run.status, exitStatus);

        const QStringList requests = sim.requests();
        const QStringList writes = requests.filter(QRegularExpression(QStringLiteral("^\\*")));
        // Without --changed-only the backup's findings do not matter: 100 writes go out, including
        // those that repeat the value already there.
        if (!changedOnly) {
            QCOMPARE(writes.size(), 100);
            QCOMPARE(sim.memory(), image);
            return;
        }
        QStringList expectedWrites = differing;
        // differing and addresses were filled side by side, so index 1 is the misread address in
        // both. Its write is the one that must be missing.
        if (exitStatus == 1)
            expectedWrites.removeAt(1);
        QCOMPARE(writes, expectedWrites);
        // Every address read back after the last write.
        QStringList readBack;
        for (int a = 0; a < zam::kAddressCount; ++a)
            readBack << QString::asprintf("?%03d", a);
        // The last 100 requests must be the reads ?000 to ?099 in order. Reading back only the
        // addresses written would not uncover the one that was skipped.
        QCOMPARE(requests.mid(requests.size() - 100), readBack);
        // The last write has to lie before the block of reads, otherwise a later write could go
        // unchecked.
        QVERIFY(requests.lastIndexOf(writes.last()) < requests.size() - 100);
        QVERIFY2(run.err.contains(QStringLiteral("%1 address(es) written; the other %2 already "
                                                 "held their value.")
                                      .arg(expectedWrites.size())
                                      .arg(100 - expectedWrites.size())
                                      .toLatin1()),
            run.err);
        // The module still holds the built-in value at the misread address, because nothing was
        // ever written there, and the second reading is correct. This must be the single mismatch
        // reported.
        if (exitStatus == 1) {
            QVERIFY2(run.err.contains(QString::asprintf("Memory %03d: sent %d, read back %d\n",
                         misread, image[misread], zam::kDefaultSettings[misread])
                                          .toLatin1()),
                run.err);
            QCOMPARE(run.err.count("Memory "), 1);
        } else {
            QCOMPARE(sim.memory(), image);
        }
    }

    void verifyReportsWhatDidNotStick()
    {
        SimProcess sim({ QStringLiteral("--stuck"), QStringLiteral("004") });
        const Run run = zamctl({ QStringLiteral("send"), QStringLiteral("--port"), sim.path,
            dataFile("handwritten.zam"), QStringLiteral("--verify") });
        QCOMPARE(run.status, 1);
        const zam::Image sent = loaded("handwritten.zam");
        // A stuck address that already held the file's value would read back correctly, and there
        // would be nothing to report.
        QVERIFY(sent[4] != zam::kDefaultSettings[4]);
        QVERIFY2(run.err.contains(QString::asprintf(
                     "Memory 004: sent %d, read back %d\n", sent[4], zam::kDefaultSettings[4])
                                      .toLatin1()),
            run.err);
        QCOMPARE(run.err.count("Memory "), 1);
    }

    void traceShowsEveryFrame()
    {
        SimProcess sim;
        const Run run = zamctl({ QStringLiteral("identify"), QStringLiteral("--port"), sim.path,
            QStringLiteral("--trace") });
        QCOMPARE(run.status, 0);
        const QStringList lines
            = QString::fromLatin1(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QRegularExpression shape(
            QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d\d\d ([<>])((?: [0-9A-F]{2})+)$)"));
        // Besides the frames, notes ("#") on what the port asked of the driver when it opened.
        const QRegularExpression note(QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d\d\d # (.+)$)"));
        QStringList frames;
        QStringList notes;
        for (const QString &line : lines) {
            const auto match = shape.match(line);
            // Notes are sorted out first, so that each remaining line has to match the form of a
            // frame: a time, a direction sign and at least one byte in hexadecimal. Anything else
            // on standard error fails the test.
            if (const auto n = note.match(line); n.hasMatch()) {
                notes << n.captured(1);
                continue;
            }
            QVERIFY2(match.hasMatch(), qPrintable(line));
            frames << match.captured(1) + match.captured(2);
        }
        // Identifying takes two exchanges, each one request and one reply, and they must appear in
        // this order with nothing in between.
        QCOMPARE(frames, QStringList({ "> 3F 30 30 30", "< 05 0D", "> 52", "< 73 32 65 0D" }));
        // A pseudo-terminal has no low-latency setting: asked, and refused.
        QCOMPARE(
            notes, QStringList({ "low latency: asked, refused (Inappropriate ioctl for device)" }));
    }

    void image()
    {
        const Run run = zamctl({ QStringLiteral("image"), dataFile("handwritten.zam") });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, imageLines(loaded("handwritten.zam")));
        // The built-in file must give exactly the built-in image, so a file and the settings it
        // stands for cannot drift apart.
        const Run builtin = zamctl({ QStringLiteral("image"), dataFile("builtin.zam") });
        QCOMPARE(builtin.out, imageLines(zam::kDefaultSettings));
    }

    void closedPipe_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("image") << QStringList { "image", dataFile("builtin.zam") };
        QTest::newRow("get") << QStringList { "get", "--port", "SIM" };
    }

    // A reader that has gone (zamctl ... | head) is a write error, not the end of the process:
    // the command still ends as it would, and says the output was lost.
    void closedPipe()
    {
        QFETCH(QStringList, arguments);
        SimProcess sim;
        arguments.replaceInStrings(QStringLiteral("SIM"), sim.path);
        int pipe[2];
        // With O_CLOEXEC the child loses both original ends when it starts the program. An
        // inherited reading end would keep the pipe alive, and the write would not fail.
        QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
        ::close(pipe[0]); // nobody will ever read
        QProcess process;
        // The modifier runs in the child just before the program starts and puts the pipe in place
        // of standard output. The copy made by dup2 does not carry the close-on-exec flag, so it
        // stays open in zamctl.
        process.setChildProcessModifier([out = pipe[1]] { ::dup2(out, STDOUT_FILENO); });
        process.start(QStringLiteral(ZAMCTL_PATH), arguments);
        // The result is kept and checked after the descriptor is closed, because a failed QVERIFY
        // leaves the function at once.
        const bool ended = process.waitForFinished(30000);
        ::close(pipe[1]);
        QVERIFY(ended);
        // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. Qt
        // would report that as a crash, so a normal exit shows that the command met the failure as
        // an error it could report.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardError(), QByteArray("Error writing to standard output\n"));
    }

    void fullOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("image") << QStringList { "image", dataFile("builtin.zam") };
        // Status 1 would tell a script that the differences are in its file.
        QTest::newRow("diff that finds differences")
            << QStringList { "diff", dataFile("builtin.zam"), dataFile("handwritten.zam") };
    }

    // Data that cannot be written is no success, nor an answer.
    void fullOutput()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        // Each write to /dev/full fails as on a full disk, while opening it succeeds. The failure
        // therefore shows when the output is written out, which may be as late as the end of the
        // program.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(ZAMCTL_PATH), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardError(), QByteArray("Error writing to standard output\n"));
    }

    void diff()
    {
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("other.zam"));
        QVERIFY(writeBytes(other,
            "[ZAM SETTINGS FILES]\nMemory000 = 7\nMemory020-023 = 4294967295\nMemory081 = 65\n"));
        Run run = zamctl({ QStringLiteral("diff"), dataFile("builtin.zam"), other });
        QCOMPARE(run.status, 1);
        const QList<QByteArray> lines = run.out.split('\n');
        // Three differences give three lines, and splitting at the last line end adds an empty
        // fourth part.
        QCOMPARE(lines.size(), 4);
        // The fields are separated by tabs: name, address, value on the first side, value on the
        // second. Values are shown by their meaning where they have one, so 7 at address 000
        // appears as 38400.
        QCOMPARE(lines[0], QByteArray("Baud Rate (mem 000)\t000\t9600\t38400"));
        // Four addresses that form one number are compared and shown as one line. 4294967295 is
        // the largest value four bytes can hold, so a signed 32-bit reading would show here as -1.
        QVERIFY2(lines[1].contains("\t020-023\t1\t4294967295"), lines[1]);
        QVERIFY2(lines[2].contains("\t081\t"), lines[2]);

        SimProcess sim;
        // The word module takes the place of a file and makes the command read the settings from
        // the port. The fresh simulator holds the built-in settings, so there is no difference, no
        // output and status 0.
        run = zamctl({ QStringLiteral("diff"), QStringLiteral("--port"), sim.path,
            QStringLiteral("module"), dataFile("builtin.zam") });
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.isEmpty());
        run = zamctl({ QStringLiteral("diff"), QStringLiteral("--port"), sim.path, other,
            QStringLiteral("module") });
        QCOMPARE(run.status, 1);
        // The module is now the second side, so the file's 38400 comes first. The columns follow
        // the order of the arguments, not the kind of source.
        QVERIFY(run.out.startsWith("Baud Rate (mem 000)\t000\t38400\t9600\n"));
    }
};

// getWritesWhatTheWindowSaves creates a real window, which needs a full application object, so the
// main function without a GUI would not do here.
QTEST_MAIN(TestZamctl)
#include "tst_zamctl.moc"
