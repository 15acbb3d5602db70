#pragma once

#include "history/historystore.h"

#include <QString>

// A team server's address as libpq reads it: names for messages, and the failures' wording.
namespace zam::history {

// The server could not be used: one line saying what and where, without a password.
class ServerError : public HistoryError
{
public:
    ServerError(const QString &message, bool needsPassword = false);
    // The server asked for a password and none was at hand: worth asking the user.
    bool needsPassword() const { return m_needsPassword; }

private:
    bool m_needsPassword = false;
};

// How a server is named in messages: "user@host:port/database", never a password. Throws
// ServerError when libpq cannot read the text as a connection string.
QString serverDisplayName(const QString &uri);

// True when the text carries a password of its own, which must not be remembered in settings.
bool uriHasPassword(const QString &uri);

// The first line of one of libpq's messages, without what the caller says anyway.
QString libpqLine(const char *message);

} // namespace zam::history
