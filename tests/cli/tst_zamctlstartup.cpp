// What a zamctl run loads: the team server's client (libpq, and with it TLS, Kerberos and LDAP)
// only when a server is named, never with every run.
#include "../history/pgserver.h"
#include "../link/simprocess.h"
#include "zamctlprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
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
        QTest::addColumn<bool>("noLibrary"); // a machine without libpq
        const QString nowhere = QStringLiteral(
            "postgresql://tech@127.0.0.1:%1/zamcfg?sslmode=disable&connect_timeout=2")
                                    .arg(PgServer::freePort()); // nothing listens there
        const QStringList named { QStringLiteral("--history-server"), nowhere,
            QStringLiteral("history") };
        QTest::newRow("version") << QStringList { QStringLiteral("--version") } << false << false;
        QTest::newRow("get") << QStringList { QStringLiteral("get") } << false << false;
        QTest::newRow("history") << QStringList { QStringLiteral("history") } << false << false;
        QTest::newRow("history with a server named") << named << true << false;
        QTest::newRow("get without libpq")
            << QStringList { QStringLiteral("get") } << false << true;
        QTest::newRow("history with a server named, without libpq") << named << true << true;
    }
    void serverClientLoadsOnlyWithAServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, server);
        QFETCH(bool, noLibrary);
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
        if (noLibrary) {
            // Found before the system's: a file that is no library at all.
            QFile empty(dir.filePath(QStringLiteral("libpq.so.5")));
            QVERIFY(empty.open(QIODevice::WriteOnly));
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.path());
        }
        arguments.prepend(sim.path);
        arguments.prepend(QStringLiteral("--port"));
        const ZamctlRun run = runZamctl(arguments, env);
        QVERIFY(run.status >= 0);
        if (!noLibrary) // else the loader tries, and says so, whether or not it finds one
            QCOMPARE(run.err.contains("file=libpq.so.5 [0];  dynamically loaded"), server);
        const bool told = run.err.contains(
            "The PostgreSQL client library cannot be loaded (" + dir.path().toLocal8Bit());
        // Only a server needs the library; without it the rest works, and the server's part is
        // refused in words.
        QCOMPARE(told, noLibrary && arguments.contains(QStringLiteral("--history-server")));
        if (!arguments.contains(QStringLiteral("--history-server")))
            QVERIFY2(run.status == 0, run.err.right(2000).constData());
    }

    // The window as well: its start reads the remembered server, and only a server named there
    // loads the client.
    void windowLoadsTheServerClientOnlyWithAServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("no server") << QString();
        QTest::newRow("a server named")
            << QStringLiteral("postgresql://tech@127.0.0.1:%1/zamcfg?sslmode=disable")
                   .arg(PgServer::freePort());
    }
    void windowLoadsTheServerClientOnlyWithAServer()
    {
        QFETCH(QString, server);
        QTemporaryDir dir;
        if (!server.isEmpty()) {
            QDir().mkpath(dir.filePath(QStringLiteral("config/Orvane")));
            QFile conf(dir.filePath(QStringLiteral("config/Orvane/ZAMCFG.conf")));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write("[General]\nHistoryServer=\"" + server.toUtf8() + "\"\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), dir.filePath(QStringLiteral("h.sqlite")));
        env.insert(QStringLiteral("ZAMCFG_EXTRA_PORTS"), QString());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/nonexistent/pgpass"));
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        QProcess window;
        window.setProcessEnvironment(env);
        window.setReadChannel(QProcess::StandardError);
        window.start(QStringLiteral(ZAMCFG_PATH), {});
        QVERIFY(window.waitForStarted(10000));
        // The history opens once the window stands: by then the start is over.
        QByteArray err;
        QDeadlineTimer deadline(20000);
        while (!err.contains("libqsqlite") && !deadline.hasExpired()
            && window.state() == QProcess::Running) {
            window.waitForReadyRead(200);
            err += window.readAllStandardError();
        }
        window.terminate();
        QVERIFY(window.waitForFinished(10000));
        err += window.readAllStandardError();
        QVERIFY2(err.contains("libqsqlite"), err.right(2000).constData());
        QCOMPARE(err.contains("file=libpq.so.5 [0];  dynamically loaded"), !server.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestZamctlStartup)
#include "tst_zamctlstartup.moc"
