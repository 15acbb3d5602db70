#pragma once

// A real PostgreSQL server of its own for a test: a new cluster in a temporary folder, listening
// on 127.0.0.1 at a free port with password (scram) authentication and TLS under a certificate
// from a CA of its own (as a company's server would have), stopped when the object goes.
// Postgres refuses to run as root, and CI runs as root: then the cluster belongs to the
// "postgres" system user that Debian's package creates, and its programs run as that user.

#include "certificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <csignal>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

class PgServer
{
public:
    static constexpr auto kBin = "/usr/lib/postgresql/15/bin";
    static constexpr auto kDatabase = "zamcfg";

    PgServer()
    {
        m_dir.setAutoRemove(true);
        if (::geteuid() == 0) {
            const passwd *user = ::getpwnam("postgres");
            if (!user) {
                m_error = QStringLiteral("running as root and there is no \"postgres\" user");
                m_unusable = true;
                return;
            }
            m_uid = user->pw_uid;
            m_gid = user->pw_gid;
            // The cluster's folder must belong to the user who runs the server.
            if (::chown(QFile::encodeName(m_dir.path()).constData(), m_uid, m_gid) != 0) {
                m_error = QStringLiteral("cannot give the temporary folder to postgres");
                m_unusable = true;
                return;
            }
        }
    }
    ~PgServer() { stop(); }
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    // Creates the cluster the first time, then starts the server; false with error() on failure.
    bool start()
    {
        if (m_unusable)
            return false;
        m_error.clear(); // what an earlier statement's failure left
        if (m_running)
            return true;
        const bool created = !QFile::exists(dataDir() + QStringLiteral("/PG_VERSION"));
        if (created && (!initialise() || !makeCertificates()))
            return false;
        if (m_port == 0)
            m_port = freePort();
        const QString options
            = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off "
                             "-c max_connections=40 -c ssl=on -c ssl_cert_file=%2/server.crt "
                             "-c ssl_key_file=%2/server.key -c ssl_ca_file=%2/ca.crt")
                  .arg(m_port)
                  .arg(m_dir.path());
        if (!runAsServer(QStringLiteral("pg_ctl"),
                { QStringLiteral("-D"), dataDir(), QStringLiteral("-l"), logFile(),
                    QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                    QStringLiteral("-o"), options, QStringLiteral("start") })) {
            m_error += QStringLiteral("\nserver log:\n") + log();
            return false;
        }
        m_running = true;
        startWatchdog();
        return !created
            || run(QStringLiteral("CREATE DATABASE %1").arg(QString::fromLatin1(kDatabase)),
                QStringLiteral("postgres"));
    }

    // A clean stop; start() brings the same cluster back on the same port.
    void stop()
    {
        if (!m_running)
            return;
        runAsServer(QStringLiteral("pg_ctl"),
            { QStringLiteral("-D"), dataDir(), QStringLiteral("-m"), QStringLiteral("fast"),
                QStringLiteral("-w"), QStringLiteral("stop") });
        m_running = false;
        if (m_watchdog > 0) {
            ::kill(static_cast<pid_t>(m_watchdog), SIGTERM);
            m_watchdog = 0;
        }
    }

    bool running() const { return m_running; }
    quint16 port() const { return m_port; }
    QString error() const { return m_error; }
    QString log() const
    {
        QFile file(logFile());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // Runs SQL as the cluster's superuser through its socket; the output, rows unaligned, one a
    // line, or an empty text and error() when psql fails.
    QString sql(const QString &statements, const QString &database = QString::fromLatin1(kDatabase))
    {
        return psql({ QStringLiteral("-c"), statements }, database).value_or(QString());
    }
    // The same, true when it worked.
    bool run(const QString &statements, const QString &database = QString::fromLatin1(kDatabase))
    {
        return psql({ QStringLiteral("-c"), statements }, database).has_value();
    }
    bool runFile(const QString &path, const QString &database = QString::fromLatin1(kDatabase))
    {
        return psql({ QStringLiteral("-f"), path }, database).has_value();
    }
    // The output of a file of SQL, as sql() gives it.
    QString sqlFile(const QString &path, const QString &database = QString::fromLatin1(kDatabase))
    {
        return psql({ QStringLiteral("-f"), path }, database).value_or(QString());
    }

    // A psql session as the superuser that stays open, running the statements written to its
    // standard input as they come; closing its input ends it.
    std::unique_ptr<QProcess> session(const QString &database = QString::fromLatin1(kDatabase))
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QString::fromLatin1(kBin) + QStringLiteral("/psql"),
            psqlArguments(database) + QStringList { QStringLiteral("-f"), QStringLiteral("-") });
        process->waitForStarted();
        return process;
    }

    // A login role with a password, member of group.
    bool addUser(const QString &name, const QString &password, const QString &group)
    {
        return run(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2' IN ROLE %3")
                       .arg(name, password, group));
    }

    // A line put first in pg_hba.conf ("hostssl all certtech 127.0.0.1/32 cert"), in force at
    // once.
    bool addHbaLine(const QString &line)
    {
        QFile hba(dataDir() + QStringLiteral("/pg_hba.conf"));
        if (!hba.open(QIODevice::ReadOnly))
            return false;
        const QByteArray rest = hba.readAll();
        hba.close();
        if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        hba.write(line.toUtf8() + '\n' + rest);
        hba.close();
        return run(QStringLiteral("SELECT pg_reload_conf()"));
    }

    // The address a program connects to, checking the server's certificate against the
    // server's CA as the team's set-up does; the password is never in it.
    QString uri(const QString &user) const
    {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3?sslmode=verify-full&sslrootcert=%4")
            .arg(user)
            .arg(m_port)
            .arg(QString::fromLatin1(kDatabase), caFile());
    }
    // The same server without TLS, as only a lab's set-up may name it (and a relay that reads
    // the traffic needs).
    QString plainUri(const QString &user) const
    {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3?sslmode=disable&gssencmode=disable")
            .arg(user)
            .arg(m_port)
            .arg(QString::fromLatin1(kDatabase));
    }
    // The CA that signed the server's certificate, and the folder it is in (for a test's other
    // certificates from the same CA: certificates::makeServer(folder(), name, cn, "ca")).
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.crt")); }
    QString folder() const { return m_dir.path(); }

private:
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    QString logFile() const { return m_dir.filePath(QStringLiteral("server.log")); }

    bool initialise()
    {
        return runAsServer(QStringLiteral("initdb"),
            { QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), QStringLiteral("postgres"),
                QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                QStringLiteral("--no-sync"), QStringLiteral("--no-instructions"),
                QStringLiteral("--auth-local=trust"),
                QStringLiteral("--auth-host=scram-sha-256") });
    }

    // The CA and the server's certificate, the key readable by the server alone.
    bool makeCertificates()
    {
        m_error = certificates::makeCa(
            m_dir.path(), QStringLiteral("ca"), QStringLiteral("Company CA"));
        if (m_error.isEmpty())
            m_error = certificates::makeServer(m_dir.path(), QStringLiteral("server"),
                QStringLiteral("localhost"), QStringLiteral("ca"));
        if (!m_error.isEmpty())
            return false;
        const QByteArray key = QFile::encodeName(m_dir.filePath(QStringLiteral("server.key")));
        if ((m_uid != 0 && ::chown(key.constData(), m_uid, m_gid) != 0)
            || ::chmod(key.constData(), 0600) != 0) {
            m_error = QStringLiteral("cannot give the server its key");
            return false;
        }
        return true;
    }

    QStringList psqlArguments(const QString &database) const
    {
        return { QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
            QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
            QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"), QString::number(m_port),
            QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), database };
    }

    std::optional<QString> psql(QStringList arguments, const QString &database)
    {
        arguments = psqlArguments(database) + arguments;
        QProcess process;
        process.start(QString::fromLatin1(kBin) + QStringLiteral("/psql"), arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_error = QStringLiteral("psql: ") + QString::fromUtf8(process.readAllStandardError());
            return std::nullopt;
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Runs one of the server's programs, as "postgres" when this process is root.
    bool runAsServer(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_dir.path());
        const QString path = QString::fromLatin1(kBin) + QLatin1Char('/') + program;
        if (m_uid != 0)
            process.start(QStringLiteral("setpriv"),
                QStringList { QStringLiteral("--reuid=%1").arg(m_uid),
                    QStringLiteral("--regid=%1").arg(m_gid), QStringLiteral("--clear-groups"),
                    path }
                    + arguments);
        else
            process.start(path, arguments);
        if (!process.waitForFinished(90000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll());
            return false;
        }
        return true;
    }

    // A test that crashes or is killed runs no destructor: a small watcher stops the server and
    // removes its folder once this process is gone.
    void startWatchdog()
    {
        const QString stop = QStringLiteral("%1/pg_ctl -D '%2' -m immediate stop")
                                 .arg(QString::fromLatin1(kBin), dataDir());
        const QString asServer = m_uid != 0
            ? QStringLiteral("setpriv --reuid=%1 --regid=%2 --clear-groups ").arg(m_uid).arg(m_gid)
            : QString();
        const QString script = QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; "
                                              "%2%3 >/dev/null 2>&1; rm -rf '%4'")
                                   .arg(::getpid())
                                   .arg(asServer, stop, m_dir.path());
        QProcess::startDetached(
            QStringLiteral("sh"), { QStringLiteral("-c"), script }, {}, &m_watchdog);
    }

public:
    static quint16 freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    QTemporaryDir m_dir { QDir::tempPath() + QStringLiteral("/zam-pg-XXXXXX") };
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    quint16 m_port = 0;
    bool m_running = false;
    qint64 m_watchdog = 0;
    QString m_error;
    bool m_unusable = false; // set up wrongly: start() never works
};
