/*
 * Runs one JobThread per port and passes the threads' signals on as its own. addPort() claims the
 * device and enters the job in m_jobs. When the thread finishes, a queued jobFinished() releases
 * the device and drops the job. stop() and windDown() only ask, so jobs leave the map later,
 * through the event loop.
 */
#include "batch/batchrunner.h"

#include "batch/heldports.h"

BatchRunner::BatchRunner(BatchSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

BatchRunner::~BatchRunner()
{
    // Every job is asked before the first wait, so they end side by side. The queued jobFinished()
    // cannot run during this loop, so the devices are released here.
    stop();
    for (auto &[name, job] : m_jobs) {
        job->wait();
        HeldPorts::release(job->device());
        delete job;
    }
}

bool BatchRunner::addPort(const QString &name, const QString &location)
{
    const QString device = HeldPorts::device(location);
    // The claim comes last: a name in use or a stopping batch is refused without holding a device
    // that no job would release.
    if (m_stopping || m_jobs.count(name) != 0 || !HeldPorts::claim(device))
        return false;
    // Parented, so a job whose deferred deletion never comes is still freed with the runner.
    auto *job = new JobThread(name, location, m_settings, this);
    job->setDevice(device);
    connect(job, &JobThread::stateChanged, this, &BatchRunner::stateChanged);
    connect(job, &JobThread::portProblem, this, &BatchRunner::portProblem);
    connect(job, &JobThread::moduleFound, this, &BatchRunner::moduleFound);
    connect(job, &JobThread::labelWanted, this, &BatchRunner::labelWanted);
    connect(job, &JobThread::labelClosed, this, &BatchRunner::labelClosed);
    connect(job, &JobThread::moduleFinished, this, &BatchRunner::moduleFinished);
    connect(job, &JobThread::historyProblem, this, &BatchRunner::historyProblem);
    // Queued: handled here, after the thread's last reports.
    connect(
        job, &QThread::finished, this, [this, job] { jobFinished(job); }, Qt::QueuedConnection);
    m_jobs[name] = job;
    job->start();
    return true;
}

bool BatchRunner::giveLabel(
    const QString &port, int request, const zam::batch::LabelAnswer &answer)
{
    const auto it = m_jobs.find(port);
    return it != m_jobs.end() && it->second->giveLabel(request, answer);
}

void BatchRunner::stop()
{
    m_stopping = true;
    for (auto &[name, job] : m_jobs)
        job->requestStop();
}

void BatchRunner::windDown()
{
    m_stopping = true;
    for (auto &[name, job] : m_jobs)
        job->requestWindDown();
}

void BatchRunner::wait()
{
    // No queued jobFinished() runs meanwhile, so the map stays unchanged and running() is still
    // true on return if it was before.
    for (auto &[name, job] : m_jobs)
        job->wait();
}

QString BatchRunner::portOnDevice(const QString &location) const
{
    const QString device = HeldPorts::device(location);
    for (const auto &[name, job] : m_jobs) {
        if (job->device() == device)
            return name;
    }
    return {};
}

QStringList BatchRunner::ports() const
{
    QStringList names;
    for (const auto &[name, job] : m_jobs)
        names << name;
    return names;
}

void BatchRunner::jobFinished(JobThread *job)
{
    const auto it = m_jobs.find(job->portName());
    if (it == m_jobs.end() || it->second != job)
        return;
    job->wait();
    m_anyOpened = m_anyOpened || job->everOpened();
    const QString name = job->portName();
    HeldPorts::release(job->device());
    // Erased before the signals, so a slot of jobEnded finds the name free; a port it adds holds
    // allEnded back.
    m_jobs.erase(it);
    job->deleteLater();
    emit jobEnded(name);
    if (m_jobs.empty())
        emit allEnded();
}
