#pragma once

#include "batch/batchrunner.h"
#include "cli/statusboard.h"

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <map>

// What zamctl program shows of a running batch: a line per module on standard output, warnings
// and the port's troubles on standard error, a status line per port on a terminal, the CSV log,
// and at the end the summary and the exit status.
class Station : public QObject
{
public:
    // log: the CSV log, open for appending, or null. json: events as JSON lines on standard
    // output instead of the result lines. statusLines: the status line per port on a terminal
    // (off while labels are typed on it: redrawing would wipe the question).
    Station(BatchRunner &runner, QFile *log, bool jsonLines = false, bool statusLines = true);

    // The port leads to the device of the job on same (or was given twice): it is programmed
    // once, under that name.
    void samePort(const QString &port, const QString &same);
    // Ctrl+C was pressed: the summary says so.
    void interrupted() { m_interrupted = true; }
    // Prints the summary; returns the exit status.
    int finish();
    // Prints one JSON line, with --json; nothing otherwise.
    void json(const QJsonObject &line);

private:
    struct Tally
    {
        int ok = 0;
        int mismatch = 0;
        int failed = 0;
        int stopped = 0;
        int unverified = 0; // sent, but stopped before the read back ended
        int total() const { return ok + mismatch + failed + stopped + unverified; }
    };

    template <typename F> void above(F &&print)
    {
        m_board.hide();
        print();
        m_board.show();
    }
    void portProblem(const QString &port, const QString &reason, int openFailure);
    void stateChanged(const QString &port, zam::batch::JobState state, int done, int total);
    void jsonResult(const QString &port, const zam::batch::ModuleResult &r, const QDateTime &time);
    void finished(const QString &port, const zam::batch::ModuleResult &r);
    void logResult(const QString &port, const zam::batch::ModuleResult &r, const QDateTime &time,
        const QString &seconds);
    // Standard output failed: winds the batch down.
    void outputClosed();

    BatchRunner &m_runner;
    QFile *m_log;
    StatusBoard m_board;
    QTimer m_redraw;
    std::map<QString, QString> m_problems;
    std::map<QString, bool> m_open; // by port: opened since its last problem
    bool m_json = false;
    Tally m_tally;
    bool m_interrupted = false;
    bool m_historyWarned = false;
    bool m_logWarned = false;
    bool m_outputClosed = false;
};
