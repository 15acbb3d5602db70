#include "history/serveraddress.h"

#include <QRegularExpression>

#include <libpq-fe.h>

namespace zam::history {

ServerError::ServerError(const QString &message, bool needsPassword)
    : HistoryError(message.toStdString())
    , m_needsPassword(needsPassword)
{
}

// libpq's messages run over lines ("connection to server ... failed: ...\n\tIs the server
// running ..."); the first one says what failed.
QString libpqLine(const char *message)
{
    const QString text = QString::fromUtf8(message).trimmed();
    QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // The message names the server again ("connection to server at "db", port 5432 failed:
    // FATAL:  ..."); the caller names it once.
    static const QRegularExpression repeats(
        QStringLiteral("^connection to server (at|on) .*? failed: |(FATAL|ERROR): +"));
    line.remove(repeats);
    return line.isEmpty() ? QStringLiteral("no answer") : line;
}

namespace {

// The options libpq reads from the text, keyword to value; throws ServerError.
std::vector<std::pair<QByteArray, QByteArray>> parseUri(const QString &uri)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(uri.toUtf8().constData(), &error);
    if (!options) {
        const QString reason = error ? libpqLine(error) : QStringLiteral("out of memory");
        PQfreemem(error);
        // libpq quotes the piece it could not read, which may be the password.
        static const QRegularExpression password(
            QStringLiteral("^postgres(ql)?://[^@/?]*:[^@/?]*@|password\\s*="));
        if (uri.contains(password))
            throw ServerError(QStringLiteral("Not a PostgreSQL server address."));
        throw ServerError(QStringLiteral("Not a PostgreSQL server address: %1").arg(reason));
    }
    std::vector<std::pair<QByteArray, QByteArray>> result;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (o->val)
            result.emplace_back(o->keyword, o->val);
    }
    PQconninfoFree(options);
    return result;
}

} // namespace

QString serverDisplayName(const QString &uri)
{
    QByteArray user, host, port, database, service;
    for (const auto &[key, value] : parseUri(uri)) {
        if (key == "user")
            user = value;
        else if (key == "host" || (key == "hostaddr" && host.isEmpty()))
            host = value;
        else if (key == "port")
            port = value;
        else if (key == "dbname")
            database = value;
        else if (key == "service")
            service = value;
    }
    QString name;
    if (!service.isEmpty() && host.isEmpty())
        return QStringLiteral("service %1").arg(QString::fromUtf8(service));
    if (!user.isEmpty())
        name += QString::fromUtf8(user) + QLatin1Char('@');
    name += host.isEmpty() ? QStringLiteral("localhost") : QString::fromUtf8(host);
    if (!port.isEmpty())
        name += QLatin1Char(':') + QString::fromUtf8(port);
    if (!database.isEmpty())
        name += QLatin1Char('/') + QString::fromUtf8(database);
    return name;
}

bool uriHasPassword(const QString &uri)
{
    for (const auto &option : parseUri(uri)) {
        if (option.first == "password")
            return true;
    }
    return false;
}

} // namespace zam::history
