// zamctl's view of the team's modules (modules, drift, module) when the team's server gives no
// answer: a statement that runs out of time on a table another session holds, a connection the
// server drops while the statement waits, a server that is gone. The real executable against a
// real PostgreSQL server of the test's own: the command names the server and why, and never ends
// as an answer, least of all as drift's all-clear.

#include "cli/zamctlprocess.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "historytest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zam::history;

namespace {

enum class Way {
    Answered,
    TimedOut, // the table locked past zamctl's statement time-out
    ConnectionLost, // the server ends the session while the statement waits
    ServerGone, // stopped before the command
};

QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QJsonObject json(const QString &line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace

Q_DECLARE_METATYPE(Way)

class TestZamctlNoAnswer : public QObject
{
    Q_OBJECT

    PgServer m_server;
    QTemporaryDir m_dir;
    QString m_history;
    int m_run = 0;

    QString uri() const { return m_server.uri(QString::fromLatin1(historytest::kTechnician)); }
    QString standard() const
    {
        return QStringLiteral(ZAM_SOURCE_DIR "/tests/data/modules/standard.zam");
    }

    // zamctl with the server in ZAMCFG_HISTORY_SERVER, the server's answer kept away as way
    // says.
    ZamctlRun zamctl(const QStringList &arguments, Way way)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
        env.insert(QStringLiteral("ZAMCFG_HISTORY_SERVER"), uri());
        env.insert(
            QStringLiteral("PGPASSWORD"), QString::fromLatin1(historytest::kTechnicianPassword));
        if (way == Way::ServerGone)
            m_server.stop();
        std::unique_ptr<historytest::TableLock> lock;
        if (way == Way::TimedOut || way == Way::ConnectionLost) {
            lock = std::make_unique<historytest::TableLock>(m_server);
            if (!QTest::qWaitFor([&] { return lock->held(); }, 20000))
                return {};
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZAMCTL_PATH), arguments);
        if (way == Way::ConnectionLost) {
            // zamctl's statement waits for the lock; its session is ended under it.
            const QString end = QStringLiteral(
                "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                "application_name = 'zamcfg' AND wait_event_type = 'Lock'");
            if (!QTest::qWaitFor([&] { return m_server.sql(end) == QLatin1String("1"); }, 20000))
                qWarning("zamctl's statement never waited for the lock");
        }
        return finishZamctl(process, 60000);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(historytest::startTeamServer(m_server, error), qPrintable(error));
    }
    // The team knows Gate 7, recorded on another laptop, whose settings are not the standard's.
    void init()
    {
        QVERIFY(historytest::emptyTeamServer(m_server));
        m_history = m_dir.filePath(QStringLiteral("history%1.sqlite").arg(++m_run));
        Entry gate = historytest::entry(Kind::Get, QStringLiteral("COM7"), 1);
        gate.label = QStringLiteral("Gate 7");
        gate.host = QStringLiteral("laptop-9");
        ServerStore::connect(uri(), QString::fromLatin1(historytest::kTechnicianPassword))
            ->upload({ gate });
    }

    void listingWithoutTheTeamsAnswer_data();
    void listingWithoutTheTeamsAnswer();
    void moduleIsLeftAloneWithoutTheTeamsAnswer_data();
    void moduleIsLeftAloneWithoutTheTeamsAnswer();
};

// Each way the answer stays away, with this laptop's history empty (the listing's own statement
// meets the failure) and holding a module of its own (the upload before the listing meets it
// first): standard error names the server and why, the status is 2, as for a history that cannot
// be read, and --json ends with a failed result line. What the laptop knows may be listed, but
// never as the team's: drift's count is of this computer's modules, and no status says "none
// differ" or "done". The first rows show the team's answer when it comes.
void TestZamctlNoAnswer::listingWithoutTheTeamsAnswer_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("laptopModule");
    QTest::addColumn<QString>("why"); // empty: the team answered

    QTest::newRow("drift, answered") << "drift" << Way::Answered << true << "";
    QTest::newRow("modules, answered") << "modules" << Way::Answered << true << "";
    for (const char *command : { "drift", "modules" }) {
        const QString c = QLatin1String(command);
        QTest::addRow("%s, time-out, empty laptop", command)
            << c << Way::TimedOut << false << "it did not answer in time";
        QTest::addRow("%s, time-out, laptop's module", command)
            << c << Way::TimedOut << true << "it did not answer in time";
        QTest::addRow("%s, connection lost", command)
            << c << Way::ConnectionLost << false << "the connection to it was lost";
        QTest::addRow("%s, server gone, empty laptop", command)
            << c << Way::ServerGone << false << "zamctl could not connect to it";
        QTest::addRow("%s, server gone, laptop's module", command)
            << c << Way::ServerGone << true << "zamctl could not connect to it";
    }
}

void TestZamctlNoAnswer::listingWithoutTheTeamsAnswer()
{
    QFETCH(QString, command);
    QFETCH(Way, way);
    QFETCH(bool, laptopModule);
    QFETCH(QString, why);
    if (laptopModule) {
        Entry door = historytest::entry(Kind::Get, QStringLiteral("/dev/ttyUSB0"), 2);
        door.label = QStringLiteral("D-1");
        QVERIFY(SqliteStore::open(m_history)->record(door) > 0);
    }
    QStringList arguments { command };
    if (command == QLatin1String("drift"))
        arguments << standard();
    const QString name = serverDisplayName(uri());

    // As a person reads it.
    ZamctlRun run = zamctl(arguments, way);
    const QString err = QString::fromUtf8(run.err);
    const QStringList out = lines(run.out);
    const QStringList said = lines(run.err);
    if (why.isEmpty()) {
        QCOMPARE(run.status, command == QLatin1String("drift") ? 1 : 0);
        QVERIFY2(out.filter(QStringLiteral("Gate 7")).size() == 1, run.out.constData());
        QVERIFY2(!err.contains(QLatin1String("warning")), qPrintable(err));
        return;
    }
    QVERIFY2(run.status == 2, qPrintable(QStringLiteral("exit %1: %2").arg(run.status).arg(err)));
    QVERIFY2(!said.isEmpty(), "nothing on standard error");
    // The last word is why the team's modules are missing, naming the server.
    const QString last = said.last();
    QVERIFY2(last.startsWith(QStringLiteral("zamctl: %1: no answer from the team's history server "
                                            "%2: %3")
                                 .arg(command, name, why)),
        qPrintable(err));
    QVERIFY2(last.contains(QLatin1String("this computer's")), qPrintable(last));
    QVERIFY2(out.filter(QStringLiteral("Gate 7")).isEmpty(), run.out.constData());
    QCOMPARE(out.filter(QStringLiteral("D-1")).size(), laptopModule ? 1 : 0);
    // Not drift's count as an answer gives it: "0 of 0 labelled module(s) differ" reads as an
    // all-clear.
    QVERIFY2(!err.contains(QRegularExpression(
                 QStringLiteral("^\\d+ of \\d+ labelled"), QRegularExpression::MultilineOption)),
        qPrintable(err));

    // As a script reads it: the warning first, the failure last.
    run = zamctl(arguments + QStringList { QStringLiteral("--json") }, way);
    QCOMPARE(run.status, 2);
    const QStringList objects = lines(run.out);
    QVERIFY2(objects.size() >= 2, run.out.constData());
    QCOMPARE(json(objects.first()).value("event").toString(), QStringLiteral("warning"));
    const QJsonObject result = json(objects.last());
    QCOMPARE(result.value("event").toString(), QStringLiteral("result"));
    QCOMPARE(result.value("command").toString(), command);
    QCOMPARE(result.value("ok"), QJsonValue(false));
    QCOMPARE(result.value("code").toString(), QStringLiteral("server-unanswered"));
    QCOMPARE(result.value("exit").toInt(), 2);
    QVERIFY2(result.value("message").toString().contains(name + QStringLiteral(": ") + why),
        qPrintable(result.value("message").toString()));
    QCOMPARE(objects.filter(QStringLiteral("\"label\":\"D-1\"")).size(), laptopModule ? 1 : 0);
}

// relabel and retire decide by the team's modules (whether OLD is one, whether NEW already names
// one, what OLD holds): without the team's answer they record nothing and say why.
void TestZamctlNoAnswer::moduleIsLeftAloneWithoutTheTeamsAnswer_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("why");
    const QStringList relabel { "module", "relabel", "D-1", "Gate 7" };
    const QStringList retire { "module", "retire", "D-1" };
    QTest::newRow("relabel, time-out") << relabel << Way::TimedOut << "it did not answer in time";
    QTest::newRow("relabel, server gone")
        << relabel << Way::ServerGone << "zamctl could not connect to it";
    QTest::newRow("retire, connection lost")
        << retire << Way::ConnectionLost << "the connection to it was lost";
    QTest::newRow("retire, server gone")
        << retire << Way::ServerGone << "zamctl could not connect to it";
}

void TestZamctlNoAnswer::moduleIsLeftAloneWithoutTheTeamsAnswer()
{
    QFETCH(QStringList, arguments);
    QFETCH(Way, way);
    QFETCH(QString, why);
    // Only the laptop knows D-1; the team's Gate 7 would make the relabel a clash.
    Entry door = historytest::entry(Kind::Get, QStringLiteral("/dev/ttyUSB0"), 2);
    door.label = QStringLiteral("D-1");
    QVERIFY(SqliteStore::open(m_history)->record(door) > 0);

    const ZamctlRun run = zamctl(arguments, way);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(run.status == 2, qPrintable(QStringLiteral("exit %1: %2").arg(run.status).arg(err)));
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    QVERIFY2(err.contains(QStringLiteral("no answer from the team's history server %1: %2")
                              .arg(serverDisplayName(uri()), why)),
        qPrintable(err));
    // Nothing recorded: the laptop holds its one entry.
    QCOMPARE(SqliteStore::open(m_history)->list({ {}, {}, {}, 0, {} }).size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestZamctlNoAnswer)
#include "tst_zamctlnoanswer.moc"
