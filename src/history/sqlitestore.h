#pragma once

#include "history/historystore.h"
#include "history/sqliteschema.h"

#include <QString>

#include <memory>
#include <vector>

namespace zam::history {

// The history file: ZAMCFG_HISTORY when set, else history.sqlite in the program's data folder
// (~/.local/share/Orvane/ZAMCFG on Linux), the same for the window and zamctl.
QString defaultHistoryPath();

// The history in one SQLite file. Each object has its own connection, which belongs to the thread
// that opened it; a thread that records opens its own.
class SqliteStore : public Store
{
public:
    // The schema this program writes; a file of version 1 is brought up to it when opened.
    static constexpr int kSchemaVersion = sqlite::kSchemaVersion;
    // How long a write waits for another program's transaction before it fails.
    static constexpr int kBusyTimeoutMs = 5000;

    // What open() does with a damaged file. Only the one that tells the user may move it aside:
    // a helper thread that did so unseen could also rename the file under another connection.
    enum class Damaged { MoveAside, Refuse };

    // Opens the file, creating its folder and the file (owner only) when missing. A file that is
    // no database or fails its integrity check (SQLite's quick check) is moved aside and a new
    // one started, and warning() says so; with Damaged::Refuse it is left alone and open()
    // throws. Throws HistoryError when the history cannot be used.
    static std::unique_ptr<SqliteStore> open(
        const QString &path, Damaged damaged = Damaged::MoveAside);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    std::int64_t record(Entry entry) override;
    std::vector<Entry> list(const Filter &filter) override;
    std::optional<Entry> entry(std::int64_t id) override;
    QString location() const override { return m_path; }
    void end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped) override;

    // What opening had to do that the user should hear of (a damaged file moved aside); empty
    // when nothing.
    QString warning() const { return m_warning; }

    // For the team server's uploader: entries not yet acknowledged, oldest first.
    std::vector<Entry> pendingUpload(int limit);
    // Marks entries as acknowledged by the server: the only change ever made to an entry.
    void markUploaded(const std::vector<QString> &uuids);

private:
    explicit SqliteStore(const QString &path);
    void connect();
    void disconnect();
    // True when the file is usable; false when it is damaged (no database, failed check).
    bool checkAndMigrate(QString &damage);

    QString m_path;
    QString m_connection; // the Qt SQL connection's name, unique to this object
    QString m_warning;
};

} // namespace zam::history
