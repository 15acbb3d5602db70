#pragma once

#include "history/historystore.h"
#include "history/serveraddress.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_cancel PGcancel;

// The team's history on a PostgreSQL server, through libpq. The server is named by a libpq
// connection string or URI; the password comes from libpq's own sources (~/.pgpass, PGPASSWORD,
// a service file) or from the caller, who asked the user. It is never kept or shown here.
namespace zam::history {

class ServerStore : public Store
{
public:
    static constexpr int kDefaultTimeoutSeconds = 5;

    // Connects; password empty: libpq's own sources. timeoutSeconds bounds the connection and
    // every statement. A verified connection refuses an address that would not prove the server
    // (ServerAddress::trustProblem()) before anything is sent. Throws ServerError.
    static std::unique_ptr<ServerStore> connect(const QString &uri, const QString &password = {},
        int timeoutSeconds = kDefaultTimeoutSeconds, ServerTrust trust = ServerTrust::Verified);
    ~ServerStore() override;
    ServerStore(const ServerStore &) = delete;
    ServerStore &operator=(const ServerStore &) = delete;

    // Store: ids are the server's entry numbers, the team's; every entry is uploaded.
    std::int64_t record(Entry entry) override;
    std::vector<Entry> list(const Filter &filter) override;
    std::optional<Entry> entry(std::int64_t id) override;
    // On the server: a walk over the label index, then the newest fitting entry of each label.
    std::vector<Entry> latestOfModules() override;
    QString location() const override { return m_name; }

    // Inserts the entries in one statement; those the server already holds stay as they are, so
    // repeating an upload whose answer was lost adds nothing. Returns once the server committed
    // them all; throws ServerError otherwise. restoredUuid gives the uuid of the entry a Restore
    // sent back (Entry::restoredFrom is a local number).
    void upload(const std::vector<Entry> &entries,
        const std::function<QString(std::int64_t)> &restoredUuid = {});

    std::optional<Entry> entryByUuid(const QString &uuid);

    // Which server this is, however its address is written: the cluster's system identifier with
    // the database's name. Uploads are kept per identity. Throws ServerError.
    QString identity();
    // Of these uuids, the ones the server holds. Throws ServerError.
    std::vector<QString> held(const std::vector<QString> &uuids);

    // What the server says about itself and the trail, for the connection dialog:
    // "PostgreSQL 15.20 · 1234 entries · signed in as tech".
    QString serverAnswer();

    // False once the connection is lost; a new connect() is then needed.
    bool connected() const;

    // Asks the server to stop the statement running now, which then throws ServerError. Safe
    // from any thread while this object lives.
    void cancel();

    // The most entries one upload() takes (libpq's limit on parameters per statement).
    static constexpr int kMaxBatch = 2000;

private:
    ServerStore(PGconn *connection, QString name);
    std::vector<Entry> select(
        const QString &where, const std::vector<std::optional<QByteArray>> &values, int limit);

    PGconn *m_connection = nullptr;
    PGcancel *m_cancel = nullptr;
    QString m_name;
    QString m_identity;
};

} // namespace zam::history
