#include "batch/jobthread.h"

#include "history/historystore.h"
#include "link/serialport.h"

namespace {

zam::history::Kind kindOf(zam::batch::StepKind kind)
{
    switch (kind) {
    case zam::batch::StepKind::Backup:
        return zam::history::Kind::Backup;
    case zam::batch::StepKind::Send:
        return zam::history::Kind::Send;
    case zam::batch::StepKind::Verify:
        return zam::history::Kind::Verify;
    }
    return zam::history::Kind::Send;
}

// The job's reports, turned into signals and history entries.
class ThreadEvents : public zam::batch::JobEvents
{
public:
    ThreadEvents(JobThread &thread, const BatchSettings &settings)
        : m_thread(thread)
        , m_settings(settings)
    {
        if (!settings.openStore)
            return;
        try {
            m_store = settings.openStore();
        } catch (const std::exception &e) {
            historyFailed(e.what());
        }
    }

    void state(zam::batch::JobState state, int done, int total) override
    {
        emit m_thread.stateChanged(m_thread.portName(), state, done, total);
    }

    void portProblem(const std::string &reason) override
    {
        emit m_thread.portProblem(m_thread.portName(), QString::fromStdString(reason));
    }

    std::int64_t record(const zam::batch::Step &step) override
    {
        if (!m_store)
            return 0;
        zam::history::Entry entry;
        entry.program = m_settings.program;
        entry.port = m_thread.portName();
        entry.series = step.series;
        entry.revision = step.revision;
        entry.kind = kindOf(step.kind);
        entry.status = step.status;
        entry.failedAddress = step.failedAddress;
        entry.received = step.received;
        entry.image = step.image;
        entry.mismatches = step.mismatches;
        try {
            return m_store->record(std::move(entry));
        } catch (const std::exception &e) {
            // Told once; the modules are still programmed.
            m_store.reset();
            historyFailed(e.what());
            return 0;
        }
    }

    void finished(const zam::batch::ModuleResult &result) override
    {
        emit m_thread.moduleFinished(m_thread.portName(), result);
    }

private:
    void historyFailed(const char *what)
    {
        emit m_thread.historyProblem(m_thread.portName(), QString::fromUtf8(what));
    }

    JobThread &m_thread;
    const BatchSettings &m_settings;
    std::unique_ptr<zam::history::Store> m_store;
};

} // namespace

JobThread::JobThread(
    const QString &portName, const QString &location, BatchSettings settings, QObject *parent)
    : QThread(parent)
    , m_portName(portName)
    , m_location(location)
    , m_settings(std::move(settings))
{
    qRegisterMetaType<zam::batch::JobState>();
    qRegisterMetaType<zam::batch::ModuleResult>();
}

JobThread::~JobThread()
{
    requestStop();
    wait();
}

void JobThread::run()
{
    SerialPort port(m_location);
    ThreadEvents events(*this, m_settings);
    zam::SteadyClock clock;
    zam::batch::ProgrammingJob job(port, m_settings.job, events, m_stop, clock, &m_windDown);
    try {
        job.run();
    } catch (const std::exception &e) {
        // Nothing may escape a thread; the job ends with its reason.
        events.portProblem(e.what());
    }
    m_everOpened = job.everOpened();
}
