#include "history/uploader.h"

#include "history/serverstore.h"
#include "history/sqlitestore.h"

namespace zam::history {

int uploadPending(SqliteStore &local, ServerStore &server, int batchSize, QDeadlineTimer deadline)
{
    batchSize = qBound(1, batchSize, ServerStore::kMaxBatch);
    // A Restore names the entry it sent back by its number here (positive) or on the server
    // (negative, an entry another laptop recorded); the server knows entries by uuid.
    const auto restoredUuid = [&](std::int64_t id) -> QString {
        const std::optional<Entry> e = id > 0 ? local.entry(id) : server.entry(-id);
        return e ? e->uuid : QString();
    };
    int sent = 0;
    while (!deadline.hasExpired()) {
        const std::vector<Entry> batch = local.pendingUpload(batchSize);
        if (batch.empty())
            break;
        server.upload(batch, restoredUuid);
        std::vector<QString> uuids;
        uuids.reserve(batch.size());
        for (const Entry &e : batch)
            uuids.push_back(e.uuid);
        local.markUploaded(uuids);
        sent += int(batch.size());
        if (int(batch.size()) < batchSize)
            break;
    }
    return sent;
}

} // namespace zam::history
