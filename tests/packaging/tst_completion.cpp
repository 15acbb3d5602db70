// zamctl's Tab completion, run by bash's own completion machinery on real command lines, with the
// real zamctl on the PATH for the port names and a folder of files to offer.
#include "docs/helptext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kZamctl = QStringLiteral(ZAMCTL_PATH);
const QString kBashCompletion = QStringLiteral(ZAM_SOURCE_DIR "/packaging/completion/zamctl.bash");
const QString kZshCompletion = QStringLiteral(ZAM_SOURCE_DIR "/packaging/completion/_zamctl");
const QString kHarness = QStringLiteral(ZAM_SOURCE_DIR "/tests/packaging/complete.bash");

} // namespace

class TestCompletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void offersEveryCommand();
    void offersEveryOptionOfACommand_data();
    void offersEveryOptionOfACommand();
    void completes_data();
    void completes();
    void zshCompletionParses();

private:
    QStringList complete(const QString &line);

    QTemporaryDir m_folder;
    QString m_portA;
    QString m_portB;
};

void TestCompletion::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QDir folder(m_folder.path());
    for (const char *name : { "site.zam", "spare.zam", "notes.txt" }) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(folder.mkdir(QStringLiteral("sites")));
    // Ports zamctl lists only because ZAMCFG_EXTRA_PORTS names them.
    m_portA = folder.filePath(QStringLiteral("zz-sim-a"));
    m_portB = folder.filePath(QStringLiteral("zz-sim-b"));
}

// What bash offers at the end of line, typed in the test's folder.
QStringList TestCompletion::complete(const QString &line)
{
    QProcess bash;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
        QFileInfo(kZamctl).absolutePath() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), m_portA + QLatin1Char(':') + m_portB);
    bash.setProcessEnvironment(env);
    bash.setWorkingDirectory(m_folder.path());
    bash.start(QStringLiteral("bash"), { kHarness, kBashCompletion, line });
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0) {
        qWarning() << bash.readAllStandardError();
        return { QStringLiteral("<bash failed>") };
    }
    QStringList offers = QString::fromLocal8Bit(bash.readAllStandardOutput())
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    offers.sort();
    return offers;
}

// The commands offered are exactly those zamctl --help lists.
void TestCompletion::offersEveryCommand()
{
    QStringList commands
        = helptext::commands(helptext::output(kZamctl, { QStringLiteral("--help") }));
    QVERIFY(commands.size() >= 6);
    QStringList firstWords;
    for (const QString &command : commands)
        firstWords << command.section(QLatin1Char(' '), 0, 0);
    firstWords.removeDuplicates();
    firstWords.sort();
    QCOMPARE(complete(QStringLiteral("zamctl ")), firstWords);
    QCOMPARE(complete(QStringLiteral("zamctl --trace ")), firstWords);
    QCOMPARE(complete(QStringLiteral("zamctl g")), QStringList { QStringLiteral("get") });
}

// One row for each command the help lists: every option its own help names is offered.
void TestCompletion::offersEveryOptionOfACommand_data()
{
    QTest::addColumn<QString>("command");
    const QString help = helptext::output(kZamctl, { QStringLiteral("--help") });
    for (const QString &command : helptext::commands(help))
        QTest::newRow(qPrintable(command)) << command;
}

void TestCompletion::offersEveryOptionOfACommand()
{
    QFETCH(QString, command);
    const QString help
        = helptext::output(kZamctl, command.split(QLatin1Char(' ')) << QStringLiteral("--help"));
    const QStringList offers = complete(QStringLiteral("zamctl %1 -").arg(command));
    const QStringList options = helptext::options(help) << QStringLiteral("--help");
    QStringList lacking;
    for (const QString &option : options) {
        if (!offers.contains(option))
            lacking << option;
    }
    QVERIFY2(lacking.isEmpty(),
        qPrintable(
            QStringLiteral("\"zamctl %1 -\" does not offer %2").arg(command, lacking.join(", "))));
}

void TestCompletion::completes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("notOffered");

    const QStringList ports { m_portA, m_portB };
    QTest::newRow("port after --port") << "zamctl get --port " << ports << QStringList();
    QTest::newRow("port after --port=") << "zamctl --port=" << ports << QStringList();
    QTest::newRow("port by its start")
        << "zamctl identify --port " + m_portA.chopped(1) << ports << QStringList();
    QTest::newRow("general options")
        << "zamctl --" << QStringList { "--help", "--port", "--trace", "--version" }
        << QStringList { "--verify" };
    QTest::newRow("options after the port")
        << "zamctl --port /dev/ttyS0 get --" << QStringList { "--output", "--trace" }
        << QStringList { "--verify" };
    QTest::newRow("image talks to no port")
        << "zamctl image -" << QStringList { "--help" } << QStringList { "--port", "--trace" };
    QTest::newRow("send: settings files and folders")
        << "zamctl send " << QStringList { "site.zam", "spare.zam", "sites" }
        << QStringList { "notes.txt", "module" };
    QTest::newRow("send: by the file's start")
        << "zamctl send --verify si" << QStringList { "site.zam", "sites" }
        << QStringList { "spare.zam" };
    QTest::newRow("get -o: settings files")
        << "zamctl get -o " << QStringList { "site.zam", "sites" } << QStringList { "notes.txt" };
    QTest::newRow("diff: files, module and history")
        << "zamctl diff " << QStringList { "module", "history:", "site.zam" }
        << QStringList { "notes.txt" };
    QTest::newRow("diff: the second side")
        << "zamctl diff site.zam mo" << QStringList { "module" } << QStringList { "site.zam" };
    QTest::newRow("diff takes two") << "zamctl diff site.zam module " << QStringList()
                                    << QStringList { "module", "site.zam", "history:" };
    QTest::newRow("image takes one")
        << "zamctl image site.zam " << QStringList() << QStringList { "site.zam", "spare.zam" };
    QTest::newRow("identify takes no file")
        << "zamctl identify " << QStringList() << QStringList { "site.zam" };
}

void TestCompletion::completes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    const QStringList offers = complete(line);
    for (const QString &word : offered)
        QVERIFY2(offers.contains(word),
            qPrintable(word + QStringLiteral(" not in ") + offers.join(' ')));
    for (const QString &word : notOffered)
        QVERIFY2(
            !offers.contains(word), qPrintable(word + QStringLiteral(" in ") + offers.join(' ')));
}

// zsh reads the whole file when it loads the function; a syntax error would break every Tab.
void TestCompletion::zshCompletionParses()
{
    QProcess zsh;
    zsh.start(QStringLiteral("zsh"), { QStringLiteral("-n"), kZshCompletion });
    if (!zsh.waitForStarted())
        QSKIP("zsh is not installed");
    QVERIFY(zsh.waitForFinished(30000));
    QVERIFY2(zsh.exitCode() == 0, zsh.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
