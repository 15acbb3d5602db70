#pragma once

#include "batch/jobthread.h"

#include <QObject>
#include <QStringList>

#include <map>

// The programming jobs of one batch, one thread per port. Lives on the GUI (or main) thread,
// where all its signals arrive.
class BatchRunner : public QObject
{
    Q_OBJECT

public:
    explicit BatchRunner(BatchSettings settings, QObject *parent = nullptr);
    // Stops every job and waits for them.
    ~BatchRunner() override;

    // Starts a job on the port. False when a job already runs there (by this name or another
    // that leads to the same device) or another batch holds it.
    bool addPort(const QString &name, const QString &location);
    // The name of this batch's job on the device that location leads to; empty when none.
    QString portOnDevice(const QString &location) const;

    // Answers a job's call for a label (labelWanted); false when the call is closed.
    bool giveLabel(const QString &port, int request, const zam::batch::LabelAnswer &answer);

    // Every job ends at the end of its current frame; jobEnded follows for each.
    void stop();
    // Every job finishes the module under way, reports it and ends; no port is added any more.
    void windDown();
    // Blocks until every job has ended.
    void wait();

    bool running() const { return !m_jobs.empty(); }
    bool stopping() const { return m_stopping; }
    QStringList ports() const;
    // Whether any job's port opened at least once.
    bool anyPortOpened() const { return m_anyOpened; }

signals:
    void stateChanged(const QString &port, zam::batch::JobState state, int done, int total);
    // openFailure: a zam::OpenFailure when the port would not open, -1 when it failed while open.
    void portProblem(const QString &port, const QString &reason, int openFailure);
    void moduleFound(const QString &port, char series, char revision);
    void labelWanted(const QString &port, int request, char series, char revision);
    void labelClosed(const QString &port, int request);
    void moduleFinished(const QString &port, const zam::batch::ModuleResult &result);
    void historyProblem(const QString &port, const QString &message);
    void jobEnded(const QString &port);
    void allEnded();

private:
    void jobFinished(JobThread *job);

    BatchSettings m_settings;
    // By port name; each holds its device (JobThread::device()), followed at each of its opens.
    std::map<QString, JobThread *> m_jobs;
    bool m_stopping = false;
    bool m_anyOpened = false;
};
