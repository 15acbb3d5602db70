// The history's lock as a byte-range lock (LockFileEx) on the lock file, which Windows drops
// with its holder. The locked byte lies far past the stamp, so a shared lock never keeps an opener
// from rewriting the stamp (Windows' range locks bar the bytes they cover).
#include "history/sqlitelock.h"

#include "history/historystore.h"

#include <QDeadlineTimer>
#include <QThread>

#include <ctime>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace zam::history::sqlite {

namespace {

constexpr qint64 kCheckIntervalSeconds = 24 * 60 * 60;
constexpr int kPollMs = 10;
constexpr int kShared = 1;
constexpr int kExclusive = 2;
constexpr DWORD kLockOffsetHigh = 0x40000000;

QString systemError(DWORD code = GetLastError())
{
    wchar_t *text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message
        = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return message;
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

OVERLAPPED lockPlace()
{
    OVERLAPPED place {};
    place.OffsetHigh = kLockOffsetHigh;
    return place;
}

} // namespace

QByteArray fileIdentity(const QString &path)
{
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known)
        return {};
    return QByteArray::number(qulonglong(info.dwVolumeSerialNumber)) + ' '
        + QByteArray::number((qulonglong(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

FileLock::FileLock(const QString &historyPath)
    : m_history(historyPath)
{
    const QString name = historyPath + QStringLiteral("-lock");
    const auto *wide = reinterpret_cast<const wchar_t *>(name.utf16());
    m_fd = _wopen(wide, _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    // A folder the user may only read still lets a lock file made earlier be locked.
    if (m_fd < 0 && errno == EACCES)
        m_fd = _wopen(wide, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (m_fd < 0)
        throw HistoryError(QStringLiteral("Could not use the history %1: its lock file %2 could "
                                          "not be opened: %3")
                               .arg(historyPath, name, systemError(_doserrno))
                               .toStdString());
}

FileLock::~FileLock()
{
    if (m_fd < 0)
        return;
    // Windows drops the locks of a closed handle only when it gets round to it: the next opener
    // must not find this one's lock still there.
    unlock();
    _close(m_fd);
}

bool FileLock::take(int operation, int waitMs, const std::function<bool()> &giveUp)
{
    // As a flock does, a new lock replaces the one this opener holds: Windows would stack them.
    unlock();
    QDeadlineTimer deadline(waitMs);
    const DWORD flags
        = LOCKFILE_FAIL_IMMEDIATELY | (operation == kExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    for (;;) {
        OVERLAPPED place = lockPlace();
        if (LockFileEx(handleOf(m_fd), flags, 0, 1, 0, &place))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
            return false;
        if (deadline.hasExpired() || (giveUp && giveUp()))
            return false;
        QThread::msleep(kPollMs);
    }
}

bool FileLock::lockShared(int waitMs)
{
    return take(kShared, waitMs, {});
}

bool FileLock::lockExclusive(int waitMs, const std::function<bool()> &giveUp)
{
    return take(kExclusive, waitMs, giveUp);
}

void FileLock::unlock()
{
    OVERLAPPED place = lockPlace();
    UnlockFileEx(handleOf(m_fd), 0, 1, 0, &place); // nothing held: nothing to do
}

bool FileLock::checkedRecently() const
{
    struct _stat64 info;
    if (_fstat64(m_fd, &info) != 0)
        return false;
    const qint64 age = qint64(std::time(nullptr)) - qint64(info.st_mtime);
    if (age < 0 || age >= kCheckIntervalSeconds)
        return false;
    char text[64] = {};
    OVERLAPPED start {};
    DWORD n = 0;
    if (!ReadFile(handleOf(m_fd), text, sizeof text - 1, &n, &start))
        return false;
    const QByteArray found = fileIdentity(m_history);
    return n > 0 && !found.isEmpty() && QByteArray(text, int(n)).trimmed() == found;
}

void FileLock::setChecked()
{
    const QByteArray text = fileIdentity(m_history) + '\n';
    OVERLAPPED start {};
    DWORD n = 0;
    if (_chsize_s(m_fd, 0) != 0
        || !WriteFile(handleOf(m_fd), text.constData(), DWORD(text.size()), &n, &start)
        || n != DWORD(text.size()))
        return; // a lock file this user may only read: the check runs at every opening
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    SetFileTime(handleOf(m_fd), nullptr, nullptr, &now);
}

void FileLock::forgetCheck()
{
    _chsize_s(m_fd, 0);
}

} // namespace zam::history::sqlite
