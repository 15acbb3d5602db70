#include "batch/jobtext.h"

#include "link/linkmessage.h"

#include <QStringList>

using zam::batch::JobState;
using zam::batch::Outcome;
using zam::batch::Phase;

namespace JobText {

namespace {

// The link's message without its advice: the first paragraph.
QString linkFailure(zam::LinkStatus status)
{
    return linkStatusMessage(status, QString(), QString(), QStringLiteral("\n\n"))
        .text.section(QLatin1Char('\n'), 0, 0);
}

QString phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Identify:
        return QStringLiteral("identify");
    case Phase::Backup:
        return QStringLiteral("backup");
    case Phase::Send:
        return QStringLiteral("send");
    case Phase::Verify:
        return QStringLiteral("verify");
    }
    return {};
}

QString why(const zam::batch::ModuleResult &r)
{
    if (!r.portError.empty())
        return QString::fromStdString(r.portError);
    if (r.stopped)
        return QStringLiteral("stopped");
    return linkFailure(r.status);
}

} // namespace

QString state(JobState state, int done, int total)
{
    const QString count = QStringLiteral(" %1/%2").arg(done).arg(total);
    switch (state) {
    case JobState::Opening:
        return QStringLiteral("cannot open the port");
    case JobState::Waiting:
        return QStringLiteral("waiting for a module");
    case JobState::Identifying:
        return QStringLiteral("identifying");
    case JobState::Labelling:
        return QStringLiteral("scan the module's label");
    case JobState::BackingUp:
        return QStringLiteral("backing up") + count;
    case JobState::Sending:
        return QStringLiteral("programming") + count;
    case JobState::Verifying:
        return QStringLiteral("verifying") + count;
    case JobState::Done:
        return QStringLiteral("done: remove the module");
    case JobState::Failed:
        return QStringLiteral("failed: remove the module");
    case JobState::Ended:
        return QStringLiteral("stopped");
    }
    return {};
}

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

QString addresses(const std::vector<int> &list)
{
    QStringList parts;
    for (int a : list)
        parts << QString::asprintf("%03d", a);
    return parts.join(QStringLiteral(", "));
}

QString outcome(const zam::batch::ModuleResult &r)
{
    const QString at
        = r.failedAddress >= 0 ? QString::asprintf("%03d", r.failedAddress) : QString();
    switch (r.outcome) {
    case Outcome::Ok:
        return QStringLiteral("ok");
    case Outcome::Mismatch:
        return QStringLiteral("verify mismatch at ") + addresses(r.mismatches);
    case Outcome::Failed:
        if (!r.backupNotKept.empty())
            return QStringLiteral("not written: the backup could not be kept: ")
                + QString::fromStdString(r.backupNotKept);
        return why(r) + QStringLiteral(" (") + phaseName(r.phase)
            + (at.isEmpty() ? QString() : QStringLiteral(", at ") + at) + QLatin1Char(')');
    case Outcome::Incomplete:
        return QStringLiteral("incomplete at ") + at + QStringLiteral(": ") + why(r);
    case Outcome::Stopped:
        return QStringLiteral("stopped before writing");
    case Outcome::Unverified:
        return QStringLiteral("sent, not verified");
    case Outcome::Refused:
        return QStringLiteral("not written: ") + QString::fromStdString(r.labelReason);
    }
    return {};
}

QString identity(const zam::batch::ModuleResult &r)
{
    if (r.series == 0)
        return QStringLiteral("??");
    return QString::fromLatin1(QByteArray(1, r.series) + QByteArray(1, r.revision));
}

} // namespace JobText
