// The history's lock as a flock on the lock file, which the system drops with its holder.
#include "history/sqlitelock.h"

#include "history/historystore.h"

#include <QFile>
#include <QThread>

#include <QDeadlineTimer>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zam::history::sqlite {

namespace {

// How often the history is checked whole when nothing has reported damage.
constexpr qint64 kCheckIntervalSeconds = 24 * 60 * 60;
// How often a waiting opener looks at the lock again.
constexpr int kPollMs = 10;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QByteArray fileIdentity(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ' '
        + QByteArray::number(qulonglong(info.st_ino));
}

FileLock::FileLock(const QString &historyPath)
    : m_history(historyPath)
{
    const QByteArray name = QFile::encodeName(historyPath + QStringLiteral("-lock"));
    // Never through a link, nor onto a FIFO or device (whose open could wait for good): in a
    // shared folder another user's "h.sqlite-lock -> victim" would have this create or truncate
    // the victim with the rights of whoever runs the program.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0600);
    // A folder the user may only read still lets a lock file made earlier be locked.
    if (m_fd < 0 && (errno == EACCES || errno == EROFS))
        m_fd = ::open(name.constData(), O_RDONLY | flags);
    const auto refuse = [&](const QString &why) {
        throw HistoryError(QStringLiteral("Could not use the history %1: its lock file %2 could "
                                          "not be opened: %3")
                               .arg(historyPath, QFile::decodeName(name), why)
                               .toStdString());
    };
    if (m_fd < 0)
        refuse(errno == ELOOP ? QStringLiteral("it is a symbolic link") : systemError());
    // Another user's lock file would let that user stamp the history as checked, or hold it.
    struct stat info;
    QString wrong;
    if (::fstat(m_fd, &info) != 0)
        wrong = systemError();
    else if (!S_ISREG(info.st_mode))
        wrong = QStringLiteral("it is not a regular file");
    else if (info.st_uid != ::geteuid())
        wrong = QStringLiteral("it belongs to another user");
    if (!wrong.isEmpty()) {
        ::close(m_fd);
        m_fd = -1;
        refuse(wrong);
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileLock::take(int operation, int waitMs, const std::function<bool()> &giveUp)
{
    // flock has no time-out of its own; a blocked opener must be able to give up and say why.
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (::flock(m_fd, operation | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (deadline.hasExpired() || (giveUp && giveUp()))
            return false;
        QThread::msleep(kPollMs);
    }
}

bool FileLock::lockShared(int waitMs)
{
    return take(LOCK_SH, waitMs, {});
}

bool FileLock::lockExclusive(int waitMs, const std::function<bool()> &giveUp)
{
    return take(LOCK_EX, waitMs, giveUp);
}

void FileLock::unlock()
{
    ::flock(m_fd, LOCK_UN);
}

bool FileLock::checkedRecently() const
{
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        return false;
    // The clock the file system stamps with, to the nanosecond: time() lags it by up to a tick,
    // so that a stamp made just now may seem to come from the next second.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age = qint64(now.tv_sec) - qint64(info.st_mtim.tv_sec)
        - (now.tv_nsec < info.st_mtim.tv_nsec ? 1 : 0);
    // A clock set back makes the stamp lie about its age: check.
    if (age < 0 || age >= kCheckIntervalSeconds)
        return false;
    char text[64] = {};
    const ssize_t n = ::pread(m_fd, text, sizeof text - 1, 0);
    const QByteArray found = fileIdentity(m_history);
    // A stamp half written by another opener does not match either: the history is checked again.
    return n > 0 && !found.isEmpty() && QByteArray(text, int(n)).trimmed() == found;
}

void FileLock::setChecked()
{
    const QByteArray text = fileIdentity(m_history) + '\n';
    // Another opener may read while this writes: it then finds no match and checks once more.
    if (::ftruncate(m_fd, 0) != 0
        || ::pwrite(m_fd, text.constData(), text.size(), 0) != text.size())
        return; // a lock file this user may only read: the check runs at every opening
    ::futimens(m_fd, nullptr);
}

void FileLock::forgetCheck()
{
    [[maybe_unused]] const int ignored = ::ftruncate(m_fd, 0);
}

} // namespace zam::history::sqlite
