// The reasons are said in the window's language, through the "OpenFailure" translations; zamctl
// installs no translation, so it prints them in English, as scripts and logs expect.
#include "link/openfailure.h"

#include <QCoreApplication>

QString permissionReason(const QString &location, const QString &group)
{
    return QCoreApplication::translate("OpenFailure",
        "Permission denied: %1 belongs to the group \"%2\". Ask for membership of that "
        "group, then log in again.")
        .arg(location, group);
}

QString heldReason(const QString &location)
{
    return QCoreApplication::translate("OpenFailure",
        "The device %1 is busy: it is in use by another program. Close that program, then "
        "try again (zamctl doctor %1 names it).")
        .arg(location);
}

QString openFailureReason(const QString &location, bool refused, const QString &portError)
{
    using Finding = PortExamination::Finding;
    const PortExamination port = examinePort(location);
    switch (port.finding) {
    case Finding::Missing:
        if (port.comPort)
            return QCoreApplication::translate("OpenFailure",
                "There is no port %1 on this computer: the adapter may be unplugged, or "
                "Windows may have given it another COM number.")
                .arg(port.name);
        return QCoreApplication::translate(
            "OpenFailure", "The device %1 does not exist: the adapter may be unplugged.")
            .arg(port.name);
    case Finding::NotPermitted:
        return permissionReason(port.name, port.detail);
    case Finding::Held:
        break;
    case Finding::Failed:
        if (port.comPort)
            return QStringLiteral("%1: %2").arg(port.name, port.detail);
        return QCoreApplication::translate("OpenFailure", "The device %1 cannot be examined: %2")
            .arg(port.name, port.detail);
    case Finding::Present:
        if (!refused)
            return QStringLiteral("%1: %2").arg(port.name, portError);
        break;
    }
    // Windows answers "access denied" to a second open of a COM port: it only ever means that
    // another program holds it, and saying "denied" would send the technician after rights.
    if (port.comPort)
        return QCoreApplication::translate("OpenFailure",
            "The port %1 is busy: another program is using it. Close that program, then "
            "try again.")
            .arg(port.name);
    // The node is there and ours: another program holds it (a lock file or an exclusive open).
    return QCoreApplication::translate(
        "OpenFailure", "The device %1 is busy: another program is using it (%2).")
        .arg(port.name, portError);
}

zam::OpenFailure openFailureKind(const QString &location, bool refused)
{
    using Finding = PortExamination::Finding;
    switch (examinePort(location).finding) {
    case Finding::Missing:
        return zam::OpenFailure::Missing;
    case Finding::NotPermitted:
        return zam::OpenFailure::Denied;
    case Finding::Held:
        return zam::OpenFailure::Busy;
    case Finding::Failed:
        return zam::OpenFailure::Other;
    case Finding::Present:
        break;
    }
    return refused ? zam::OpenFailure::Busy : zam::OpenFailure::Other;
}
