/*
 * Finds out why a port did not open by examining its device node afterwards. On Unix a missing
 * node is ruled out first, then missing permission, and only then does refused mean that another
 * program holds the port. openFailureReason() words the result and openFailureKind() classifies it
 * by the same tests in the same order, so a change to one belongs in the other. Elsewhere only the
 * port layer's own answer is used.
 */
#include "link/openfailure.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString permissionReason(const QString &location, const QString &group)
{
    QString text
        = QStringLiteral("Permission denied: %1 belongs to the group \"%2\".").arg(location, group);
    text += QStringLiteral(" Ask for membership of that group, then log in again.");
    return text;
}

QString openFailureReason(const QString &location, bool refused, const QString &portError)
{
#ifdef Q_OS_UNIX
    const QByteArray path = location.toLocal8Bit();
    struct stat node;
    if (::stat(path.constData(), &node) != 0) {
        // ENOTDIR means that a part of the path before the last is no directory, so the device
        // cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR)
            return QStringLiteral("The device %1 does not exist: the adapter may be unplugged.")
                .arg(location);
        return QStringLiteral("The device %1 cannot be examined: %2")
            .arg(location, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // errno is looked at only when access() has failed, as it is stale otherwise. Failures other
    // than these two fall through to the refused test.
    if (::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        // The number stands in when the system has no name for the group.
        QString group = QString::number(node.st_gid);
        if (const struct group *g = ::getgrgid(node.st_gid))
            group = QString::fromLocal8Bit(g->gr_name);
        return permissionReason(location, group);
    }
    if (!refused)
        return QStringLiteral("%1: %2").arg(location, portError);
    // The node is there and ours: another program holds it (a lock file or an exclusive open).
    return QStringLiteral("The device %1 is busy: another program is using it (%2).")
        .arg(location, portError);
#else
    Q_UNUSED(location);
    Q_UNUSED(refused);
    return portError;
#endif
}

zam::OpenFailure openFailureKind(const QString &location, bool refused)
{
#ifdef Q_OS_UNIX
    const QByteArray path = location.toLocal8Bit();
    struct stat node;
    if (::stat(path.constData(), &node) != 0)
        return errno == ENOENT || errno == ENOTDIR ? zam::OpenFailure::Missing
                                                   : zam::OpenFailure::Other;
    if (::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM))
        return zam::OpenFailure::Denied;
    return refused ? zam::OpenFailure::Busy : zam::OpenFailure::Other;
#else
    Q_UNUSED(location);
    // With no node to examine, a refusal cannot be told apart from a busy port and counts as
    // Denied, where Unix would say Busy.
    return refused ? zam::OpenFailure::Denied : zam::OpenFailure::Other;
#endif
}
