#pragma once

#include <QJsonObject>
#include <QString>

#include <span>

// zamctl's --json: one JSON object a line on standard output, and the failure codes every command
// shares. A script keys on the code; the message is for a person and may change. Nothing in these
// lines is ever translated.
namespace JsonLines {

enum class Failure {
    Usage,
    FileError,
    NoPort,
    NoSuchPort,
    PermissionDenied,
    PortBusy,
    NotOpened,
    PortFailed,
    NotSent,
    NoAnswer,
    BadReply,
    BackupFailed,
    BackupNotKept,
    Incomplete,
    VerifyMismatch,
    VerifyFailed,
    NoEntry,
    Stopped,
    LabelMissing,
    LabelReused,
    ModuleSwapped,
};

struct FailureInfo
{
    Failure failure;
    const char *code; // "port-busy": stable, for scripts
    int exitStatus; // the status a single command ends with (program has its own summary rule)
    const char *meaning; // for the manual page and --help
};

// The whole table, in the order the manual lists it.
std::span<const FailureInfo> failureTable();
const FailureInfo &info(Failure failure);
inline QString code(Failure failure)
{
    return QString::fromLatin1(info(failure).code);
}

// Prints object as one compact line; false once standard output cannot be written.
bool write(const QJsonObject &object);

// {"event": event, "command": command} to build on.
QJsonObject line(const QString &command, const QString &event);

// The failure fields of a line: "ok": false, "code", "message".
void addFailure(QJsonObject &object, Failure failure, const QString &message);

} // namespace JsonLines
