#pragma once

#include "history/serveraddress.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace zam::history {

class TeamUploader;

// The window's uploads to the team's server: after each command, at start and every 30 s, each
// asking the server what it lacks (uploader.h). The network work runs on a thread of its own, with
// its own connections to the history file and the server, so the window never waits for the server;
// results come back as queued signals.
class TeamSync : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 30000;
    // One upload's limit, so that quitting never waits long on a stalled network.
    static constexpr int kTimeoutSeconds = 5;

    // localPath: the history file the window records into; intervalMs: between the uploads that
    // no command asked for.
    explicit TeamSync(
        const QString &localPath, int intervalMs = kIntervalMs, QObject *parent = nullptr);
    ~TeamSync() override;

    // An empty uri stops the uploads. The password is kept for this run only.
    void setServer(
        const QString &uri, const QString &password, ServerTrust trust = ServerTrust::Verified);
    QString uri() const { return m_uri; }
    ServerTrust trust() const { return m_trust; }

    // Asks for an upload; one already waiting stands for this one too.
    void uploadNow();

signals:
    void uploaded(int count);
    void failed(const QString &message, bool needsPassword);

private:
    QString m_localPath;
    QString m_uri;
    QString m_password;
    ServerTrust m_trust = ServerTrust::Verified;
    QThread m_thread;
    TeamUploader *m_uploader = nullptr; // lives on m_thread
    QTimer m_timer;
    std::atomic<bool> m_waiting = false;
};

// The worker: lives on TeamSync's thread and owns what it opens there.
class TeamUploader : public QObject
{
    Q_OBJECT

public:
    explicit TeamUploader(std::atomic<bool> &waiting)
        : m_waiting(waiting)
    {
    }
    ~TeamUploader() override;
    void upload(
        const QString &localPath, const QString &uri, const QString &password, ServerTrust trust);
    void close();

signals:
    void uploaded(int count);
    void failed(const QString &message, bool needsPassword);

private:
    std::atomic<bool> &m_waiting;
    struct Open;
    Open *m_open = nullptr;
};

} // namespace zam::history
