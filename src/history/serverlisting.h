#pragma once

#include "history/historystore.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QThread;

namespace zam::history {

// The History window's listings with the team's server. They run on a thread of their own, with
// their own connections to the history file and the server, so that a server that is slow,
// locked or away never holds the window. Only the newest request counts: one still running when
// another comes is cancelled on the server, and one still waiting is skipped.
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
        const Filter &filter);
    // The listing that runs or waits now is not wanted any more: stopped on the server, and
    // never answered.
    void cancel();

signals:
    // notice: MergedStore::notice(), or what failed with the history file.
    void listed(int number, const std::vector<zam::history::Entry> &entries, const QString &notice);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr; // deletes itself once its last listing has ended
    QObject *m_context = nullptr; // lives on m_thread: what runs there is posted to it
};

} // namespace zam::history
