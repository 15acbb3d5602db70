#pragma once

#include "history/historystore.h"
#include "history/sqlitelock.h"
#include "history/sqliteschema.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zam::history {

namespace sqlite {
class DamageError;
class Statement;
} // namespace sqlite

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
    // How long a write waits for another program's transaction before it fails, and how long a
    // damaged file's opener waits for the others to close it before it gives up moving it aside.
    static constexpr int kBusyTimeoutMs = 5000;
    // How long an opener waits while another moves a damaged file aside and starts a new one.
    static constexpr int kMoveWaitMs = 30000;
    // How long the journal that readyForOneCommand() leaves may grow before it is folded in.
    static constexpr qint64 kJournalFoldBytes = 128 * 4096;

    // What open() does with a damaged file. Only the one that tells the user may move it aside:
    // a helper thread that did so unseen would leave the user wondering where the history went.
    enum class Damaged { MoveAside, Refuse };

    // Opens the file, creating its folder and the file (owner only) when missing. Another
    // program's database and a newer version's history are left as they are, and open() throws.
    // A file that is no database or fails SQLite's quick check (run when the file was last checked
    // a day ago or more, or a statement met damage since) is moved aside and a new one started,
    // and warning() says so; that happens only while no other opener has the file open. With
    // Damaged::Refuse a damaged file is left alone and open() throws. Throws HistoryError when the
    // history cannot be used.
    static std::unique_ptr<SqliteStore> open(
        const QString &path, Damaged damaged = Damaged::MoveAside);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    std::int64_t record(Entry entry) override;
    std::vector<Entry> list(const Filter &filter) override;
    std::optional<Entry> entry(std::int64_t id) override;
    std::vector<Entry> latestOfModules() override;
    QString location() const override { return m_path; }
    void moveToThread(QThread *thread) override;
    void readyForOneCommand() override;
    void end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped) override;

    // What opening had to do that the user should hear of (a damaged file moved aside); empty
    // when nothing.
    QString warning() const { return m_warning; }

    // For the team server's uploader: what it asks a server about, an entry's number and uuid.
    struct UploadKey
    {
        std::int64_t id = 0;
        QString uuid;
    };
    // Every entry that may go to a server, oldest first: all up to the first Send whose program
    // is still writing it, which goes with those after it once it has ended, so that a server
    // receives entries in the order they were recorded here.
    std::vector<UploadKey> uploadKeys();
    // The entries numbered first to last as they go to a server, oldest first: one whose program
    // never ended it goes as not written in full.
    std::vector<Entry> forUpload(std::int64_t first, std::int64_t last);
    // What this computer remembers of the last upload to a server (named by
    // ServerStore::identity()), for listings while no server answers: every entry up to through
    // was there. Never what decides an upload: the server is asked each time.
    void markUploaded(const QString &server, std::int64_t through);
    // How far the server was found to hold every entry; nullopt when it was never reached.
    std::optional<std::int64_t> uploadedThrough(const QString &server);

private:
    explicit SqliteStore(const QString &path);
    void connect();
    void disconnect();
    // Empty when the file is ready for use; what is wrong when it is damaged. The check runs when
    // asked or due.
    QString ready(bool check);
    // A statement met damage: the file is checked now and, when damaged, by its next opener too.
    void keepJournalOfDamagedFile();
    [[noreturn]] void damaged(const sqlite::DamageError &error);
    // The entry insert, prepared once per connection.
    sqlite::Statement &insertStatement();

    QString m_path;
    std::unique_ptr<sqlite::FileLock> m_lock;
    QString m_connection; // the Qt SQL connection's name, unique to this object
    QString m_warning;
    QString m_damage; // what the check found after a statement met damage
    std::unique_ptr<sqlite::Statement> m_insert;
};

} // namespace zam::history
