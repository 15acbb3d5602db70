#pragma once

#include "history/historystore.h"
#include "history/serveraddress.h"

#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace zam::history {

class ServerStore;

// The history as a technician sees it when the team has a server: every entry is recorded on
// this computer first, so nothing waits on the network; the listing is the team's entries from
// the server with this computer's entries not yet uploaded among them. Ids: this computer's
// entries keep their local number; an entry only the server has (another laptop's) is the
// negative of the server's number for it.
class MergedStore : public Store
{
public:
    // After a failed attempt the server is left alone this long, so a window that lists again and
    // again does not wait for an unreachable server every time.
    static constexpr int kRetryAfterSeconds = 30;
    static constexpr int kDefaultTimeoutSeconds = 5;

    // local must outlive this object. The server is reached when first needed; an empty uri
    // names none, and the history is this computer's alone.
    MergedStore(Store &local, QString uri, QString password = {},
        int timeoutSeconds = kDefaultTimeoutSeconds, ServerTrust trust = ServerTrust::Verified);
    MergedStore(std::unique_ptr<Store> local, QString uri, QString password = {},
        int timeoutSeconds = kDefaultTimeoutSeconds, ServerTrust trust = ServerTrust::Verified);
    ~MergedStore() override;

    std::int64_t record(Entry entry) override; // on this computer only
    void end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped) override
    {
        m_local.end(id, status, failedAddress, stopped);
    }
    // Entries not uploaded yet have uploaded == false. When the server cannot be reached: this
    // computer's entries, and notice() says so.
    std::vector<Entry> list(const Filter &filter) override;
    // The team's latest of each module (the query runs on the server), against this computer's
    // entries the server lacks: laterWord() decides. When the server cannot be reached: this
    // computer's, and notice() says so.
    std::vector<Entry> latestOfModules() override;
    // Throws HistoryError for a server entry while the server cannot be reached.
    std::optional<Entry> entry(std::int64_t id) override;
    QString location() const override;
    void moveToThread(QThread *thread) override { m_local.moveToThread(thread); }
    void readyForOneCommand() override { m_local.readyForOneCommand(); }

    // One line about the server after the last list(): empty when it answered or none is named.
    QString notice() const { return m_notice; }
    // Why the last list() or latestOfModules() holds this computer's entries alone: the server's
    // failure, its cause told. nullopt when it answered or none is named.
    const std::optional<ServerError> &unanswered() const { return m_unanswered; }

    Store &local() { return m_local; }
    QString uri() const { return m_uri; }
    QString password() const { return m_password; }
    ServerTrust trust() const { return m_trust; }
    // Another server, or another password for it; the next listing reaches it afresh.
    void setServer(
        const QString &uri, const QString &password, ServerTrust trust = ServerTrust::Verified);
    // What another connection found: the server cannot be reached. Listings leave it alone until
    // the retry time, instead of each waiting for it, and fail as it did.
    void serverFailed(const QString &message);
    void serverFailed(const ServerError &error);

    // Stops the server's part of a list() running on another thread, which then returns this
    // computer's entries; the server is not counted as away for it. Safe from any thread.
    void cancel();

private:
    ServerStore *server(); // throws ServerError
    // Says why a listing shows this computer's entries only.
    void listingFailed(const ServerError &error);

    std::unique_ptr<Store> m_ownLocal;
    Store &m_local;
    QString m_uri;
    QString m_password;
    int m_timeoutSeconds;
    ServerTrust m_trust;
    std::unique_ptr<ServerStore> m_server;
    std::mutex m_serverLock; // held where m_server changes, and by cancel()
    std::atomic<bool> m_cancelled = false;
    QDeadlineTimer m_retry { 0 };
    std::optional<ServerError> m_lastError;
    QString m_notice;
    std::optional<ServerError> m_unanswered;
};

} // namespace zam::history
