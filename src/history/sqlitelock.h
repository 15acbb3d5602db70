#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zam::history::sqlite {

// The file now at the path, not its name ("device inode"); empty when there is none.
QByteArray fileIdentity(const QString &path);

// The lock beside a history file (its path with "-lock"), which every opener holds shared for as
// long as it has the file open. Only the one that holds it exclusively, with no other opener left,
// may move the file aside. It is a flock (on Windows a byte-range lock, on a byte far past the
// stamp, which such a lock would bar to every reader), so it holds between threads of one program
// as between programs, and the system drops it when a program dies.
//
// The lock file also remembers when the history last passed SQLite's check: its modification time,
// and the history's device and inode as its text, so a file put in the history's place is checked
// afresh.
class FileLock
{
public:
    // Opens the lock file, creating it (owner only) when missing. Throws HistoryError.
    explicit FileLock(const QString &historyPath);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Waits up to waitMs; false when another opener held it exclusively all that time. Taken while
    // holding it exclusively, it lets the others in again.
    bool lockShared(int waitMs);
    // Waits up to waitMs for every other opener to let go, or until giveUp() says waiting is no
    // longer worth it; false when not had.
    bool lockExclusive(int waitMs, const std::function<bool()> &giveUp);
    void unlock();

    // Whether the history now at the path passed its check within the last day.
    bool checkedRecently() const;
    // The history now at the path has passed its check.
    void setChecked();
    // The next opener checks the history again.
    void forgetCheck();

private:
    bool take(int operation, int waitMs, const std::function<bool()> &giveUp);

    QString m_history;
    int m_fd = -1; // a C runtime descriptor on Windows as elsewhere
};

} // namespace zam::history::sqlite
