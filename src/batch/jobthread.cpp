/*
 * Runs one port's ProgrammingJob on a thread of its own and turns its reports into signals and
 * history entries. run() builds the port, the event sink, the clock and the job on that thread, so
 * the history opened for the sink is used and closed there too. The job reports through
 * ThreadEvents, which emits the JobThread's signals and writes entries, while FollowingPort keeps
 * the held device in step with the location. Other threads reach in through the atomic stop flags,
 * the mutex-guarded device name and the mutex-guarded label call, which must be opened before an
 * answer is accepted.
 */
#include "batch/jobthread.h"

#include "batch/heldports.h"
#include "history/historystore.h"
#include "link/serialport.h"

#include <utility>

bool JobThread::giveLabel(int request, const zam::batch::LabelAnswer &answer)
{
    const std::lock_guard lock(m_labelMutex);
    // Zero means no open call, so it is refused explicitly; otherwise an answer to request 0 would
    // match the closed state. While an answer waits to be taken, a second one is refused, so the
    // first scan wins.
    if (request == 0 || request != m_openLabelRequest || m_labelAnswer)
        return false;
    m_labelAnswer = answer;
    return true;
}

void JobThread::setLabelCall(int request)
{
    const std::lock_guard lock(m_labelMutex);
    m_openLabelRequest = request;
    // Dropping an untaken answer with every change of call keeps a scan for module 4 from being
    // handed to module 5.
    m_labelAnswer.reset();
}

std::optional<zam::batch::LabelAnswer> JobThread::takeLabelAnswer()
{
    const std::lock_guard lock(m_labelMutex);
    // Takes the answer out under the lock, so it is delivered once; the call itself stays open
    // until labelClosed() sets it to 0.
    return std::exchange(m_labelAnswer, std::nullopt);
}

namespace {

// The job's serial port, which before each open follows the job's location to the device it
// leads to now, and holds that one.
class FollowingPort final : public zam::Port
{
public:
    FollowingPort(JobThread &job, const QString &location)
        : m_job(job)
        , m_location(location)
        , m_port(location)
    {
    }

    void open() override
    {
        // The location is followed only while the port is closed, since a connected port is
        // already on its device. A device in use by another job is reported as PortOpenError,
        // which ProgrammingJob handles like any other failed open: it reports the reason and,
        // unless it runs once, tries again after its reopen interval.
        if (!m_port.connected()) {
            QString held = m_job.device();
            if (!HeldPorts::follow(held, m_location))
                throw zam::PortOpenError(
                    QStringLiteral("%1 now leads to %2, which another batch job is using.")
                        .arg(m_location, HeldPorts::device(m_location))
                        .toStdString(),
                    zam::OpenFailure::Busy);
            // Stored only after the hold succeeded, so a refused open leaves the job's recorded
            // device as it was.
            m_job.setDevice(held);
        }
        m_port.open();
    }
    void close() override { m_port.close(); }
    bool connected() const override { return m_port.connected(); }
    std::size_t inputCount() override { return m_port.inputCount(); }
    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        return m_port.read(buffer, count);
    }
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        return m_port.write(buffer, count);
    }
    bool staysQuiet(std::chrono::microseconds window) override { return m_port.staysQuiet(window); }
    const zam::Clock *lineClock() const override { return m_port.lineClock(); }

private:
    JobThread &m_job;
    QString m_location;
    SerialPort m_port;
};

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
    // Reached only by a value outside the enumerators; the switch has no default, so compilers
    // that check this can point out a new StepKind.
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
        // The history is opened before the job starts, so a history that throws is reported before
        // the first module is touched.
        openStore();
    }

    void state(zam::batch::JobState state, int done, int total) override
    {
        emit m_thread.stateChanged(m_thread.portName(), state, done, total);
    }

    // Kept until the portProblem() that follows: ProgrammingJob calls openFailed() first, then
    // portProblem() with the text.
    void openFailed(zam::OpenFailure kind) override { m_openFailure = static_cast<int>(kind); }

    void portProblem(const std::string &reason) override
    {
        // Reading the kind also resets it to -1, so a later failure of the open port is not
        // reported as a failed open.
        emit m_thread.portProblem(m_thread.portName(), QString::fromStdString(reason),
            std::exchange(m_openFailure, -1));
    }

    void found(char series, char revision) override
    {
        emit m_thread.moduleFound(m_thread.portName(), series, revision);
    }

    void labelWanted(int request, char series, char revision) override
    {
        // The call is opened before the signal goes out; a receiver that answers at once would
        // otherwise be refused by giveLabel().
        m_thread.setLabelCall(request);
        emit m_thread.labelWanted(m_thread.portName(), request, series, revision);
    }

    std::optional<zam::batch::LabelAnswer> takeLabel() override
    {
        return m_thread.takeLabelAnswer();
    }

    void labelClosed(int request) override
    {
        // Closed before the signal is sent, so by the time a listener hears of it, giveLabel()
        // already refuses this request.
        m_thread.setLabelCall(0);
        emit m_thread.labelClosed(m_thread.portName(), request);
    }

    void setLabel(const std::string &label) override { m_label = QString::fromStdString(label); }

    std::int64_t record(const zam::batch::Step &step) override { return record(step, false); }

    // Writes one entry and returns its id, or 0 when it was not kept. With begun set, the entry
    // stands for a Send still under way, which end() completes later under the same id.
    std::int64_t record(const zam::batch::Step &step, bool begun)
    {
        // Opened again for each module while it fails: the disk may have been freed meanwhile.
        if (!m_store && !openStore())
            return 0;
        zam::history::Entry entry;
        entry.program = m_settings.program;
        entry.site = m_settings.site;
        entry.label = m_label;
        entry.port = m_thread.portName();
        entry.series = step.series;
        entry.revision = step.revision;
        entry.kind = kindOf(step.kind);
        entry.status = step.status;
        entry.failedAddress = step.failedAddress;
        entry.received = step.received;
        entry.image = step.image;
        entry.mismatches = step.mismatches;
        entry.written = step.written;
        entry.stopped = step.stopped;
        // Ties the Send to the backup recorded before it, whose id was kept in m_backup.
        if (step.kind == zam::batch::StepKind::Send)
            entry.backup = m_backup;
        entry.begun = begun;
        try {
            const std::int64_t id = m_store->record(std::move(entry));
            // A success forgets the old reason, so if the same failure comes back later it is told
            // again.
            m_failure.clear();
            if (step.kind == zam::batch::StepKind::Backup)
                m_backup = id;
            return id;
        } catch (const std::exception &e) {
            // Dropping the store makes the next record() open a new one instead of reusing a
            // connection that has failed.
            m_store.reset();
            historyFailed(e.what());
            return 0;
        }
    }

    std::int64_t begin(const zam::batch::Step &send) override { return record(send, true); }

    std::int64_t end(std::int64_t id, const zam::batch::Step &send) override
    {
        // An id of 0 means begin() could not write its entry. The whole Send is then recorded now,
        // already ended, so it may still reach the history if the store has recovered.
        if (id == 0)
            return record(send);
        try {
            if (m_store)
                m_store->end(id, send.status, send.failedAddress, send.stopped);
        } catch (const std::exception &e) {
            // The entry stays begun, and shows as interrupted once the job has ended.
            m_store.reset();
            historyFailed(e.what());
        }
        // The id is returned even if closing failed, because the begun entry exists and the
        // module's result can still refer to it.
        return id;
    }

    // ProgrammingJob copies this into the result when the backup could not be kept, which is why
    // m_failure outlives the call that failed.
    std::string recordFailure() const override { return m_failure; }

    void finished(const zam::batch::ModuleResult &result) override
    {
        emit m_thread.moduleFinished(m_thread.portName(), result);
    }

private:
    bool openStore()
    {
        if (!m_settings.openStore) {
            m_failure = "no history to keep the backups in";
            return false;
        }
        try {
            m_store = m_settings.openStore();
        } catch (const std::exception &e) {
            historyFailed(e.what());
        }
        // A factory may return null without throwing; the general text is used only if no more
        // exact reason is already held.
        if (!m_store && m_failure.empty())
            m_failure = "no history to keep the backups in";
        return m_store != nullptr;
    }

    // Told once for each new reason.
    void historyFailed(const char *what)
    {
        // The store is tried again for later modules, so a disk that stays full over ten modules
        // gives one signal, not ten.
        if (m_failure == what)
            return;
        m_failure = what;
        emit m_thread.historyProblem(m_thread.portName(), QString::fromUtf8(what));
    }

    JobThread &m_thread;
    const BatchSettings &m_settings;
    std::unique_ptr<zam::history::Store> m_store;
    std::string m_failure; // why the last record failed
    std::int64_t m_backup = 0; // the backup the next Send follows
    int m_openFailure = -1; // the kind of the open failure being reported
    QString m_label; // the module's, for its entries
};

} // namespace

JobThread::JobThread(
    const QString &portName, const QString &location, BatchSettings settings, QObject *parent)
    : QThread(parent)
    , m_portName(portName)
    , m_location(location)
    , m_settings(std::move(settings))
{
    // Qt must know these types at run time to copy them into queued signals.
    qRegisterMetaType<zam::batch::JobState>();
    qRegisterMetaType<zam::batch::ModuleResult>();
}

void JobThread::setDevice(const QString &device)
{
    const std::lock_guard lock(m_deviceMutex);
    m_device = device;
}

QString JobThread::device() const
{
    const std::lock_guard lock(m_deviceMutex);
    return m_device;
}

JobThread::~JobThread()
{
    // Stopping and waiting here, before the members are destroyed, matters because run() uses the
    // settings, flags and mutexes by reference. The destroying thread blocks until the job has
    // ended.
    requestStop();
    wait();
}

void JobThread::run()
{
    FollowingPort port(*this, m_location);
    // Declared outside the try block so that the handler below can still report through it.
    ThreadEvents events(*this, m_settings);
    zam::SteadyClock clock;
    zam::batch::ProgrammingJob job(port, m_settings.job, events, m_stop, clock, &m_windDown);
    try {
        job.run();
    } catch (const std::exception &e) {
        // Nothing may escape a thread; the job ends with its reason.
        events.portProblem(e.what());
    }
    // Copied out because the job is local to this function; set after a normal end and after an
    // exception alike.
    m_everOpened = job.everOpened();
}
