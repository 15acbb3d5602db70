#pragma once

// Certificates for a test's servers, made with openssl in the test's own folder: a company's CA,
// a server certificate it signs for 127.0.0.1 and localhost, and one an attacker signs himself.
// Elliptic-curve keys, so that making them takes milliseconds.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace certificates {

// Runs openssl in folder; the error output on failure, empty on success.
inline QString openssl(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QStringLiteral("openssl %1: %2")
            .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()));
    return {};
}

inline QStringList newKey(const QString &name)
{
    return { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
        QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
        name + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("2") };
}

// name.crt and name.key in folder: a CA. Returns the error, or empty.
inline QString makeCa(const QString &folder, const QString &name, const QString &commonName)
{
    return openssl(folder,
        QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + newKey(name)
            + QStringList { QStringLiteral("-subj"), QStringLiteral("/CN=") + commonName,
                QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                QStringLiteral("-addext"),
                QStringLiteral("keyUsage=critical,keyCertSign,cRLSign") });
}

// name.crt and name.key in folder: a server's certificate for 127.0.0.1 and localhost, signed by
// the CA ca (a name makeCa() made in the same folder), or by itself when ca is empty.
inline QString makeServer(
    const QString &folder, const QString &name, const QString &commonName, const QString &ca = {})
{
    QStringList arguments = QStringList { QStringLiteral("req"), QStringLiteral("-x509") }
        + newKey(name)
        + QStringList { QStringLiteral("-subj"), QStringLiteral("/CN=") + commonName,
              QStringLiteral("-addext"),
              QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
              QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:FALSE") };
    if (!ca.isEmpty())
        arguments << QStringLiteral("-CA") << ca + QStringLiteral(".crt")
                  << QStringLiteral("-CAkey") << ca + QStringLiteral(".key");
    return openssl(folder, arguments);
}

} // namespace certificates
