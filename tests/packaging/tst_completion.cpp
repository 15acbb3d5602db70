// zamctl's Tab completion, run by bash's and zsh's own completion machinery on real command lines,
// with the real zamctl on the PATH for the port names and a folder of files to offer. Each case
// runs in both shells: the two scripts keep their own tables and must agree.
#include "docs/helptext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These macros must expand to string literals: QStringLiteral takes nothing else, and
// ZAM_SOURCE_DIR is joined to the literal beside it.
const QString kZamctl = QStringLiteral(ZAMCTL_PATH);
const QString kBashCompletion = QStringLiteral(ZAM_SOURCE_DIR "/packaging/completion/zamctl.bash");
const QString kZshCompletions = QStringLiteral(ZAM_SOURCE_DIR "/packaging/completion");
const QString kBashHarness = QStringLiteral(ZAM_SOURCE_DIR "/tests/packaging/complete.bash");
const QString kZshHarness = QStringLiteral(ZAM_SOURCE_DIR "/tests/packaging/complete.zsh");
// complete() sends each name other than "bash" down its zsh branch, so a further shell needs a
// branch there as well as an entry here.
const QStringList kShells { QStringLiteral("bash"), QStringLiteral("zsh") };

} // namespace

// Qt Test runs initTestCase() first, then each _data slot ahead of the test it feeds. Row tables
// may therefore use the ports and files set up there. The cases go through complete(), which
// starts a fresh shell for each command line.
class TestCompletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void offersEveryCommand_data();
    void offersEveryCommand();
    void offersEveryOptionOfACommand_data();
    void offersEveryOptionOfACommand();
    void completes_data();
    void completes();
    void offersHistoryEntries_data();
    void offersHistoryEntries();

private:
    // Returns the offers sorted and without duplicates. Trouble comes back as a single entry in
    // angle brackets, such as "<no zsh>" or "<bash failed>", so a failed comparison shows the
    // reason. An empty zamctlDir means the real zamctl.
    QStringList complete(const QString &shell, const QString &line, const QString &zamctlDir = {});

    QTemporaryDir m_folder;
    QTemporaryDir m_zshIndex; // zsh's index of completion functions, made once for every run
    // Full paths inside m_folder, set by initTestCase(). No file is made for either: they are only
    // names for zamctl to list.
    QString m_portA;
    QString m_portB;
};

void TestCompletion::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QDir folder(m_folder.path());
    // The names are chosen to tell filters apart: "si" fits site.zam and the folder sites but not
    // spare.zam, and notes.txt has the wrong suffix for a settings file. The files stay empty.
    for (const char *name : { "site.zam", "spare.zam", "notes.txt" }) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(folder.mkdir(QStringLiteral("sites")));
    // Ports zamctl lists only because ZAMCFG_EXTRA_PORTS names them.
    m_portA = folder.filePath(QStringLiteral("zz-sim-a"));
    m_portB = folder.filePath(QStringLiteral("zz-sim-b"));
}

// What the shell offers at the end of line, typed in the test's folder.
QStringList TestCompletion::complete(
    const QString &shell, const QString &line, const QString &zamctlDir)
{
    if (QStandardPaths::findExecutable(shell).isEmpty())
        return { QStringLiteral("<no %1>").arg(shell) };
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The chosen folder goes first, so its zamctl wins over an installed one. The rest of PATH
    // stays for the other programs the scripts may call.
    env.insert(QStringLiteral("PATH"),
        (zamctlDir.isEmpty() ? QFileInfo(kZamctl).absolutePath() : zamctlDir) + QLatin1Char(':')
            + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), m_portA + QLatin1Char(':') + m_portB);
    // The index has a folder of its own, so it cannot turn up among the file names offered from
    // m_folder.
    env.insert(QStringLiteral("ZAM_ZCOMPDUMP"), m_zshIndex.filePath(QStringLiteral("zcompdump")));
    process.setProcessEnvironment(env);
    // File names are completed relative to this folder, which is why the tables can expect a bare
    // "site.zam".
    process.setWorkingDirectory(m_folder.path());
    // The line travels as one argument, so a space at its end survives: "zamctl get" is still
    // completing the command, "zamctl get " starts the next word. With -f, zsh skips the user's
    // own startup files, whose settings could change the offers.
    if (shell == QLatin1String("bash"))
        process.start(QStringLiteral("bash"), { kBashHarness, kBashCompletion, line });
    else
        process.start(
            QStringLiteral("zsh"), { QStringLiteral("-f"), kZshHarness, kZshCompletions, line });
    // waitForFinished() is false both after 30 seconds and when the shell never started.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        // A shell that hangs must be ended before the QProcess is destroyed. For one that has
        // already exited with an error, these two calls change nothing.
        process.kill();
        process.waitForFinished();
        qWarning() << process.readAllStandardError();
        return { QStringLiteral("<%1 failed>").arg(shell) };
    }
    QStringList offers = QString::fromLocal8Bit(process.readAllStandardOutput())
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order and repeats of the offers are not under test. Lists compared whole with the result
    // must therefore be sorted and free of duplicates too.
    offers.removeDuplicates();
    offers.sort();
    return offers;
}

void TestCompletion::offersEveryCommand_data()
{
    QTest::addColumn<QString>("shell");
    for (const QString &shell : kShells)
        QTest::newRow(qPrintable(shell)) << shell;
}

// The commands offered are exactly those zamctl --help lists.
void TestCompletion::offersEveryCommand()
{
    QFETCH(QString, shell);
    QStringList commands
        = helptext::commands(helptext::output(kZamctl, { QStringLiteral("--help") }));
    // An empty list would equal the offers of a shell that completes nothing, so the comparison
    // below would prove nothing without this floor.
    QVERIFY(commands.size() >= 6);
    QStringList firstWords;
    // A listed command may have several words, but only the first can follow "zamctl ". Two
    // commands "a b" and "a c" would leave one "a" once duplicates are gone.
    for (const QString &command : commands)
        firstWords << command.section(QLatin1Char(' '), 0, 0);
    firstWords.removeDuplicates();
    firstWords.sort();
    QCOMPARE(complete(shell, QStringLiteral("zamctl ")), firstWords);
    // --trace takes no value, so the word after it is still the command.
    QCOMPARE(complete(shell, QStringLiteral("zamctl --trace ")), firstWords);
    QCOMPARE(complete(shell, QStringLiteral("zamctl g")), QStringList { QStringLiteral("get") });
}

// One row for each command the help lists: every option its own help names is offered.
void TestCompletion::offersEveryOptionOfACommand_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("command");
    const QString help = helptext::output(kZamctl, { QStringLiteral("--help") });
    for (const QString &shell : kShells) {
        for (const QString &command : helptext::commands(help))
            QTest::newRow(qPrintable(shell + QStringLiteral(": ") + command)) << shell << command;
    }
}

// Checks one direction only: an option offered but absent from the help does not fail here.
void TestCompletion::offersEveryOptionOfACommand()
{
    QFETCH(QString, shell);
    QFETCH(QString, command);
    // Splitting passes a command of several words as separate arguments: "a b" becomes "a", "b",
    // "--help".
    const QString help
        = helptext::output(kZamctl, command.split(QLatin1Char(' ')) << QStringLiteral("--help"));
    // No space after the dash, so the shell completes a word starting with "-", which fits short
    // and long options alike.
    const QStringList offers = complete(shell, QStringLiteral("zamctl %1 -").arg(command));
    const QStringList options = helptext::options(help) << QStringLiteral("--help");
    // Gathered first, so that one failure names all the options missing.
    QStringList lacking;
    for (const QString &option : options) {
        if (!offers.contains(option))
            lacking << option;
    }
    QVERIFY2(lacking.isEmpty(),
        qPrintable(QStringLiteral("%1: \"zamctl %2 -\" does not offer %3")
                       .arg(shell, command, lacking.join(", "))));
}

void TestCompletion::completes_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("notOffered");

    const QStringList ports { m_portA, m_portB };
    for (const QString &shell : kShells) {
        // The row's name says the shell; the row's data starts with it.
        const auto row = [&](const char *name) -> QTestData & {
            // Returns the row itself, so the values streamed after it fill the remaining columns
            // in order: line, offered, notOffered.
            return QTest::newRow(qPrintable(shell + QStringLiteral(": ") + QLatin1String(name)))
                << shell;
        };
        row("port after --port") << "zamctl get --port " << ports << QStringList();
        row("port after --port=") << "zamctl --port=" << ports << QStringList();
        // Without its last letter the path ends in "zz-sim-", which begins both ports.
        row("port by its start") << "zamctl identify --port " + m_portA.chopped(1) << ports
                                 << QStringList();
        row("general options") << "zamctl --"
                               << QStringList { "--help", "--port", "--trace", "--version" }
                               << QStringList { "--verify" };
        // The script has to step over the port's value to find that the command is get.
        row("options after the port")
            << "zamctl --port /dev/ttyS0 get --" << QStringList { "--output", "--trace" }
            << QStringList { "--verify" };
        row("image talks to no port")
            << "zamctl image -" << QStringList { "--help" } << QStringList { "--port", "--trace" };
        row("send: settings files and folders")
            << "zamctl send " << QStringList { "site.zam", "spare.zam", "sites" }
            << QStringList { "notes.txt", "module" };
        // --verify must not count as the file, or nothing would be offered for "si".
        row("send: by the file's start")
            << "zamctl send --verify si" << QStringList { "site.zam", "sites" }
            << QStringList { "spare.zam" };
        row("get -o: settings files") << "zamctl get -o " << QStringList { "site.zam", "sites" }
                                      << QStringList { "notes.txt" };
        // "history:" is offered as a prefix, colon included; the entries behind it are tested by
        // offersHistoryEntries().
        row("diff: files, module and history")
            << "zamctl diff " << QStringList { "module", "history:", "site.zam" }
            << QStringList { "notes.txt" };
        // site.zam is absent because it does not start with "mo".
        row("diff: the second side")
            << "zamctl diff site.zam mo" << QStringList { "module" } << QStringList { "site.zam" };
        // Both sides are given and the line ends in a space, so a third word would be one too
        // many.
        row("diff takes two") << "zamctl diff site.zam module " << QStringList()
                              << QStringList { "module", "site.zam", "history:" };
        row("image takes one") << "zamctl image site.zam " << QStringList()
                               << QStringList { "site.zam", "spare.zam" };
        row("identify takes no file")
            << "zamctl identify " << QStringList() << QStringList { "site.zam" };
    }
}

void TestCompletion::completes()
{
    QFETCH(QString, shell);
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    const QStringList offers = complete(shell, line);
    // Offers in neither list are accepted, so a row names only the words it is about.
    for (const QString &word : offered)
        QVERIFY2(offers.contains(word),
            qPrintable(word + QStringLiteral(" not in ") + offers.join(' ')));
    for (const QString &word : notOffered)
        QVERIFY2(
            !offers.contains(word), qPrintable(word + QStringLiteral(" in ") + offers.join(' ')));
}

// The lists are compared whole, so each is in sorted order. The start "1" must keep 12 and 15 and
// drop 21.
void TestCompletion::offersHistoryEntries_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");
    // bash replaces only what follows the colon (a word break), zsh the whole word.
    QTest::newRow("bash: all entries")
        << "bash"
        << "zamctl diff history:" << QStringList { "12", "15", "21" };
    QTest::newRow("bash: by the number's start")
        << "bash"
        << "zamctl diff module history:1" << QStringList { "12", "15" };
    QTest::newRow("zsh: all entries")
        << "zsh"
        << "zamctl diff history:" << QStringList { "history:12", "history:15", "history:21" };
    QTest::newRow("zsh: by the number's start")
        << "zsh"
        << "zamctl diff module history:1" << QStringList { "history:12", "history:15" };
}

// The entries' numbers come from the first column of "zamctl history". A stand-in zamctl gives
// them: the real one's history needs a store with entries, which this test does not make.
void TestCompletion::offersHistoryEntries()
{
    QFETCH(QString, shell);
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    QTemporaryDir bin;
    // It must be called zamctl, since the completion finds it by that name on the PATH.
    QFile standIn(bin.filePath(QStringLiteral("zamctl")));
    QVERIFY(standIn.open(QIODevice::WriteOnly));
    // The heading line is there to be skipped: an offered "ID" would break the exact comparison.
    // Calls other than history exit with 2 and print nothing.
    standIn.write("#!/bin/sh\n"
                  "[ \"$1\" = history ] || exit 2\n"
                  "printf 'ID\\tWHEN\\n12\\t2026-12-01\\n15\\t2026-12-02\\n21\\t2026-12-03\\n'\n");
    // Closing writes out the buffer, and Linux refuses to run a file still open for writing.
    standIn.close();
    QVERIFY(standIn.setPermissions(standIn.permissions() | QFileDevice::ExeOwner));
    QCOMPARE(complete(shell, line, bin.path()), offered);
}

// No display is needed: this main makes a QCoreApplication, which is enough for QProcess.
QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
