#pragma once

#include <QDeadlineTimer>

namespace zam::history {

class ServerStore;
class SqliteStore;

// Sends the local entries this server (by its identity, whatever address names it) has not
// acknowledged, oldest first, batchSize at a time, and marks each batch uploaded to it once the
// server has committed it: a server named later gets the whole backlog. A batch whose answer is
// lost stays pending and goes again next time; the server keeps the first copy of each entry. No
// new batch starts after the deadline. Returns how many entries were sent; throws ServerError when
// the server fails (the batches before stay acknowledged) and HistoryError when the local file
// does.
int uploadPending(SqliteStore &local, ServerStore &server, int batchSize = 500,
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

} // namespace zam::history
