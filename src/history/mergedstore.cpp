#include "history/mergedstore.h"

#include "history/modulelabel.h"
#include "history/serverstore.h"

#include <QHash>
#include <QSet>

namespace zam::history {

MergedStore::MergedStore(
    Store &local, QString uri, QString password, int timeoutSeconds, ServerTrust trust)
    : m_local(local)
    , m_uri(std::move(uri))
    , m_password(std::move(password))
    , m_timeoutSeconds(timeoutSeconds)
    , m_trust(trust)
{
}

MergedStore::MergedStore(std::unique_ptr<Store> local, QString uri, QString password,
    int timeoutSeconds, ServerTrust trust)
    : MergedStore(*local, std::move(uri), std::move(password), timeoutSeconds, trust)
{
    m_ownLocal = std::move(local);
}

MergedStore::~MergedStore() = default;

void MergedStore::setServer(const QString &uri, const QString &password, ServerTrust trust)
{
    m_uri = uri;
    m_password = password;
    m_trust = trust;
    {
        const std::lock_guard lock(m_serverLock);
        m_server.reset();
    }
    m_retry.setRemainingTime(0);
    m_notice.clear();
    m_unanswered.reset();
}

void MergedStore::serverFailed(const QString &message)
{
    serverFailed(ServerError(message));
}

void MergedStore::serverFailed(const ServerError &error)
{
    {
        const std::lock_guard lock(m_serverLock);
        m_server.reset();
    }
    m_lastError = error;
    m_retry.setRemainingTime(kRetryAfterSeconds * 1000);
}

ServerStore *MergedStore::server()
{
    if (m_server && m_server->connected())
        return m_server.get();
    {
        const std::lock_guard lock(m_serverLock);
        m_server.reset();
    }
    if (!m_retry.hasExpired() && m_lastError)
        throw *m_lastError;
    try {
        auto server = ServerStore::connect(m_uri, m_password, m_timeoutSeconds, m_trust);
        const std::lock_guard lock(m_serverLock);
        m_server = std::move(server);
    } catch (const ServerError &e) {
        m_lastError = e;
        m_retry.setRemainingTime(kRetryAfterSeconds * 1000);
        throw;
    }
    return m_server.get();
}

void MergedStore::cancel()
{
    // Set before the statement is interrupted, so listingFailed() can tell the resulting error
    // from a real failure.
    m_cancelled = true;
    const std::lock_guard lock(m_serverLock);
    if (m_server)
        m_server->cancel();
}

std::int64_t MergedStore::record(Entry entry)
{
    return m_local.record(std::move(entry));
}

std::vector<Entry> MergedStore::list(const Filter &filter)
{
    std::vector<Entry> local = m_local.list(filter);
    if (m_uri.isEmpty()) {
        m_notice.clear();
        m_unanswered.reset();
        return local;
    }
    std::vector<Entry> team;
    m_cancelled = false;
    std::vector<QString> localUuids;
    localUuids.reserve(local.size());
    for (const Entry &e : local)
        localUuids.push_back(e.uuid);
    QSet<QString> held;
    try {
        team = server()->list(filter);
        // What this server lacks, whichever other server has it.
        for (const QString &uuid : m_server->held(localUuids))
            held.insert(uuid);
        m_notice.clear();
        m_unanswered.reset();
    } catch (const ServerError &e) {
        listingFailed(e);
        return local;
    }

    // The team's order is the server's, in which it received the entries; this computer's entries
    // that it lacks will be received after all of them, so they come first, newest first.
    QHash<QString, std::int64_t> localIds;
    for (const Entry &e : local)
        localIds.insert(e.uuid, e.id);
    std::vector<Entry> merged;
    for (Entry &e : local) {
        if (!held.contains(e.uuid)) {
            e.uploaded = false;
            merged.push_back(std::move(e));
        }
    }
    for (Entry &e : team) {
        const auto mine = localIds.constFind(e.uuid);
        e.id = mine != localIds.constEnd() ? *mine : -e.id;
        e.restoredFrom = -e.restoredFrom;
        merged.push_back(std::move(e));
    }
    if (filter.limit > 0 && merged.size() > std::size_t(filter.limit))
        merged.resize(std::size_t(filter.limit));
    return merged;
}

void MergedStore::listingFailed(const ServerError &error)
{
    // Lost while listing, or a statement that ran out of time (a table locked, a server
    // overloaded): the next attempt waits like a failed connection's, so listing again does not
    // wait for it again. A listing cancelled for a newer one found nothing wrong.
    if (m_server && !m_cancelled.exchange(false))
        serverFailed(error);
    m_notice = QStringLiteral("%1. Showing this computer's entries only.")
                   .arg(QString::fromStdString(error.what()));
    m_unanswered = error;
}

std::vector<Entry> MergedStore::latestOfModules()
{
    std::vector<Entry> local = m_local.latestOfModules();
    if (m_uri.isEmpty()) {
        m_notice.clear();
        m_unanswered.reset();
        return local;
    }
    std::vector<Entry> team;
    m_cancelled = false;
    QSet<QString> held;
    try {
        team = server()->latestOfModules();
        std::vector<QString> uuids;
        uuids.reserve(local.size());
        for (const Entry &e : local)
            uuids.push_back(e.uuid);
        for (const QString &uuid : m_server->held(uuids))
            held.insert(uuid.toLower());
        m_notice.clear();
        m_unanswered.reset();
    } catch (const ServerError &e) {
        listingFailed(e);
        return local;
    }
    // The server weighed every entry it holds, this computer's among them, with their receipt
    // (which tells a clock that was off): its answer stands. Only an entry of this computer it
    // lacks is weighed against it, and that one has no receipt to be off by.
    QHash<ModuleKey, std::size_t> byModule;
    std::vector<Entry> merged;
    for (Entry &e : team) {
        e.id = -e.id;
        e.restoredFrom = -e.restoredFrom;
        byModule.insert(moduleKey(e.site, e.label), merged.size());
        merged.push_back(std::move(e));
    }
    for (Entry &e : local) {
        const QString uuid = e.uuid.toLower();
        const ModuleKey key = moduleKey(e.site, e.label);
        const auto found = byModule.constFind(key);
        if (held.contains(uuid)) {
            // The same entry keeps this computer's number.
            if (found != byModule.constEnd()
                && merged[*found].uuid.compare(uuid, Qt::CaseInsensitive) == 0) {
                merged[*found].id = e.id;
            }
            continue;
        }
        e.uploaded = false;
        if (found == byModule.constEnd()) {
            byModule.insert(key, merged.size());
            merged.push_back(std::move(e));
        } else if (!laterWord(merged[*found], e))
            merged[*found] = std::move(e);
    }
    return merged;
}

std::optional<Entry> MergedStore::entry(std::int64_t id)
{
    // Without a server, negative numbers go to the local store too.
    if (id >= 0 || m_uri.isEmpty())
        return m_local.entry(id);
    std::optional<Entry> e = server()->entry(-id);
    if (e) {
        e->id = id;
        e->restoredFrom = -e->restoredFrom;
    }
    return e;
}

QString MergedStore::location() const
{
    return m_local.location();
}

} // namespace zam::history
