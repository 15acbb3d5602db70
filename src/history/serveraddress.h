#pragma once

#include "history/historystore.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A team server's address as libpq reads it: names for messages, and the failures' wording.
namespace zam::history {

// The server could not be used: one line saying what and where, without a password.
class ServerError : public HistoryError
{
public:
    // What kept the server's answer away, for words a technician can act on; the message holds
    // the server's own.
    enum class Cause {
        Other, // the address, or an answer that was an error
        NotConnected, // no connection was made (refused, no route, no sign-in)
        TimedOut, // a statement ran past its time-out, or was cancelled
        ConnectionLost, // the connection ended before the answer came
    };

    ServerError(const QString &message, bool needsPassword = false, Cause cause = Cause::Other);
    // The server asked for a password and none was at hand: worth asking the user.
    bool needsPassword() const { return m_needsPassword; }
    Cause cause() const { return m_cause; }

private:
    bool m_needsPassword = false;
    Cause m_cause = Cause::Other;
};

// How far a connection checks that the server answering is the team's.
enum class ServerTrust {
    // The address must make libpq check the server's certificate against the company's CA
    // (checkedAddress()), and a password goes only with channel binding: a server that merely
    // answers at the address never gets the password or the trail.
    Verified,
    // A lab's server, named so on purpose (--insecure-server, the dialog's check box): connected
    // as the address says, with a warning each time.
    Unverified,
};

// A server address read by libpq's own parser, so that what is checked is what libpq connects
// to: a postgresql:// or postgres:// URI (the scheme in any case) or key=value words, with the
// blanks around it ignored.
class ServerAddress
{
public:
    using Options = std::vector<std::pair<QByteArray, QByteArray>>;

    // Throws ServerError when libpq cannot read the text; the message quotes no piece of the text
    // that may be a password.
    static ServerAddress parse(const QString &text);
    // The same, and refuses an address that carries a password in any form: the settings, the
    // command line and the messages never hold one. Throws ServerError.
    static ServerAddress checked(const QString &text);

    // Why a connection to this address would not prove that the server is the one named; empty
    // when it does: sslmode=verify-full, or verify-ca with the CA file named (sslrootcert), and
    // channel binding not turned off unless a client certificate (sslcert) signs in.
    QString trustProblem() const;

    // The keywords and values to connect with: the address's, and for a verified connection
    // channel_binding=require where the address names no client certificate and says nothing
    // of it, with GSSAPI encryption off unless asked for (channel binding needs TLS).
    Options connectOptions(ServerTrust trust) const;

    // True when the address carries a password or sslpassword, or a password whose unencoded
    // '/' made libpq read the rest of it as port and database.
    bool hasPassword() const;
    // "user@host:port/database" for messages; never a password.
    QString displayName() const;
    // The address as libpq's key=value words, without the password fields: what may be shown or
    // kept of an address that held one.
    QString text() const;
    // The keywords and values libpq read, to connect with.
    const Options &options() const { return m_options; }

private:
    QByteArray value(const char *key) const;

    Options m_options;
    bool m_passwordInPath = false; // pieces of a password may be in host, port or database
};

// ServerAddress::parse(uri).displayName(). Throws ServerError.
QString serverDisplayName(const QString &uri);

// What of a remembered address may be shown: the text itself when it holds no password, its
// parsed form without the password when it does, nothing when it cannot be read.
QString shownAddress(const QString &uri);

// The first line of one of libpq's messages, without what the caller says anyway.
QString libpqLine(const char *message);

} // namespace zam::history
