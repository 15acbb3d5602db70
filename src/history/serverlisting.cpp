#include "history/serverlisting.h"

#include "history/mergedstore.h"
#include "history/sqlitestore.h"

#include <QPointer>

#include <mutex>

namespace zam::history {

// Lives on the listing's thread and owns the connections it opens there.
class ListingWorker : public QObject
{
public:
    explicit ListingWorker(std::atomic<int> &newest)
        : m_newest(newest)
    {
    }

    void run(int number, const QString &localPath, const QString &uri, const QString &password,
        const Filter &filter, ServerListing *owner)
    {
        if (number != m_newest)
            return; // a newer request waits behind this one
        m_running = number;
        std::vector<Entry> entries;
        QString notice;
        try {
            if (!m_merged || m_merged->local().location() != localPath) {
                // The window's own connection moves a damaged file aside; this one only reads.
                auto merged = std::make_unique<MergedStore>(
                    SqliteStore::open(localPath, SqliteStore::Damaged::Refuse), uri, password);
                const std::lock_guard lock(m_lock);
                m_merged = std::move(merged);
            } else if (m_merged->uri() != uri || m_merged->password() != password) {
                m_merged->setServer(uri, password);
            }
            entries = m_merged->list(filter);
            notice = m_merged->notice();
        } catch (const HistoryError &e) {
            notice = QString::fromUtf8(e.what());
            const std::lock_guard lock(m_lock);
            m_merged.reset();
        }
        m_running = 0;
        QMetaObject::invokeMethod(
            owner, [owner, number, entries = std::move(entries), notice] {
                if (number == owner->m_newest)
                    emit owner->listed(number, entries, notice);
            });
    }

    // From any thread: stops the running listing when it is older than the newest request.
    void cancelStale()
    {
        const std::lock_guard lock(m_lock);
        const int running = m_running;
        if (m_merged && running != 0 && running != m_newest)
            m_merged->cancel();
    }

    void close()
    {
        const std::lock_guard lock(m_lock);
        m_merged.reset();
    }

private:
    std::atomic<int> &m_newest;
    std::atomic<int> m_running = 0;
    std::mutex m_lock; // held where m_merged changes, and while cancelling through it
    std::unique_ptr<MergedStore> m_merged;
};

ServerListing::ServerListing(QObject *parent)
    : QObject(parent)
{
    m_worker = new ListingWorker(m_newest);
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("history listing"));
    m_thread.start();
    m_cancels.setMaxThreadCount(1);
}

ServerListing::~ServerListing()
{
    cancel();
    m_cancels.waitForDone();
    // The worker's connections belong to its thread: closed there.
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker] { w->close(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

int ServerListing::list(
    const QString &localPath, const QString &uri, const QString &password, const Filter &filter)
{
    const int number = ++m_newest;
    m_cancels.start([w = m_worker] { w->cancelStale(); });
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, number, localPath, uri, password, filter, owner = this] {
            w->run(number, localPath, uri, password, filter, owner);
        });
    return number;
}

void ServerListing::cancel()
{
    ++m_newest;
    m_cancels.start([w = m_worker] { w->cancelStale(); });
}

} // namespace zam::history
