#pragma once

#include "history/historystore.h"
#include "history/modules.h"
#include "history/serveraddress.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace zam::history {

class MergedStore;

// The History window's listings with the team's server, and the Modules view's. They run on a
// thread of their own, with their own connections to the history file and the server, so that a
// server that is slow, locked or away never holds the window. Only the newest request counts,
// whatever its kind: one still running when another comes is cancelled on the server, and one
// still waiting is skipped.
class ServerListing : public QObject
{
    Q_OBJECT

public:
    explicit ServerListing(QObject *parent = nullptr);
    // Does not wait for a listing that is still running: it ends on its own thread, unanswered.
    ~ServerListing() override;

    // Lists the history file at localPath merged with the server's entries (as MergedStore
    // does). Returns the request's number, which listed() carries.
    int list(const QString &localPath, const QString &uri, const QString &password,
        ServerTrust trust, const Filter &filter);
    // Every labelled module of the history file at localPath and the server, as moduleStates()
    // finds them; siteCode as there. Returns the request's number, which modulesListed() carries.
    int modules(const QString &localPath, const QString &uri, const QString &password,
        ServerTrust trust, const QString &siteCode);
    // The listing that runs or waits now is not wanted any more: stopped on the server, and
    // never answered.
    void cancel();

signals:
    // notice: MergedStore::notice(), or what failed with the history file.
    void listed(int number, const std::vector<zam::history::Entry> &entries, const QString &notice);
    // notice: MergedStore::notice(); failure: what failed with the history file, which lists
    // nothing.
    void modulesListed(int number, const std::vector<zam::history::ModuleState> &modules,
        const QString &notice, const QString &failure);

private:
    struct Shared;
    // Runs work on the listing's thread with its connections; when opening them or work itself
    // throws HistoryError, work runs again with null and what failed. What work returns is
    // called on this object's thread, unless a newer request came meanwhile.
    using Answer = std::function<void(ServerListing &owner, int number)>;
    using Work = std::function<Answer(MergedStore *merged, const QString &failure)>;
    int ask(const QString &localPath, const QString &uri, const QString &password,
        ServerTrust trust, Work work);

    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr; // deletes itself once its last listing has ended
    QObject *m_context = nullptr; // lives on m_thread: what runs there is posted to it
};

} // namespace zam::history
