#include "history/uploader.h"

#include "history/serverstore.h"
#include "history/sqlitestore.h"

#include <QSet>

namespace zam::history {

int uploadPending(SqliteStore &local, ServerStore &server, int batchSize, QDeadlineTimer deadline)
{
    batchSize = qBound(1, batchSize, ServerStore::kMaxBatch);
    const std::vector<SqliteStore::UploadKey> keys = local.uploadKeys();
    std::vector<QString> uuids;
    uuids.reserve(keys.size());
    for (const SqliteStore::UploadKey &key : keys)
        uuids.push_back(key.uuid);
    QSet<QString> held;
    for (const QString &uuid : server.held(uuids))
        held.insert(uuid.toLower());
    std::vector<std::int64_t> lacking;
    for (const SqliteStore::UploadKey &key : keys) {
        if (!held.contains(key.uuid.toLower()))
            lacking.push_back(key.id);
    }

    // A Restore names the entry it sent back by its number here (positive) or on the server
    // (negative, an entry another laptop recorded); the server knows entries by uuid.
    const auto restoredUuid = [&](std::int64_t id) -> QString {
        const std::optional<Entry> e = id > 0 ? local.entry(id) : server.entry(-id);
        return e ? e->uuid : QString();
    };
    int sent = 0;
    std::size_t next = 0;
    while (next < lacking.size() && !deadline.hasExpired()) {
        // A batch reads a stretch of the file at most a few batches long, however far apart
        // the entries the server lacks lie.
        std::size_t end = next;
        while (end < lacking.size() && end - next < std::size_t(batchSize)
            && lacking[end] - lacking[next] < 4 * std::int64_t(batchSize))
            ++end;
        const QSet<std::int64_t> wanted(
            lacking.begin() + std::ptrdiff_t(next), lacking.begin() + std::ptrdiff_t(end));
        std::vector<Entry> batch;
        for (Entry &e : local.forUpload(lacking[next], lacking[end - 1])) {
            if (wanted.contains(e.id))
                batch.push_back(std::move(e));
        }
        server.upload(batch, restoredUuid);
        sent += int(batch.size());
        next = end;
    }

    // For listings while no server answers: every entry before the first one still lacking.
    std::int64_t through = keys.empty() ? 0 : keys.back().id;
    if (next < lacking.size()) {
        through = 0;
        for (const SqliteStore::UploadKey &key : keys) {
            if (key.id >= lacking[next])
                break;
            through = key.id;
        }
    }
    local.markUploaded(server.identity(), through);
    return sent;
}

} // namespace zam::history
