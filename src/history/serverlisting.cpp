#include "history/serverlisting.h"

#include "history/mergedstore.h"
#include "history/sqlitestore.h"

#include <QThread>
#include <QThreadPool>

#include <mutex>

namespace zam::history {

// What the window's thread, the listing's thread and the cancels share; it lives as long as any
// of them still needs it.
struct ServerListing::Shared
{
    std::mutex lock; // held where merged or owner changes, while cancelling, and while answering
    ServerListing *owner = nullptr; // null once the window has gone
    int newest = 0;
    int running = 0; // the listing the thread works on; 0 for none
    std::unique_ptr<MergedStore> merged; // the listing thread's own connections

    // On the listing's thread.
    void run(int number, const QString &localPath, const QString &uri, const QString &password,
        ServerTrust trust, const Work &work)
    {
        {
            const std::lock_guard guard(lock);
            if (number != newest)
                return; // a newer request waits behind this one
            running = number;
        }
        Answer answer;
        try {
            if (!merged || merged->local().location() != localPath) {
                // The window's own connection moves a damaged file aside; this one only reads.
                auto opened = std::make_unique<MergedStore>(
                    SqliteStore::open(localPath, SqliteStore::Damaged::Refuse), uri, password,
                    MergedStore::kDefaultTimeoutSeconds, trust);
                const std::lock_guard guard(lock);
                merged = std::move(opened);
            } else if (merged->uri() != uri || merged->password() != password
                || merged->trust() != trust) {
                merged->setServer(uri, password, trust);
            }
            answer = work(merged.get(), {});
        } catch (const HistoryError &e) {
            answer = work(nullptr, QString::fromUtf8(e.what()));
            const std::lock_guard guard(lock);
            merged.reset();
        }
        const std::lock_guard guard(lock);
        running = 0;
        if (owner && number == newest) {
            QMetaObject::invokeMethod(owner,
                [owner = owner, number, answer = std::move(answer)] { answer(*owner, number); });
        }
    }

    // From any thread: stops the running listing when it is older than the newest request.
    void cancelStale()
    {
        const std::lock_guard guard(lock);
        if (merged && running != 0 && running != newest)
            merged->cancel();
    }
};

ServerListing::ServerListing(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
    , m_thread(new QThread)
    , m_context(new QObject)
{
    m_shared->owner = this;
    m_context->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->setObjectName(QStringLiteral("history listing"));
    m_thread->start();
}

ServerListing::~ServerListing()
{
    {
        const std::lock_guard guard(m_shared->lock);
        m_shared->owner = nullptr;
    }
    cancel();
    // The connections belong to the listing's thread: closed there, after a listing that still
    // runs, which no one waits for.
    QMetaObject::invokeMethod(m_context, [shared = m_shared, thread = m_thread] {
        {
            const std::lock_guard guard(shared->lock);
            shared->merged.reset();
        }
        thread->quit();
    });
}

int ServerListing::ask(const QString &localPath, const QString &uri, const QString &password,
    ServerTrust trust, Work work)
{
    int number = 0;
    {
        const std::lock_guard guard(m_shared->lock);
        number = ++m_shared->newest;
    }
    // PQcancel opens a connection of its own, which must not hold the window either.
    QThreadPool::globalInstance()->start([shared = m_shared] { shared->cancelStale(); });
    QMetaObject::invokeMethod(m_context,
        [shared = m_shared, number, localPath, uri, password, trust, work = std::move(work)] {
            shared->run(number, localPath, uri, password, trust, work);
        });
    return number;
}

int ServerListing::list(const QString &localPath, const QString &uri, const QString &password,
    ServerTrust trust, const Filter &filter)
{
    return ask(localPath, uri, password, trust,
        [filter](MergedStore *merged, const QString &failure) -> Answer {
            std::vector<Entry> entries;
            QString notice = failure;
            if (merged) {
                entries = merged->list(filter);
                notice = merged->notice();
            }
            return [entries = std::move(entries), notice](ServerListing &owner, int number) {
                emit owner.listed(number, entries, notice);
            };
        });
}

int ServerListing::modules(const QString &localPath, const QString &uri, const QString &password,
    ServerTrust trust, const QString &siteCode)
{
    return ask(localPath, uri, password, trust,
        [siteCode](MergedStore *merged, const QString &failure) -> Answer {
            std::vector<ModuleState> modules;
            QString notice;
            if (merged) {
                modules = moduleStates(*merged, siteCode);
                notice = merged->notice();
            }
            return [modules = std::move(modules), notice, failure](ServerListing &owner,
                       int number) { emit owner.modulesListed(number, modules, notice, failure); };
        });
}

void ServerListing::cancel()
{
    {
        const std::lock_guard guard(m_shared->lock);
        ++m_shared->newest;
    }
    QThreadPool::globalInstance()->start([shared = m_shared] { shared->cancelStale(); });
}

} // namespace zam::history
