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
    HistoryUnreadable,
    ServerUnanswered,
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

// One kind of line: a command's event and its members beside "event" and "command". members
// are on every line of the kind, null when not known; onFailure only on a line whose "ok" is
// false. The one list the writer holds every line to, as the manual page's JSON OUTPUT lists it
// (tst_zamctljson reads the page and every command's lines against each other).
struct LineKind
{
    const char *command; // "history show": the command's words
    const char *event;
    const char *members; // separated by blanks
    const char *onFailure;
};
std::span<const LineKind> lineKinds();
// The kind of a command's event; a result line of a command that has none of its own is a
// failure's (a usage error), with ok, code, message and exit.
const LineKind &lineKind(const QString &command, const QString &event);

// Prints object as one compact line, every member its kind lists and object lacks as null;
// false once standard output cannot be written. Every command's JSON goes through here.
bool write(const QJsonObject &object);

// {"event": event, "command": command} to build on.
QJsonObject line(const QString &command, const QString &event);

// The result line a command whose lines are its findings (history, modules, drift) ends with
// when it fails, so a script never meets an empty output.
bool writeFailure(const QString &command, Failure failure, const QString &message, int exitStatus);

// The failure fields of a line: "ok": false, "code", "message".
void addFailure(QJsonObject &object, Failure failure, const QString &message);

} // namespace JsonLines
