#include "history/teamsync.h"

#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "history/uploader.h"

#include <QDeadlineTimer>

namespace zam::history {

struct TeamUploader::Open
{
    std::unique_ptr<SqliteStore> local;
};

TeamSync::TeamSync(const QString &localPath, int intervalMs, QObject *parent)
    : QObject(parent)
    , m_localPath(localPath)
{
    m_uploader = new TeamUploader(m_waiting);
    m_uploader->moveToThread(&m_thread);
    connect(m_uploader, &TeamUploader::uploaded, this, &TeamSync::uploaded);
    connect(m_uploader, &TeamUploader::failed, this, &TeamSync::failed);
    m_thread.setObjectName(QStringLiteral("history upload"));
    m_thread.start();
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TeamSync::uploadNow);
}

TeamSync::~TeamSync()
{
    m_timer.stop();
    // The worker's connections belong to its thread: closed there, after a running upload.
    QMetaObject::invokeMethod(
        m_uploader, [u = m_uploader] { u->close(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_uploader;
}

void TeamSync::setServer(const QString &uri, const QString &password, ServerTrust trust)
{
    m_uri = uri;
    m_password = password;
    m_trust = trust;
    if (m_uri.isEmpty())
        m_timer.stop();
    else
        m_timer.start();
}

void TeamSync::uploadNow()
{
    if (m_uri.isEmpty() || m_waiting.exchange(true))
        return;
    QMetaObject::invokeMethod(m_uploader,
        [u = m_uploader, path = m_localPath, uri = m_uri, password = m_password, trust = m_trust] {
            u->upload(path, uri, password, trust);
        });
}

TeamUploader::~TeamUploader()
{
    delete m_open;
}

void TeamUploader::close()
{
    delete m_open;
    m_open = nullptr;
}

void TeamUploader::upload(
    const QString &localPath, const QString &uri, const QString &password, ServerTrust trust)
{
    // Entries recorded from here on wait for the next upload.
    m_waiting = false;
    if (!m_open)
        m_open = new Open;
    try {
        if (!m_open->local)
            m_open->local = SqliteStore::open(localPath, SqliteStore::Damaged::Refuse);
        // A connection for this upload only: a company's server would otherwise hold one open
        // for every laptop whose window is open, and run out of connections. Every upload asks
        // the server afresh what it lacks, so one that lost entries gets them back.
        const auto server = ServerStore::connect(uri, password, TeamSync::kTimeoutSeconds, trust);
        const int sent = uploadPending(
            *m_open->local, *server, 500, QDeadlineTimer(TeamSync::kTimeoutSeconds * 1000));
        emit uploaded(sent);
    } catch (const ServerError &e) {
        emit failed(QString::fromUtf8(e.what()), e.needsPassword());
    } catch (const HistoryError &e) {
        m_open->local.reset();
        emit failed(QString::fromUtf8(e.what()), false);
    }
}

} // namespace zam::history
