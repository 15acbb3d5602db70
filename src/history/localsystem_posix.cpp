// The process table and the account database through /proc and POSIX calls.
#include "history/localsystem.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace zam::history::local {

namespace {

#ifdef Q_OS_LINUX
// When the process started, in seconds since the epoch; 0 when it is not running.
qint64 processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile system(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's name, which may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    qint64 boot = 0;
    for (const QByteArray &l : system.readAll().split('\n')) {
        if (l.startsWith("btime "))
            boot = l.mid(6).trimmed().toLongLong();
    }
    const long ticks = sysconf(_SC_CLK_TCK);
    if (fields.size() < 20 || boot == 0 || ticks <= 0)
        return 0;
    return boot + fields[19].toLongLong() / ticks; // the 22nd field: start time since boot
}
#endif

} // namespace

bool processRunning(qint64 pid, qint64 startedBy)
{
#ifdef Q_OS_LINUX
    const qint64 started = processStart(pid);
    return started != 0 && started <= startedBy;
#else
    Q_UNUSED(startedBy);
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

QString accountName()
{
    if (const passwd *account = getpwuid(geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return {};
}

QString passwordFileName()
{
    return QStringLiteral("~/.pgpass");
}

QString certificateExample()
{
    return QStringLiteral("/etc/ssl/company-ca.crt");
}

} // namespace zam::history::local
