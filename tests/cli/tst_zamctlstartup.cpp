// What a zamctl run loads: the team server's client (libpq, and with it TLS, Kerberos and LDAP)
// only when a server is named, never with every run.
#include "../history/pgserver.h"
#include "../link/simprocess.h"
#include "zamctlprocess.h"

#include <QTemporaryDir>
#include <QTest>

class TestZamctlStartup : public QObject
{
    Q_OBJECT

private slots:
    void programsDoNotLinkTheServerClient_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("zamctl") << QStringLiteral(ZAMCTL_PATH);
        QTest::newRow("zamcfg") << QStringLiteral(ZAMCFG_PATH);
    }
    void programsDoNotLinkTheServerClient()
    {
        QFETCH(QString, program);
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), { program });
        QVERIFY(ldd.waitForFinished(10000));
        const QByteArray libraries = ldd.readAllStandardOutput();
        QVERIFY2(libraries.contains("libQt6Core"), libraries.constData()); // ldd did its work
        QVERIFY2(!libraries.contains("libpq"), libraries.constData());
    }

    void serverClientLoadsOnlyWithAServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("server");
        const QString nowhere = QStringLiteral(
            "postgresql://tech@127.0.0.1:%1/zamcfg?sslmode=disable&connect_timeout=2")
                                    .arg(PgServer::freePort()); // nothing listens there
        QTest::newRow("version") << QStringList { QStringLiteral("--version") } << false;
        QTest::newRow("get") << QStringList { QStringLiteral("get") } << false;
        QTest::newRow("history") << QStringList { QStringLiteral("history") } << false;
        QTest::newRow("history with a server named") << QStringList {
            QStringLiteral("--history-server"), nowhere, QStringLiteral("history")
        } << true;
    }
    void serverClientLoadsOnlyWithAServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, server);
        SimProcess sim;
        QTemporaryDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Nothing of this machine's own settings: no remembered server, a history of its own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), dir.filePath(QStringLiteral("h.sqlite")));
        env.remove(QStringLiteral("ZAMCFG_HISTORY_SERVER"));
        env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/nonexistent/pgpass"));
        // The dynamic loader names every library it loads, when and for whom.
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        arguments.prepend(sim.path);
        arguments.prepend(QStringLiteral("--port"));
        const ZamctlRun run = runZamctl(arguments, env);
        QVERIFY(run.status >= 0);
        QCOMPARE(run.err.contains("file=libpq.so.5"), server);
        QVERIFY2(!run.err.contains("cannot be loaded"), run.err.right(2000).constData());
        if (!server)
            QVERIFY2(run.status == 0, run.err.right(2000).constData());
    }
};

QTEST_GUILESS_MAIN(TestZamctlStartup)
#include "tst_zamctlstartup.moc"
