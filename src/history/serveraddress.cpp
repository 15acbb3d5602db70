#include "history/serveraddress.h"

#include "history/localsystem.h"

#include <QRegularExpression>

#include <libpq-fe.h>

namespace zam::history {

ServerError::ServerError(const QString &message, bool needsPassword, Cause cause)
    : HistoryError(message.toStdString())
    , m_needsPassword(needsPassword)
    , m_cause(cause)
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

const QRegularExpression &uriScheme()
{
    static const QRegularExpression scheme(
        QStringLiteral("^postgres(ql)?://"), QRegularExpression::CaseInsensitiveOption);
    return scheme;
}

// libpq recognises a URI by its scheme in lower case only; any other case would be read as
// key=value words, and its complaint would quote the user information, password and all.
QString normalised(const QString &text)
{
    QString address = text.trimmed();
    const QRegularExpressionMatch scheme = uriScheme().match(address);
    if (scheme.hasMatch())
        address.replace(0, scheme.capturedLength(), scheme.captured().toLower());
    return address;
}

// libpq's reason for refusing the text, with every quoted piece of the text left out unless it
// is a keyword ("invalid URI query parameter: "colour""): the others may be a password. libpq
// quotes a piece as it is, quotes and line breaks and all, so no pairing of quotes can tell where
// a piece ends: the reason is read by the shapes of libpq's own messages, and one of another
// shape shows nothing from its first quote on.
QString safeReason(const QString &reason, const QString &text)
{
    static const QRegularExpression word(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    static const QRegularExpression punctuation(
        QRegularExpression::anchoredPattern(QStringLiteral("[=&?/:@]")));
    // %s: a piece of the text; %c: one character of it.
    static const QStringList shapes {
        QStringLiteral("missing \"=\" after \"%s\" in connection info string"),
        QStringLiteral("invalid connection option \"%s\""),
        QStringLiteral("invalid URI propagated to internal parser routine: \"%s\""),
        QStringLiteral("end of string reached when looking for matching \"]\" in IPv6 host "
                       "address in URI: \"%s\""),
        QStringLiteral("IPv6 host address may not be empty in URI: \"%s\""),
        QStringLiteral("unexpected character \"%c\" at position %d in URI (expected \":\" or "
                       "\"/\"): \"%s\""),
        QStringLiteral("extra key/value separator \"=\" in URI query parameter: \"%s\""),
        QStringLiteral("missing key/value separator \"=\" in URI query parameter: \"%s\""),
        QStringLiteral("invalid URI query parameter: \"%s\""),
        QStringLiteral("invalid percent-encoded token: \"%s\""),
        QStringLiteral("forbidden value %00 in percent-encoded value: \"%s\""),
    };
    const QString message = reason.trimmed();
    for (const QString &shape : shapes) {
        QString pattern;
        for (qsizetype i = 0; i < shape.size(); ++i) {
            const QStringView two = QStringView(shape).mid(i, 2);
            if (two == u"%s" || two == u"%c" || two == u"%d") {
                pattern += two == u"%s" ? QStringLiteral("(.*)")
                    : two == u"%c"      ? QStringLiteral("(.)")
                                        : QStringLiteral("[0-9]+");
                ++i;
            } else {
                pattern += QRegularExpression::escape(shape.mid(i, 1));
            }
        }
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = re.match(message);
        if (!m.hasMatch())
            continue;
        QString result;
        qsizetype last = 0;
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) {
            const QString piece = m.captured(i);
            bool keep = punctuation.match(piece).hasMatch();
            if (!keep && word.match(piece).hasMatch()) {
                const QRegularExpression asKey(
                    QStringLiteral("(^|[?&\\s])%1\\s*=").arg(QRegularExpression::escape(piece)));
                keep = asKey.match(text).hasMatch();
            }
            result += message.mid(last, m.capturedStart(i) - last);
            result += keep ? piece : QStringLiteral("...");
            last = m.capturedEnd(i);
        }
        return result + message.mid(last);
    }
    const qsizetype quote = message.indexOf(QLatin1Char('"'));
    return quote < 0 ? message : message.left(quote) + QStringLiteral("\"...\"");
}

// A port list as libpq takes it: numbers, separated by commas for several hosts.
bool portsAreNumbers(const QByteArray &ports)
{
    // Anchored at the very end: "$" alone would pass a value that ends in a line break.
    static const QRegularExpression numbers(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*(,[0-9]*)*")));
    return numbers.match(QString::fromLatin1(ports)).hasMatch();
}

QByteArray quotedValue(const QByteArray &value)
{
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[^\\s'\\\\]+")));
    if (plain.match(QString::fromUtf8(value)).hasMatch())
        return value;
    QByteArray escaped = value;
    escaped.replace('\\', "\\\\").replace('\'', "\\'");
    return '\'' + escaped + '\'';
}

bool isPasswordKey(const QByteArray &key)
{
    return key == "password" || key == "sslpassword";
}

} // namespace

ServerAddress ServerAddress::parse(const QString &text)
{
    const QString address = normalised(text);
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(address.toUtf8().constData(), &error);
    if (!options) {
        // The pieces are left out of the whole message before its first line is taken: a piece
        // with a line break in it would otherwise be cut before its closing quote.
        const QString reason = error
            ? libpqLine(safeReason(QString::fromUtf8(error), address).toUtf8().constData())
            : QStringLiteral("out of memory");
        PQfreemem(error);
        throw ServerError(QStringLiteral("Not a PostgreSQL server address: %1").arg(reason));
    }
    ServerAddress result;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (o->val)
            result.m_options.emplace_back(o->keyword, o->val);
    }
    PQconninfoFree(options);

    // A password with an unencoded '/' ends the user information early in libpq's reading: the
    // rest of the password becomes the port, and what follows the database name, '@' and all;
    // one with a second '@' leaves a piece of itself in the host name.
    if (uriScheme().match(address).hasMatch()) {
        const QString afterScheme = address.section(QStringLiteral("://"), 1);
        const QString path
            = afterScheme.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('/'), 1);
        result.m_passwordInPath
            = path.contains(QLatin1Char('@')) || result.value("host").contains('@');
    }
    if (!portsAreNumbers(result.value("port")))
        throw ServerError(result.m_passwordInPath || result.hasPassword()
                ? QStringLiteral("Not a PostgreSQL server address.")
                : QStringLiteral("Not a PostgreSQL server address: the port is not a number."));
    return result;
}

ServerAddress ServerAddress::checked(const QString &text)
{
    ServerAddress address = parse(text);
    if (address.hasPassword())
        throw ServerError(QStringLiteral("The server address holds a password, which an address "
                                         "may not: put it in %1 or the file PGPASSFILE names.")
                              .arg(local::passwordFileName()));
    return address;
}

QByteArray ServerAddress::value(const char *key) const
{
    for (const auto &[k, v] : m_options) {
        if (k == key)
            return v;
    }
    return {};
}

bool ServerAddress::hasPassword() const
{
    if (m_passwordInPath)
        return true;
    for (const auto &option : m_options) {
        if (isPasswordKey(option.first))
            return true;
    }
    return false;
}

QString ServerAddress::trustProblem() const
{
    static const QString fix = QStringLiteral(
        "add sslmode=verify-full and sslrootcert naming the company's CA file, so that the "
        "password and the entries go to the team's server only");
    const QByteArray mode = value("sslmode");
    if (mode.isEmpty())
        return QStringLiteral("The server address does not check the server's certificate: %1.")
            .arg(fix);
    if (mode == "verify-ca" && value("sslrootcert").isEmpty())
        return QStringLiteral("The server address checks the certificate against no CA it names "
                              "(sslmode=verify-ca without sslrootcert): name the company's CA "
                              "file with sslrootcert, or use sslmode=verify-full.");
    if (mode != "verify-full" && mode != "verify-ca")
        return QStringLiteral(
            "The server address does not check the server's certificate (sslmode=%1): %2.")
            .arg(QString::fromUtf8(mode), fix);
    // A certificate that signs in has no password exchange to bind; anything else does.
    const QByteArray binding = value("channel_binding");
    if (!binding.isEmpty() && binding != "require" && value("sslcert").isEmpty())
        return QStringLiteral("The server address lets the password go without channel binding "
                              "(channel_binding=%1): leave channel_binding out, or set it to "
                              "require.")
            .arg(QString::fromUtf8(binding));
    return {};
}

ServerAddress::Options ServerAddress::connectOptions(ServerTrust trust) const
{
    Options options = m_options;
    if (trust != ServerTrust::Verified || !value("sslcert").isEmpty())
        return options;
    // SCRAM bound to the TLS channel: the password cannot be asked for in clear text, nor relayed
    // by a server that holds a certificate for the name but not the account.
    if (value("channel_binding").isEmpty())
        options.emplace_back("channel_binding", "require");
    // A GSSAPI-encrypted connection would skip TLS, and with it the channel to bind to.
    if (value("gssencmode").isEmpty())
        options.emplace_back("gssencmode", "disable");
    return options;
}

QString ServerAddress::displayName() const
{
    const QByteArray user = value("user");
    QByteArray host = value("host");
    if (host.isEmpty())
        host = value("hostaddr");
    const QByteArray port = value("port");
    const QByteArray database = m_passwordInPath ? QByteArray() : value("dbname");
    const QByteArray service = value("service");
    if (!service.isEmpty() && host.isEmpty())
        return QStringLiteral("service %1").arg(QString::fromUtf8(service));
    QString name;
    if (!user.isEmpty())
        name += QString::fromUtf8(user) + QLatin1Char('@');
    name += host.isEmpty() ? QStringLiteral("localhost") : QString::fromUtf8(host);
    if (!port.isEmpty())
        name += QLatin1Char(':') + QString::fromUtf8(port);
    if (!database.isEmpty())
        name += QLatin1Char('/') + QString::fromUtf8(database);
    return name;
}

QString ServerAddress::text() const
{
    QByteArray words;
    for (const auto &[key, value] : m_options) {
        // Of a password cut at its '/', the port and the database hold pieces of it.
        if (isPasswordKey(key)
            || (m_passwordInPath && (key == "port" || key == "dbname" || key == "host")))
            continue;
        if (!words.isEmpty())
            words += ' ';
        words += key + '=' + quotedValue(value);
    }
    return QString::fromUtf8(words);
}

QString serverDisplayName(const QString &uri)
{
    return ServerAddress::parse(uri).displayName();
}

QString shownAddress(const QString &uri)
{
    // No server named: nothing to parse, and the server client stays unloaded.
    if (uri.trimmed().isEmpty())
        return {};
    try {
        const ServerAddress address = ServerAddress::parse(uri);
        return address.hasPassword() ? address.text() : uri.trimmed();
    } catch (const ServerError &) {
        return {};
    }
}

} // namespace zam::history
