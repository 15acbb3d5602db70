#include "history/uploader.h"

#include "history/serverstore.h"
#include "history/sqlitestore.h"

namespace zam::history {

namespace {

// A server met for the first time may be the one an older version uploaded to without keeping
// its identity: it is, when it holds every entry that version marked uploaded.
void claimOlderUploads(SqliteStore &local, ServerStore &server, const QString &identity)
{
    if (local.uploadedThrough(identity))
        return;
    const std::vector<QString> older = local.uploadedToUnknownServer();
    if (!older.empty() && server.held(older).size() == older.size())
        local.claimUnknownServer(identity);
}

} // namespace

int uploadPending(SqliteStore &local, ServerStore &server, int batchSize, QDeadlineTimer deadline)
{
    batchSize = qBound(1, batchSize, ServerStore::kMaxBatch);
    const QString identity = server.identity();
    claimOlderUploads(local, server, identity);
    // A Restore names the entry it sent back by its number here (positive) or on the server
    // (negative, an entry another laptop recorded); the server knows entries by uuid.
    const auto restoredUuid = [&](std::int64_t id) -> QString {
        const std::optional<Entry> e = id > 0 ? local.entry(id) : server.entry(-id);
        return e ? e->uuid : QString();
    };
    int sent = 0;
    while (!deadline.hasExpired()) {
        const std::vector<Entry> batch = local.pendingUpload(identity, batchSize);
        if (batch.empty())
            break;
        server.upload(batch, restoredUuid);
        local.markUploaded(identity, batch.back().id);
        sent += int(batch.size());
        if (int(batch.size()) < batchSize)
            break;
    }
    return sent;
}

} // namespace zam::history
