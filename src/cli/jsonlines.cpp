/*
 * Gives every JSON line a fixed set of members and every failure a fixed code. A caller starts an
 * object with line(), adds what it knows, or the failure fields through addFailure(), and hands it
 * to write(). That looks up the line's kind by command and event and fills in what is lacking as
 * null before printing. Two constant tables hold the rules, one for failures and one for kinds of
 * lines. A lookup that finds nothing falls back to a fixed entry, so the references returned are
 * always valid.
 */
#include "cli/jsonlines.h"

#include "cli/output.h"

#include <QJsonDocument>
#include <QStringList>

#include <array>

namespace JsonLines {

namespace {

// The exit statuses are those of the human output (kExit* in commands.h), repeated as numbers so
// this table reads as the manual's.
constexpr std::array<FailureInfo, 23> kTable { {
    { Failure::Usage, "usage", 2, "the command line makes no sense" },
    { Failure::FileError, "file-error", 2, "a settings file or log could not be read or written" },
    { Failure::NoPort, "no-port", 2, "no port given and none remembered" },
    { Failure::NoSuchPort, "no-such-port", 4, "the port's device does not exist" },
    { Failure::PermissionDenied, "permission-denied", 4,
        "the port's device may not be opened by this user" },
    { Failure::PortBusy, "port-busy", 4, "another program holds the port" },
    { Failure::NotOpened, "not-opened", 4, "the port did not open for another reason" },
    { Failure::PortFailed, "port-failed", 3,
        "the port itself failed while open (adapter unplugged)" },
    { Failure::NotSent, "not-sent", 3, "a request could not be sent in full" },
    { Failure::NoAnswer, "no-answer", 3, "the module did not answer" },
    { Failure::BadReply, "bad-reply", 3,
        "the module's reply was short, out of step (a byte nobody asked for) or not as "
        "expected" },
    { Failure::BackupFailed, "backup-failed", 3,
        "the backup read before a write failed: nothing was written" },
    { Failure::BackupNotKept, "backup-not-kept", 5,
        "the backup could not be kept in the history: nothing was written" },
    { Failure::Incomplete, "incomplete", 3,
        "the write ended before its last address: the module holds part of it" },
    { Failure::VerifyMismatch, "verify-mismatch", 1,
        "addresses read back otherwise than sent" },
    { Failure::VerifyFailed, "verify-failed", 3, "the read back failed: sent, not verified" },
    { Failure::NoEntry, "no-entry", 2,
        "no such history entry, or one without complete settings" },
    { Failure::HistoryUnreadable, "history-unreadable", 2,
        "the history (this computer's file) could not be opened or read" },
    { Failure::ServerUnanswered, "server-unanswered", 2,
        "modules, drift: the team's history server gave no answer (not connected, the "
        "connection lost, out of time); the modules listed are this computer's alone" },
    { Failure::Stopped, "stopped", 3, "stopped by Ctrl+C or a wind-down" },
    { Failure::LabelMissing, "label-missing", 3,
        "a label is required and none was given: nothing was written" },
    { Failure::LabelReused, "label-reused", 3,
        "the label was used before and reuse was not confirmed: nothing was written" },
    { Failure::ModuleSwapped, "module-swapped", 3,
        "another module was found in the slot after its label was given: nothing was written" },
} };

// Member lists shared by several kinds: names parted by blanks, as words() splits them. A name
// must be spelled exactly as the code that builds the object spells it, or the line carries the
// misspelt one as an extra null.
constexpr auto kResult = "ok exit";
// write() does not read this list, so a failed line has these two members only because
// addFailure() put them there. "ok" and "exit" belong to the members that stand on every result
// line.
constexpr auto kFailure = "code message";
// Matches what entryJson() in historycommands.cpp inserts for the list. The "history show" kind
// below spells the same names out again and adds received and image, so a new member has to go
// into both.
constexpr auto kEntry = "id uuid time kind port series revision status outcome failedAddress "
                        "program user host site label mismatches written restoredFrom uploaded "
                        "uploadedBy uploadedAt clockOff backup";

// In the order the manual lists them.
// clang-format off
const std::array<LineKind, 24> kKinds { {
    { "identify", "result", "ok exit port series revision label", kFailure },
    { "get", "result", "ok exit port series revision label image entry file", kFailure },
    { "send", "result",
        "ok exit port series revision label backup send verify sent already_set mismatches file",
        kFailure },
    { "restore", "result",
        "ok exit port series revision label backup send verify sent already_set mismatches "
        "restored_from",
        kFailure },
    { "history", "entry", kEntry, "" },
    { "history", "result", kResult, kFailure },
    { "history show", "entry",
        "id uuid time kind port series revision status outcome failedAddress program user host "
        "site label mismatches written restoredFrom uploaded uploadedBy uploadedAt clockOff "
        "backup received image", "" },
    { "history show", "result", kResult, kFailure },
    { "doctor", "check", "port device check ok text", "why fix" },
    { "doctor", "result", kResult, kFailure },
    { "modules", "module",
        "label site siteCode unknown entry uuid source time user host port series revision "
        "uploadedBy settings", "" },
    { "modules", "warning", "message", "" },
    { "modules", "result", kResult, kFailure },
    { "drift", "module",
        "label site siteCode unknown entry uuid source time user host port series revision "
        "uploadedBy differences", "" },
    { "drift", "warning", "message", "" },
    { "drift", "result", kResult, kFailure },
    { "program", "opened", "port", "" },
    { "program", "found", "port series revision", "" },
    { "program", "label-wanted", "port series revision", "" },
    { "program", "progress", "port phase done total", "" },
    { "program", "result",
        "port ok label outcome time seconds timings entry sent already_set mismatches address "
        "warnings series revision", kFailure },
    { "program", "port-problem", "port ok", kFailure },
    { "program", "summary", "modules ok mismatch failed stopped unverified interrupted exit", "" },
    { "", "result", kResult, kFailure }, // any other command's: a usage error
} };
// clang-format on

QStringList words(const char *text)
{
    // Skipping empty parts matters for an empty list or a doubled blank: otherwise write() would
    // add a member with an empty name.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

std::span<const LineKind> lineKinds()
{
    return kKinds;
}

// Both words must match. Any pair not listed gets the last entry, so that one has to stay at the
// end of the table: a result line for "ports", which has no kind of its own, is held to "ok" and
// "exit".
const LineKind &lineKind(const QString &command, const QString &event)
{
    for (const LineKind &k : kKinds) {
        if (command == QLatin1String(k.command) && event == QLatin1String(k.event))
            return k;
    }
    return kKinds.back();
}

std::span<const FailureInfo> failureTable()
{
    return kTable;
}

// Finds the row by its value and not by its position, so the table can keep the manual's order
// whatever the order of the enumerators. Each enumerator has a row now; one added without a row
// would be reported as "usage" with status 2.
const FailureInfo &info(Failure failure)
{
    for (const FailureInfo &i : kTable) {
        if (i.failure == failure)
            return i;
    }
    return kTable[0];
}

bool write(const QJsonObject &object)
{
    // The kind comes from the object itself, so "command" and "event" must be in it by now, as
    // line() puts them there.
    const LineKind &kind = lineKind(object.value(QStringLiteral("command")).toString(),
        object.value(QStringLiteral("event")).toString());
    // Works on a copy, which leaves the caller's object as it was.
    QJsonObject complete = object;
    for (const QString &member : words(kind.members)) {
        // Fills gaps only: a value already set stays, and members the kind does not list are
        // printed too. A failed "identify" line that holds just ok, code, message and exit gains
        // port, series, revision and label as null.
        if (!complete.contains(member))
            complete.insert(member, QJsonValue::Null);
    }
    // Through the output layer, which escapes what could steer a screen.
    return printJson(complete);
}

// These two members decide the kind in write(), so code that builds on the object should leave
// them alone.
QJsonObject line(const QString &command, const QString &event)
{
    return QJsonObject { { QStringLiteral("event"), event },
        { QStringLiteral("command"), command } };
}

// The status is the caller's and is not taken from the failure table. It is only recorded in the
// line: ending the process with the same number remains the caller's part.
bool writeFailure(const QString &command, Failure failure, const QString &message, int exitStatus)
{
    QJsonObject object = line(command, QStringLiteral("result"));
    addFailure(object, failure, message);
    object.insert(QStringLiteral("exit"), exitStatus);
    return write(object);
}

// Replaces members of these names that are already there and keeps the rest, so a line can be half
// built when the failure comes. PortBusy, for example, gives "ok" false and "code" "port-busy".
// "exit" is not set here, since not every line with a failure carries one.
void addFailure(QJsonObject &object, Failure failure, const QString &message)
{
    object.insert(QStringLiteral("ok"), false);
    object.insert(QStringLiteral("code"), code(failure));
    object.insert(QStringLiteral("message"), message);
}

} // namespace JsonLines
