// The device node behind a port that did not open: whether it exists and whether we may use it.
#include "link/openfailure.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// Looks the device up by path and never opens it, so a port held by another program comes back as
// Present, and the callers then tell busy from other errors by their refused flag.
PortExamination examinePort(const QString &location)
{
    using Finding = PortExamination::Finding;
    PortExamination port;
    port.name = location;
    const QByteArray path = location.toLocal8Bit();
    struct stat node;
    if (::stat(path.constData(), &node) != 0) {
        // ENOTDIR means a parent in the path is not a directory, so no node can exist there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) {
            port.finding = Finding::Missing;
        } else {
            port.finding = Finding::Failed;
            port.detail = QString::fromLocal8Bit(std::strerror(errno));
        }
        return port;
    }
    // A failure for another reason than permissions leaves the finding at Present.
    if (::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        port.finding = Finding::NotPermitted;
        // The number stays as the detail when the group has no name: gid 987 without an entry is
        // reported as "987".
        port.detail = QString::number(node.st_gid);
        if (const struct group *g = ::getgrgid(node.st_gid))
            port.detail = QString::fromLocal8Bit(g->gr_name);
    }
    return port;
}
