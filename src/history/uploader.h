#pragma once

#include <QDeadlineTimer>

namespace zam::history {

class ServerStore;
class SqliteStore;

// Asks the server which of this computer's entries (by uuid) it lacks and sends those, oldest
// first, batchSize at a time. What the server holds decides, never what this computer remembers
// of earlier uploads: a server restored from a backup, a copy that answers to the same identity or
// one that took entries and kept none gets every entry it lacks at the next upload, and one
// whose answer was lost gets nothing twice. No new batch starts after the deadline. Returns how
// many entries were sent; throws ServerError when the server fails and HistoryError when the
// local file does.
int uploadPending(SqliteStore &local, ServerStore &server, int batchSize = 500,
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

} // namespace zam::history
