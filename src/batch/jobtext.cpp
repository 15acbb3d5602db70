/*
 * Turns a batch job's live state and a module's result into text, keeping no state of its own.
 * Progress goes through a plain mapping from state to phrase, while a result is worded by its
 * outcome first and then by the fields that matter for that outcome. Failure texts share one
 * helper that picks a single cause, so the same cause reads alike whether the module failed or was
 * left incomplete. Phrases are looked up in the "JobText" translation context at each call, but
 * the one-word outcomes are fixed English.
 */
#include "batch/jobtext.h"

#include "link/linkmessage.h"

#include <QCoreApplication>
#include <QStringList>

using zam::batch::JobState;
using zam::batch::Outcome;
using zam::batch::Phase;

namespace JobText {

namespace {

// The link's message without its advice: the first paragraph.
QString linkFailure(zam::LinkStatus status)
{
    // Cuts at the first line break, so the text stays on one line.
    return linkStatusMessage(status, QString(), QString(), QStringLiteral("\n\n"))
        .text.section(QLatin1Char('\n'), 0, 0);
}

QString phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Identify:
        return QCoreApplication::translate("JobText", "identify");
    case Phase::Backup:
        return QCoreApplication::translate("JobText", "backup");
    case Phase::Send:
        return QCoreApplication::translate("JobText", "send");
    case Phase::Verify:
        return QCoreApplication::translate("JobText", "verify");
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new enumerator is left out of the switch.
    return {};
}

// Picks one cause by precedence: a port error hides a stop, and a stop hides the link status,
// which is read only when neither of the others applies.
QString why(const zam::batch::ModuleResult &r)
{
    if (!r.portError.empty())
        return QString::fromStdString(r.portError);
    if (r.stopped)
        return QCoreApplication::translate("JobText", "stopped");
    return linkFailure(r.status);
}

} // namespace

QString state(JobState state, int done, int total)
{
    // The leading space lets the count be appended straight to a phrase: 3 of 120 gives
    // "programming 3/120". States without progress ignore it.
    const QString count = QStringLiteral(" %1/%2").arg(done).arg(total);
    switch (state) {
    case JobState::Opening:
        return QCoreApplication::translate("JobText", "cannot open the port");
    case JobState::Waiting:
        return QCoreApplication::translate("JobText", "waiting for a module");
    case JobState::Identifying:
        return QCoreApplication::translate("JobText", "identifying");
    case JobState::Labelling:
        return QCoreApplication::translate("JobText", "scan the module's label");
    case JobState::BackingUp:
        return QCoreApplication::translate("JobText", "backing up") + count;
    case JobState::Sending:
        return QCoreApplication::translate("JobText", "programming") + count;
    case JobState::Verifying:
        return QCoreApplication::translate("JobText", "verifying") + count;
    case JobState::Done:
        return QCoreApplication::translate("JobText", "done: remove the module");
    case JobState::Failed:
        return QCoreApplication::translate("JobText", "failed: remove the module");
    case JobState::Ended:
        return QCoreApplication::translate("JobText", "stopped");
    }
    return {};
}

// These words are not translated, so they stay the same in every interface language, unlike the
// sentences from outcome().
QString outcomeWord(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ok:
        return QStringLiteral("ok");
    case Outcome::Mismatch:
        return QStringLiteral("mismatch");
    case Outcome::Failed:
        return QStringLiteral("failed");
    case Outcome::Incomplete:
        return QStringLiteral("incomplete");
    case Outcome::Stopped:
        return QStringLiteral("stopped");
    case Outcome::Unverified:
        return QStringLiteral("unverified");
    case Outcome::Refused:
        return QStringLiteral("refused");
    }
    return {};
}

// Pads to three digits and keeps the list's order: 7 and 42 give "007, 042". An empty list gives
// an empty string.
QString addresses(const std::vector<int> &list)
{
    QStringList parts;
    for (int a : list)
        parts << QString::asprintf("%03d", a);
    return parts.join(QStringLiteral(", "));
}

// Settings that needed no write because the module already held them: with 100 admitted and 30 to
// write, the result is 70.
int alreadySet(const zam::batch::ModuleResult &r)
{
    // Without a changed-only run the difference says nothing about what the module held, and
    // without a revision there is no admitted count to subtract from.
    if (!r.changedOnly || r.revision == 0)
        return 0;
    return zam::admittedCount(r.revision) - r.toWrite;
}

QString outcome(const zam::batch::ModuleResult &r)
{
    // A negative address means none is known; 0 is a real address and prints as "000".
    const QString at
        = r.failedAddress >= 0 ? QString::asprintf("%03d", r.failedAddress) : QString();
    switch (r.outcome) {
    case Outcome::Ok:
        // Verified without a write: the module held the file already.
        if (r.phase == Phase::Verify && r.changedOnly && r.toWrite == 0)
            return QCoreApplication::translate("JobText", "already set; verified");
        // An Ok that ended at identification has no write counts to report.
        if (r.phase == Phase::Identify)
            return QCoreApplication::translate("JobText", "ok");
        return QCoreApplication::translate("JobText", "ok, %1 of %2 written")
            .arg(r.sent)
            .arg(zam::admittedCount(r.revision));
    case Outcome::Mismatch:
        return QCoreApplication::translate("JobText", "verify mismatch at ") + addresses(r.mismatches);
    case Outcome::Failed:
        // A backup that could not be kept has its own reason, which replaces the general cause and
        // the phase.
        if (!r.backupNotKept.empty())
            return QCoreApplication::translate("JobText", "not written: the backup could not be kept: ")
                + QString::fromStdString(r.backupNotKept);
        // The address is added only when known, for example "stopped (send, at 012)" or "stopped
        // (identify)".
        return why(r) + QStringLiteral(" (") + phaseName(r.phase)
            + (at.isEmpty() ? QString() : QStringLiteral(", at ") + at) + QLatin1Char(')');
    case Outcome::Incomplete:
        return QCoreApplication::translate("JobText", "incomplete at ") + at + QStringLiteral(": ") + why(r);
    case Outcome::Stopped:
        return QCoreApplication::translate("JobText", "stopped before writing");
    case Outcome::Unverified:
        return QCoreApplication::translate("JobText", "sent, not verified");
    case Outcome::Refused:
        return QCoreApplication::translate("JobText", "not written: ")
            + QString::fromStdString(r.labelReason);
    }
    return {};
}

QString identity(const zam::batch::ModuleResult &r)
{
    // Series 0 marks a module that was not identified.
    if (r.series == 0)
        return QStringLiteral("??");
    // Each character becomes a one-byte array first, so that + joins them as text; adding two
    // chars directly would sum their codes.
    return QString::fromLatin1(QByteArray(1, r.series) + QByteArray(1, r.revision));
}

} // namespace JobText
