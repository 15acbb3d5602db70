#include "cli/station.h"

#include "batch/jobtext.h"
#include "cli/commands.h"
#include "cli/output.h"

#include <QCoreApplication>
#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QString csvField(QString text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\""))
            + QLatin1Char('"');
    return text;
}

} // namespace

Station::Station(BatchRunner &runner, QFile *log)
    : m_runner(runner)
    , m_log(log)
    , m_board(isatty(STDERR_FILENO) ? stderr : nullptr)
{
    using zam::batch::JobState;
    connect(&runner, &BatchRunner::stateChanged, this,
        [this](const QString &port, JobState state, int done, int total) {
            if (state != JobState::Opening)
                m_problems.erase(port);
            m_board.set(port,
                state == JobState::Opening && m_problems.count(port)
                    ? QStringLiteral("cannot open: ") + m_problems[port]
                    : JobText::state(state, done, total));
        });
    connect(&runner, &BatchRunner::portProblem, this,
        [this](const QString &port, const QString &reason) { portProblem(port, reason); });
    connect(&runner, &BatchRunner::moduleFinished, this,
        [this](const QString &port, const zam::batch::ModuleResult &r) { finished(port, r); });
    connect(&runner, &BatchRunner::historyProblem, this,
        [this](const QString &, const QString &message) {
            if (m_historyWarned)
                return;
            m_historyWarned = true;
            above([&] {
                say(QStringLiteral("zamctl: warning: the history could not be used: %1. "
                                   "No module is written while its backup cannot be kept.")
                        .arg(message));
            });
        });
    connect(&runner, &BatchRunner::allEnded, qApp, &QCoreApplication::quit);
    connect(&m_redraw, &QTimer::timeout, this, [this] {
        if (m_board.dirty())
            m_board.show();
    });
    m_redraw.start(100);
}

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

void Station::portProblem(const QString &port, const QString &reason)
{
    // Said once for each new reason; the status line keeps showing it.
    auto &last = m_problems[port];
    if (last == reason)
        return;
    last = reason;
    m_board.set(port, QStringLiteral("cannot open: ") + reason);
    above([&] { say(QStringLiteral("zamctl: %1: %2").arg(port, reason)); });
}

void Station::finished(const QString &port, const zam::batch::ModuleResult &r)
{
    using zam::batch::Outcome;
    switch (r.outcome) {
    case Outcome::Ok:
        ++m_tally.ok;
        break;
    case Outcome::Mismatch:
        ++m_tally.mismatch;
        break;
    case Outcome::Failed:
    case Outcome::Incomplete:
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
    const QString entry
        = r.historyId != 0 ? QStringLiteral("#%1").arg(r.historyId) : QStringLiteral("-");
    const QString line = QStringList { time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), port,
        JobText::identity(r), JobText::outcome(r), seconds + QStringLiteral(" s"), entry }
                             .join(QLatin1Char('\t'));
    // The log first: a closed standard output then loses the display only, never the record.
    if (m_log)
        logResult(port, r, time, seconds);
    above([&] {
        if (!m_outputClosed && !print(line.toLocal8Bit().toStdString() + '\n'))
            outputClosed();
        for (const std::string &w : r.warnings)
            say(QStringLiteral("zamctl: %1: warning: %2").arg(port, QString::fromStdString(w)));
    });
}

void Station::logResult(const QString &port, const zam::batch::ModuleResult &r,
    const QDateTime &time, const QString &seconds)
{
    using zam::batch::Outcome;
    QStringList warnings;
    for (const std::string &w : r.warnings)
        warnings << QString::fromStdString(w);
    const QStringList fields { time.toUTC().toString(Qt::ISODate), port, JobText::identity(r),
        JobText::outcomeWord(r.outcome), r.outcome == Outcome::Ok ? QString() : JobText::outcome(r),
        seconds, r.historyId != 0 ? QString::number(r.historyId) : QString(),
        warnings.join(QStringLiteral(" | ")) };
    QStringList quoted;
    for (const QString &f : fields)
        quoted << csvField(f);
    m_log->write((quoted.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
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
    m_outputClosed = true;
    say(QStringLiteral("zamctl: cannot write to standard output (%1): the modules under way are "
                       "finished and recorded; no new one is started.")
            .arg(QString::fromLocal8Bit(std::strerror(error))));
    m_runner.windDown();
}
