/*
 * Turns the signals of a BatchRunner into result lines or JSON events on standard output, warnings
 * on standard error and rows in a CSV log. A module's result arrives in finished, which counts it,
 * logs it and then shows it; the tally kept there decides the summary and exit status in finish.
 * Messages said during the batch go through above, so that the status lines are taken down first
 * and put back afterwards. When standard output fails, outputClosed silences further results and
 * winds the runner down, while counting and logging go on.
 */
#include "cli/station.h"

#include "batch/jobtext.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/jsonlines.h"
#include "cli/output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

using JsonLines::Failure;
using zam::batch::JobState;

namespace {

// Takes the number of a zam::OpenFailure, as the portProblem signal carries it. A number that
// matches none of the four listed cases becomes the general PortFailed.
Failure portFailure(int openFailure)
{
    switch (openFailure) {
    case static_cast<int>(zam::OpenFailure::Missing):
        return Failure::NoSuchPort;
    case static_cast<int>(zam::OpenFailure::Denied):
        return Failure::PermissionDenied;
    case static_cast<int>(zam::OpenFailure::Busy):
        return Failure::PortBusy;
    case static_cast<int>(zam::OpenFailure::Other):
        return Failure::NotOpened;
    }
    return Failure::PortFailed;
}

// The code of a module's result; none when it is ok.
std::optional<Failure> resultFailure(const zam::batch::ModuleResult &r)
{
    using zam::batch::Outcome;
    using zam::batch::Phase;
    switch (r.outcome) {
    case Outcome::Ok:
        return std::nullopt;
    case Outcome::Mismatch:
        return Failure::VerifyMismatch;
    case Outcome::Incomplete:
        return Failure::Incomplete;
    case Outcome::Stopped:
    // Both share one code here; the tally and the outcome word still tell a module that was sent
    // but not read back from one that was stopped.
    case Outcome::Unverified:
        return Failure::Stopped;
    case Outcome::Refused:
        return r.labelRefusal == zam::batch::LabelRefusal::Reused ? Failure::LabelReused
            : r.labelRefusal == zam::batch::LabelRefusal::Swapped ? Failure::ModuleSwapped
                                                                  : Failure::LabelMissing;
    case Outcome::Failed:
        // Failed alone leaves the switch: its code depends on where and why it failed, worked out
        // below.
        break;
    }
    // The port's own error comes before the phase: a port lost during a backup gives PortFailed,
    // not BackupFailed.
    if (!r.portError.empty())
        return Failure::PortFailed;
    if (r.phase == Phase::Backup)
        return r.backupNotKept.empty() ? Failure::BackupFailed : Failure::BackupNotKept;
    if (r.phase == Phase::Verify)
        return Failure::VerifyFailed;
    // What remains failed outside backup and verify, so the link status tells a frame that never
    // went out from one that got no answer.
    return r.status == zam::LinkStatus::NotSent ? Failure::NotSent : Failure::NoAnswer;
}

// Makes one CSV field. The apostrophe goes in before the quoting, so it ends up inside the quotes:
// -2+3 becomes '-2+3, and =A,"b" becomes "'=A,""b""". An empty text stays empty.
QString csvField(QString text)
{
    // A spreadsheet takes a field that begins so for a formula (=HYPERLINK(...), -2+3, @SUM): a
    // scanned label must stay text.
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && kFormulaStarts.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\""))
            + QLatin1Char('"');
    return text;
}

} // namespace

// Connects the runner's signals for the whole batch. The board gets a null stream when status
// lines are not wanted or stderr cannot be drawn on in place. The runner and the log are kept by
// reference and pointer, not owned, so both must outlive the station.
Station::Station(BatchRunner &runner, QFile *log, bool jsonLines, bool statusLines)
    : m_runner(runner)
    , m_log(log)
    , m_board(statusLines && console::drawsInPlace(stderr) ? stderr : nullptr)
    , m_json(jsonLines)
{
    connect(&runner, &BatchRunner::stateChanged, this, &Station::stateChanged);
    connect(&runner, &BatchRunner::portProblem, this, &Station::portProblem);
    connect(&runner, &BatchRunner::moduleFound, this,
        [this](const QString &port, char series, char revision) {
            QJsonObject line = JsonLines::line(QStringLiteral("program"), QStringLiteral("found"));
            line.insert(QStringLiteral("port"), port);
            line.insert(QStringLiteral("series"), QString(QLatin1Char(series)));
            line.insert(QStringLiteral("revision"), QString(QLatin1Char(revision)));
            json(line);
        });
    connect(&runner, &BatchRunner::moduleFinished, this,
        [this](const QString &port, const zam::batch::ModuleResult &r) { finished(port, r); });
    connect(&runner, &BatchRunner::historyProblem, this,
        [this](const QString &, const QString &message) {
            // One warning for the whole run, whichever port reports it first; later history
            // problems are dropped without a word.
            if (m_historyWarned)
                return;
            m_historyWarned = true;
            above([&] {
                say(QStringLiteral("zamctl: warning: the history could not be used: %1. "
                                   "No module is written while its backup cannot be kept.")
                        .arg(message));
            });
        });
    // The end of the batch ends the event loop, so a QCoreApplication must exist before the
    // station does.
    connect(&runner, &BatchRunner::allEnded, qApp, &QCoreApplication::quit);
    // State changes only update the board's text; this timer draws it, at most ten times a second
    // and only when something changed, so a fast transfer does not flood the terminal.
    connect(&m_redraw, &QTimer::timeout, this, [this] {
        if (m_board.dirty())
            m_board.show();
    });
    m_redraw.start(100);
}

// Takes the board down for good, says the summary on standard error and, with JSON on, writes the
// same counts with the exit status as the last event. Meant for when the batch is over, since the
// tally is read as it stands.
int Station::finish()
{
    m_redraw.stop();
    m_board.hide();
    QString summary = QStringLiteral("%1 module(s) programmed: %2 ok, %3 verify mismatch, "
                                     "%4 failed, %5 stopped, %6 sent, not verified.")
                          .arg(m_tally.total())
                          .arg(m_tally.ok)
                          .arg(m_tally.mismatch)
                          .arg(m_tally.failed)
                          .arg(m_tally.stopped)
                          .arg(m_tally.unverified);
    if (m_interrupted)
        summary = QStringLiteral("Stopped. ") + summary;
    say(summary);
    // The first case that holds wins, worst first. With 5 ok, 1 mismatch and 1 unverified the
    // status is kExitNoAnswer, not kExitDifferent. Modules that were merely stopped do not change
    // the status by themselves.
    const int status = [&] {
        if (!m_runner.anyPortOpened()) {
            say(QStringLiteral("No port could be opened."));
            return kExitNotOpened;
        }
        // A module sent but not read back is not known to be right.
        if (m_tally.failed > 0 || m_tally.unverified > 0)
            return kExitNoAnswer;
        if (m_tally.mismatch > 0)
            return kExitDifferent;
        // As for every other command: results that never reached their reader are no success.
        if (m_outputClosed)
            return kExitUsage;
        return kExitDone;
    }();
    QJsonObject line = JsonLines::line(QStringLiteral("program"), QStringLiteral("summary"));
    line.insert(QStringLiteral("modules"), m_tally.total());
    line.insert(QStringLiteral("ok"), m_tally.ok);
    line.insert(QStringLiteral("mismatch"), m_tally.mismatch);
    line.insert(QStringLiteral("failed"), m_tally.failed);
    line.insert(QStringLiteral("stopped"), m_tally.stopped);
    line.insert(QStringLiteral("unverified"), m_tally.unverified);
    line.insert(QStringLiteral("interrupted"), m_interrupted);
    line.insert(QStringLiteral("exit"), status);
    json(line);
    return status;
}

void Station::json(const QJsonObject &line)
{
    if (!m_json || m_outputClosed)
        return;
    // outputClosed says its message inside above as well, so that text does not land among the
    // status lines.
    above([&] {
        if (!JsonLines::write(line))
            outputClosed();
    });
}

// Updates the port's status line and, at the points worth an event, writes opened or progress.
void Station::stateChanged(const QString &port, JobState state, int done, int total)
{
    // The stored problem survives Opening, so a port tried again and again keeps showing its
    // reason. Any other state clears it, and the same reason is then reported afresh if it comes
    // back.
    if (state != JobState::Opening)
        m_problems.erase(port);
    m_board.set(port,
        state == JobState::Opening && m_problems.count(port)
            ? QStringLiteral("cannot open: ") + m_problems[port]
            : JobText::state(state, done, total));
    // A port returns to Waiting after each module; the flag limits the event to the first time
    // since the port was last in trouble.
    if (state == JobState::Waiting && !m_open[port]) {
        m_open[port] = true;
        QJsonObject line = JsonLines::line(QStringLiteral("program"), QStringLiteral("opened"));
        line.insert(QStringLiteral("port"), port);
        json(line);
    }
    const bool transfer = state == JobState::BackingUp || state == JobState::Sending
        || state == JobState::Verifying;
    // Every tenth frame and the last: enough to follow, few enough to read.
    if (transfer && done > 0 && (done % 10 == 0 || done == total)) {
        // For 64 frames this writes seven events: 10, 20, 30, 40, 50, 60 and 64.
        QJsonObject line = JsonLines::line(QStringLiteral("program"), QStringLiteral("progress"));
        line.insert(QStringLiteral("port"), port);
        line.insert(QStringLiteral("phase"),
            state == JobState::BackingUp     ? QStringLiteral("backup")
                : state == JobState::Sending ? QStringLiteral("send")
                                             : QStringLiteral("verify"));
        line.insert(QStringLiteral("done"), done);
        line.insert(QStringLiteral("total"), total);
        json(line);
    }
}

void Station::samePort(const QString &port, const QString &same)
{
    above([&] {
        say(port == same
                ? QStringLiteral("zamctl: %1: given more than once; programmed once.").arg(port)
                : QStringLiteral("zamctl: %1: the same port as %2; programmed once, as %2.")
                      .arg(port, same));
    });
}

void Station::portProblem(const QString &port, const QString &reason, int openFailure)
{
    // Cleared even when the reason is an old one, so that the next Waiting writes a new opened
    // event.
    m_open[port] = false;
    // Said once for each new reason; the status line keeps showing it.
    auto &last = m_problems[port];
    // A port seen for the first time has an empty entry here, so its first non-empty reason gets
    // through. A retry that fails for the same reason stops at this point.
    if (last == reason)
        return;
    last = reason;
    QJsonObject line = JsonLines::line(QStringLiteral("program"), QStringLiteral("port-problem"));
    line.insert(QStringLiteral("port"), port);
    JsonLines::addFailure(line, portFailure(openFailure), reason);
    json(line);
    m_board.set(port, QStringLiteral("cannot open: ") + reason);
    above([&] { say(QStringLiteral("zamctl: %1: %2").arg(port, reason)); });
}

void Station::finished(const QString &port, const zam::batch::ModuleResult &r)
{
    using zam::batch::Outcome;
    // Counted before anything is written, so the summary and exit status are right even if the
    // output fails on this very module. Incomplete and refused modules count as failed.
    switch (r.outcome) {
    case Outcome::Ok:
        ++m_tally.ok;
        break;
    case Outcome::Mismatch:
        ++m_tally.mismatch;
        break;
    case Outcome::Failed:
    case Outcome::Incomplete:
    case Outcome::Refused:
        ++m_tally.failed;
        break;
    case Outcome::Stopped:
        ++m_tally.stopped;
        break;
    case Outcome::Unverified:
        ++m_tally.unverified;
        break;
    }
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(r.finished.time_since_epoch())
            .count());
    const QString seconds = QString::number(r.seconds, 'f', 1);
    // A history id of 0 means the module has no entry; the line shows a dash so that the number of
    // tab-separated fields stays the same.
    const QString entry
        = r.historyId != 0 ? QStringLiteral("#%1").arg(r.historyId) : QStringLiteral("-");
    const QString label = QString::fromStdString(r.label);
    // The port, the module's identity and its label come from outside: each stays one field.
    const QString line = QStringList { time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        shown(port), shown(JobText::identity(r)), shown(JobText::outcome(r)),
        seconds + QStringLiteral(" s"), entry,
        label.isEmpty() ? QStringLiteral("-") : shown(label) }
                             .join(QLatin1Char('\t'));
    // The log first: a closed standard output then loses the display only, never the record.
    if (m_log)
        logResult(port, r, time, seconds);
    // In JSON mode this event replaces the plain line, which the test for m_json below leaves out;
    // the warnings still go to standard error as well.
    if (m_json)
        jsonResult(port, r, time);
    above([&] {
        if (!m_json && !m_outputClosed && !print(line.toUtf8().toStdString() + '\n'))
            outputClosed();
        for (const zam::batch::RevisionWarning &w : r.warnings)
            say(QStringLiteral("zamctl: %1: warning: %2")
                    .arg(port, QString::fromStdString(zam::batch::englishText(w))));
    });
}

// Writes one result event. Series, revision, label and entry are null when unknown, so these keys
// are present in each result, whereas address, failure details and single timings appear only when
// they apply.
void Station::jsonResult(
    const QString &port, const zam::batch::ModuleResult &r, const QDateTime &time)
{
    QJsonObject line = JsonLines::line(QStringLiteral("program"), QStringLiteral("result"));
    line.insert(QStringLiteral("port"), port);
    line.insert(QStringLiteral("time"), time.toUTC().toString(Qt::ISODateWithMs));
    line.insert(QStringLiteral("series"),
        r.series ? QJsonValue(QString(QLatin1Char(r.series))) : QJsonValue());
    line.insert(QStringLiteral("revision"),
        r.revision ? QJsonValue(QString(QLatin1Char(r.revision))) : QJsonValue());
    line.insert(QStringLiteral("label"),
        r.label.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(r.label)));
    line.insert(QStringLiteral("outcome"), JobText::outcomeWord(r.outcome));
    // ok is true only for Outcome::Ok, the one outcome without a failure code; the others carry
    // the code together with the readable outcome.
    if (const auto failure = resultFailure(r))
        JsonLines::addFailure(line, *failure, JobText::outcome(r));
    else
        line.insert(QStringLiteral("ok"), true);
    line.insert(QStringLiteral("seconds"), r.seconds);
    QJsonObject timings;
    // Indexed alongside phaseSeconds: the names must keep the order of its entries, and there must
    // be one for each of them.
    const char *names[] = { "identify", "backup", "send", "verify" };
    for (std::size_t p = 0; p < r.phaseSeconds.size(); ++p) {
        // A phase that took no time is left out, so a module that failed while being identified
        // has no backup, send or verify timing.
        if (r.phaseSeconds[p] > 0)
            timings.insert(QLatin1String(names[p]), r.phaseSeconds[p]);
    }
    line.insert(QStringLiteral("timings"), timings);
    line.insert(QStringLiteral("entry"),
        r.historyId != 0 ? QJsonValue(static_cast<qint64>(r.historyId)) : QJsonValue());
    line.insert(QStringLiteral("sent"), r.sent);
    line.insert(QStringLiteral("already_set"), JobText::alreadySet(r));
    QJsonArray mismatches;
    for (int a : r.mismatches)
        mismatches.append(a);
    line.insert(QStringLiteral("mismatches"), mismatches);
    // Address 0 is a real address; a negative value stands for none.
    if (r.failedAddress >= 0)
        line.insert(QStringLiteral("address"), r.failedAddress);
    QJsonArray warnings;
    for (const zam::batch::RevisionWarning &w : r.warnings)
        warnings.append(QString::fromStdString(zam::batch::englishText(w)));
    line.insert(QStringLiteral("warnings"), warnings);
    json(line);
}

// Appends one CSV row. Needs a non-null m_log, which finished checks before the call. The time is
// in UTC here, while the line on the screen shows local time.
void Station::logResult(const QString &port, const zam::batch::ModuleResult &r,
    const QDateTime &time, const QString &seconds)
{
    using zam::batch::Outcome;
    QStringList warnings;
    for (const zam::batch::RevisionWarning &w : r.warnings)
        warnings << QString::fromStdString(zam::batch::englishText(w));
    // The order is the log's column order, so a field moved or inserted here shifts the columns
    // against rows already in the file. The sixth holds the outcome in full and is empty for ok,
    // whose word already says it all.
    const QStringList fields { time.toUTC().toString(Qt::ISODate), port, JobText::identity(r),
        JobText::outcomeWord(r.outcome), r.outcome == Outcome::Ok ? QString() : JobText::outcome(r),
        seconds, r.historyId != 0 ? QString::number(r.historyId) : QString(),
        warnings.join(QStringLiteral(" | ")), QString::fromStdString(r.label),
        QString::number(r.sent) };
    QStringList quoted;
    for (const QString &f : fields)
        quoted << csvField(f);
    m_log->write((quoted.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    // Flushed after each row, so a finished module's record does not wait in the buffer and a full
    // disk shows at once. The warning comes once, but later rows are still tried.
    if (!m_log->flush() && !m_logWarned) {
        m_logWarned = true;
        above([&] {
            say(QStringLiteral("zamctl: warning: cannot write the log %1: %2")
                    .arg(m_log->fileName(), m_log->errorString()));
        });
    }
}

void Station::outputClosed()
{
    // Nobody reads the results any more: the modules under way are finished and recorded, and no
    // new one is started, so that no module is left half written for a display.
    const int error = errno;
    // From here on json and finished write nothing more to standard output, so this function is
    // not entered again for each later result.
    m_outputClosed = true;
    say(QStringLiteral("zamctl: cannot write to standard output (%1): the modules under way are "
                       "finished and recorded; no new one is started.")
            .arg(QString::fromLocal8Bit(std::strerror(error))));
    m_runner.windDown();
}
