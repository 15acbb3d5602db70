#include "batch/programjob.h"

#include "batch/revisionwarnings.h"
#include "link/frames.h"
#include "model/programdata.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <array>
#include <optional>

namespace zam::batch {

namespace {

// A pause is cut into slices so that a stop never waits long for it.
constexpr auto kPauseSlice = std::chrono::milliseconds(20);

// The probes of a module that was programmed, besides the reads of addresses 000 to 099.
constexpr int kIdentifySlot = -1; // the probe, then who it is
constexpr int kPresenceSlot = -2; // the probe alone: nothing is known of what the module holds

// The order in which the probes go round while the last module is waiting to be removed: the
// addresses it is known to hold as sent (after a read back, every one that read back so; else
// those written and acknowledged), first where the settings differ from the built-in ones,
// because a fresh module differs there, then who it is, then the rest.
std::vector<int> probePlan(const ModuleResult &last, const Image &sent)
{
    std::vector<int> plan;
    const bool readBack = last.phase == Phase::Verify
        && (last.outcome == Outcome::Ok || last.outcome == Outcome::Mismatch);
    if (readBack) {
        for (int a = 0; a < kAddressCount; ++a) {
            if (addressAdmitted(a, last.revision)
                && std::find(last.mismatches.begin(), last.mismatches.end(), a)
                    == last.mismatches.end())
                plan.push_back(a);
        }
    } else {
        for (int a : last.written) {
            if (std::find(last.mismatches.begin(), last.mismatches.end(), a)
                == last.mismatches.end())
                plan.push_back(a);
        }
    }
    const auto rest = std::stable_partition(
        plan.begin(), plan.end(), [&](int a) { return sent[a] != kDefaultSettings[a]; });
    if (last.series != 0)
        plan.insert(rest, kIdentifySlot);
    if (plan.empty())
        plan.push_back(kPresenceSlot);
    return plan;
}

// A PortError ends the module's programming; the job then reopens the port.
struct PortFailed
{
    std::string reason;
};

} // namespace

ProgrammingJob::ProgrammingJob(Port &port, JobSettings settings, JobEvents &events,
    const std::atomic<bool> &stop, Clock &clock, const std::atomic<bool> *windDown)
    : m_port(port)
    , m_settings(std::move(settings))
    , m_events(events)
    , m_stop(stop)
    , m_clock(clock)
    , m_windDown(windDown)
{
}

bool ProgrammingJob::pauseUntil(Clock::Duration deadline)
{
    for (;;) {
        if (ending())
            return false;
        const auto now = m_clock.now();
        if (now >= deadline)
            return true;
        m_clock.sleepUntil(std::min<Clock::Duration>(deadline, now + kPauseSlice));
    }
}

void ProgrammingJob::progress(JobState state, int done, int total)
{
    m_events.state(state, done, total);
}

bool ProgrammingJob::openPort()
{
    try {
        m_port.open();
        m_everOpened = true;
        return true;
    } catch (const PortOpenError &e) {
        progress(JobState::Opening, 0, 0);
        m_events.openFailed(e.kind());
        m_events.portProblem(e.what());
    } catch (const PortError &e) {
        progress(JobState::Opening, 0, 0);
        m_events.portProblem(e.what());
    }
    if (!m_settings.once)
        pauseUntil(m_clock.now() + m_settings.reopenInterval);
    return false;
}

bool ProgrammingJob::probe()
{
    std::uint8_t value = 0;
    return discardWaitingInput(m_port) == LinkStatus::Done
        && readAddress(m_port, 0, value) == LinkStatus::Done;
}

bool ProgrammingJob::waitForModule()
{
    progress(JobState::Waiting, 0, 0);
    for (;;) {
        if (ending())
            return false;
        const auto start = m_clock.now();
        if (probe())
            return true;
        if (!pauseUntil(start + m_settings.probeInterval))
            return false;
    }
}

ProgrammingJob::Check ProgrammingJob::check(int slot, const ModuleResult &last)
{
    const auto read = [this](int address) -> std::optional<std::uint8_t> {
        std::uint8_t value = 0;
        if (discardWaitingInput(m_port) != LinkStatus::Done
            || readAddress(m_port, address, value) != LinkStatus::Done)
            return std::nullopt;
        return value;
    };
    const std::optional<std::uint8_t> value = read(std::max(slot, 0));
    if (!value)
        return Check::Unanswered;
    if (slot >= 0) {
        if (*value == m_settings.image[slot])
            return Check::Same;
        // The tail of a reply that came too late looks like a reply too: a module is taken for
        // another only when it says so twice.
        const std::optional<std::uint8_t> again = read(slot);
        if (!again)
            return Check::Unanswered;
        return *again == m_settings.image[slot] ? Check::Same : Check::Different;
    }
    if (slot == kPresenceSlot)
        return Check::Same;

    std::optional<Identity> answered;
    if (askIdentity(m_port, answered) != LinkStatus::Done)
        return Check::Unanswered;
    // As the identify exchange takes it: no answer at all is an early module, 2a. But a module
    // pulled out just after it answered the read is silent too: it is a 2a only if something
    // still answers.
    if (!answered && !read(0))
        return Check::Unanswered;
    const Identity who = answered.value_or(Identity { '2', 'a' });
    return who.series == last.series && who.revision == last.revision ? Check::Same
                                                                      : Check::Different;
}

ProgrammingJob::Removal ProgrammingJob::waitUntilRemoved(const ModuleResult &last)
{
    const std::vector<int> plan = probePlan(last, m_settings.image);
    std::size_t next = 0;
    std::optional<int> retry; // the probe that follows one nobody answered
    int unanswered = 0;
    while (!ending()) {
        const auto start = m_clock.now();
        const int slot = retry ? *retry : plan[next];
        const Check found = check(slot, last);
        if (found == Check::Different)
            return Removal::Replaced;
        // An address whose read fails every time is passed over, not asked again and again.
        if (!retry)
            next = (next + 1) % plan.size();
        retry.reset();
        if (found == Check::Unanswered) {
            if (++unanswered == 2)
                return Removal::Removed;
            // Whatever answers next may be another module: the round's first probe, where a
            // fresh module differs, goes next, unless it is the one nobody answered.
            if (slot != plan.front())
                retry = plan.front();
        } else {
            unanswered = 0;
        }
        if (!pauseUntil(start + m_settings.probeInterval))
            return Removal::Stopped;
    }
    return Removal::Stopped;
}

void ProgrammingJob::run()
{
    // A module found in place of the last one is programmed without waiting for the probe.
    bool replaced = false;
    while (!ending()) {
        if (!m_port.connected() && !openPort()) {
            if (m_settings.once)
                break;
            continue;
        }
        try {
            if (!replaced && !waitForModule())
                break;
            replaced = false;
            ModuleResult result = programModule();
            ++m_modules;
            m_events.finished(result);
            if (m_settings.once || ending())
                break;
            // A module that went before its label came is gone already: whatever answers next
            // is another one, and is programmed in turn however soon it comes.
            if (result.labelRefusal == LabelRefusal::Removed)
                continue;
            progress(result.outcome == Outcome::Ok ? JobState::Done : JobState::Failed, 0, 0);
            replaced = waitUntilRemoved(result) == Removal::Replaced;
        } catch (const PortFailed &failure) {
            m_events.portProblem(failure.reason);
            m_port.close();
            if (m_settings.once && m_modules > 0)
                break;
            pauseUntil(m_clock.now() + m_settings.reopenInterval);
        } catch (const PortError &e) {
            m_events.portProblem(e.what());
            m_port.close();
            pauseUntil(m_clock.now() + m_settings.reopenInterval);
        }
    }
    m_port.close();
    progress(JobState::Ended, 0, 0);
}

// The job's port during a transfer: counts the frames for the progress, and sends nothing once a
// stop is asked for, so the link's transfer ends at the end of its current frame as if its next
// request could not be sent, and says at which address.
class ProgrammingJob::TransferPort : public Port
{
public:
    TransferPort(ProgrammingJob &job, JobState state, int total)
        : m_job(job)
        , m_state(state)
        , m_total(total)
    {
        m_job.progress(m_state, 0, m_total);
    }

    bool stopped() const { return m_stopped; }

    void open() override { m_job.m_port.open(); }
    void close() override { m_job.m_port.close(); }
    bool connected() const override { return m_job.m_port.connected(); }
    std::size_t inputCount() override { return m_job.m_port.inputCount(); }
    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        const std::size_t got = m_job.m_port.read(buffer, count);
        // A reply ends its frame.
        m_job.progress(m_state, ++m_done, m_total);
        return got;
    }
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        if (m_job.stopping()) {
            m_stopped = true;
            return 0;
        }
        return m_job.m_port.write(buffer, count);
    }
    bool staysQuiet(std::chrono::microseconds window) override
    {
        return m_job.m_port.staysQuiet(window);
    }
    const Clock *lineClock() const override { return m_job.m_port.lineClock(); }

private:
    ProgrammingJob &m_job;
    JobState m_state;
    int m_total;
    int m_done = 0;
    bool m_stopped = false;
};

std::optional<std::string> ProgrammingJob::waitForLabel(ModuleResult &result)
{
    const int request = ++m_labelRequests;
    m_events.labelWanted(request, m_series, m_revision);
    progress(JobState::Labelling, 0, 0);
    auto refuse = [&](LabelRefusal why, std::string reason) -> std::optional<std::string> {
        m_events.labelClosed(request);
        result.labelRefusal = why;
        result.labelReason = std::move(reason);
        return std::nullopt;
    };
    // The port failing (the adapter pulled, the line gone) takes the call with it as well.
    struct CloseOnFailure
    {
        JobEvents &events;
        int request;
        int failures = std::uncaught_exceptions();
        ~CloseOnFailure()
        {
            if (std::uncaught_exceptions() > failures)
                events.labelClosed(request);
        }
    } closeOnFailure { m_events, request };
    int unanswered = 0;
    auto nextProbe = m_clock.now() + m_settings.probeInterval;
    for (;;) {
        if (ending())
            return refuse(LabelRefusal::Missing, "stopped before its label was given");
        if (std::optional<LabelAnswer> answer = m_events.takeLabel()) {
            if (answer->refusal != LabelRefusal::None || answer->label.empty())
                return refuse(answer->refusal == LabelRefusal::None ? LabelRefusal::Missing
                                                                    : answer->refusal,
                    answer->reason);
            m_events.labelClosed(request);
            return answer->label;
        }
        // A module pulled out while its label is awaited takes its call with it: a scan meant
        // for it must not reach the next one.
        const auto now = m_clock.now();
        if (now >= nextProbe) {
            nextProbe = now + m_settings.probeInterval;
            if (probe())
                unanswered = 0;
            else if (++unanswered == 2)
                return refuse(LabelRefusal::Removed, "removed before its label was given");
        }
        m_clock.sleepUntil(std::min<Clock::Duration>(nextProbe, now + kPauseSlice));
    }
}

ModuleResult ProgrammingJob::programModule()
{
    ModuleResult result;
    const auto started = m_clock.now();
    // Each phase's time runs from its start to the next one's, the last to the end.
    Phase timed = Phase::Identify;
    auto phaseStart = started;
    auto enter = [&](Phase next) {
        const auto now = m_clock.now();
        result.phaseSeconds[static_cast<std::size_t>(timed)]
            += std::chrono::duration<double>(now - phaseStart).count();
        timed = next;
        phaseStart = now;
    };
    auto finish = [&](Outcome outcome, Phase phase) {
        enter(phase);
        result.outcome = outcome;
        result.phase = phase;
        result.seconds = std::chrono::duration<double>(m_clock.now() - started).count();
        result.finished = std::chrono::system_clock::now();
        return result;
    };

    // The job's side of the Send: each step on a port that counts its frames and sends nothing
    // once a stop is asked for.
    class StationLink : public SendLink
    {
    public:
        StationLink(ProgrammingJob &job, std::function<void(Phase)> entered)
            : m_job(job)
            , m_entered(std::move(entered))
        {
        }
        Port &port(StepKind step, int frames) override
        {
            m_phase = step == StepKind::Backup ? Phase::Backup
                : step == StepKind::Send       ? Phase::Send
                                               : Phase::Verify;
            m_entered(m_phase);
            const JobState state = step == StepKind::Backup ? JobState::BackingUp
                : step == StepKind::Send                    ? JobState::Sending
                                                            : JobState::Verifying;
            m_port.reset();
            m_port.emplace(m_job, state, frames);
            return *m_port;
        }
        // A module other than the labelled one is in the slot: nothing more is sent to it.
        bool stopping() const override { return m_job.stopping() || m_swapped; }
        Phase phase() const { return m_phase; }
        bool m_swapped = false;

    private:
        ProgrammingJob &m_job;
        std::function<void(Phase)> m_entered;
        std::optional<TransferPort> m_port;
        Phase m_phase = Phase::Identify;
    };

    StationLink link(*this, enter);
    try {
        progress(JobState::Identifying, 0, 0);
        ProgramData data;
        result.status = identify(m_port, data);
        if (result.status != LinkStatus::Done)
            return finish(Outcome::Failed, Phase::Identify);
        m_series = result.series = data.DeviceSeries;
        m_revision = result.revision = data.DeviceRevision;
        result.warnings = revisionWarnings(m_settings.image, m_series, m_revision);
        m_events.found(m_series, m_revision);
        m_events.setLabel({});

        // With labels, what the module holds when its label is called for is kept, and the backup
        // must read the same before anything is written: a module swapped in between the scan and
        // the write is never written under another's label.
        std::optional<Image> fingerprint;
        if (m_settings.requireLabel) {
            Image held {};
            int failedAt = -1;
            result.status = readImage(m_port, m_revision, held, failedAt);
            if (result.status != LinkStatus::Done) {
                result.failedAddress = failedAt;
                return finish(Outcome::Failed, Phase::Identify);
            }
            fingerprint = held;
            const std::optional<std::string> label = waitForLabel(result);
            if (!label)
                return finish(ending() ? Outcome::Stopped : Outcome::Refused, Phase::Identify);
            result.label = *label;
            m_events.setLabel(*label);
        }
        // The backup, checked against the fingerprint on its way to the history.
        class CheckedJournal : public SendJournal
        {
        public:
            CheckedJournal(JobEvents &inner, const std::optional<Image> &fingerprint,
                char revision, bool &swapped)
                : m_inner(inner)
                , m_fingerprint(fingerprint)
                , m_revision(revision)
                , m_swapped(swapped)
            {
            }
            std::int64_t record(const Step &step) override
            {
                if (step.kind == StepKind::Backup && m_fingerprint && step.received
                    && step.status == LinkStatus::Done) {
                    for (int a = 0; a < kAddressCount; ++a) {
                        if (addressAdmitted(a, m_revision) && (*step.received)[a] != (*m_fingerprint)[a])
                            m_swapped = true;
                    }
                    // Not even the backup of another module carries this one's label.
                    if (m_swapped)
                        m_inner.setLabel({});
                }
                return m_inner.record(step);
            }
            std::int64_t begin(const Step &step) override { return m_inner.begin(step); }
            std::int64_t end(std::int64_t id, const Step &step) override
            {
                return m_inner.end(id, step);
            }

        private:
            JobEvents &m_inner;
            const std::optional<Image> &m_fingerprint;
            char m_revision;
            bool &m_swapped;
        };
        CheckedJournal journal(m_events, fingerprint, m_revision, link.m_swapped);

        SendPlan plan;
        plan.image = m_settings.image;
        plan.series = m_series;
        plan.revision = m_revision;
        plan.backup = true;
        plan.verify = m_settings.verify;
        plan.changedOnly = m_settings.changedOnly;
        const SendResult sent = sendSettings(link, journal, plan);
        result.status = sent.status;
        result.failedAddress = sent.failedAddress;
        result.sent = sent.sent;
        result.written.assign(sent.toWrite.begin(), sent.toWrite.begin() + sent.sent);
        result.toWrite = static_cast<int>(sent.toWrite.size());
        result.changedOnly = sent.changedOnly;
        result.mismatches = sent.mismatches;
        // The Send's entry, the backup's when nothing was sent.
        result.historyId = sent.sendId != 0 ? sent.sendId : sent.backupId;
        if (!sent.portError.empty())
            throw PortError(sent.portError);
        switch (sent.end) {
        case SendEnd::NotStarted: // a Send that ran always ends otherwise
        case SendEnd::BackupFailed:
            return finish(Outcome::Failed, Phase::Backup);
        case SendEnd::BackupNotKept:
            result.backupNotKept = m_events.recordFailure();
            return finish(Outcome::Failed, Phase::Backup);
        case SendEnd::Stopped:
            if (link.m_swapped) {
                // The label was never this module's: its result does not carry it.
                result.label.clear();
                result.labelRefusal = LabelRefusal::Swapped;
                result.labelReason = "another module was found in the slot after its label was "
                                     "given";
                return finish(Outcome::Refused, Phase::Backup);
            }
            result.stopped = true;
            result.failedAddress = -1;
            return finish(
                Outcome::Stopped, link.phase() == Phase::Send ? Phase::Send : Phase::Backup);
        case SendEnd::Incomplete:
            result.stopped = link.stopping();
            // A stop that came before the first request went out wrote nothing.
            if (result.stopped && sent.sent == 0)
                return finish(Outcome::Stopped, Phase::Send);
            return finish(Outcome::Incomplete, Phase::Send);
        case SendEnd::Sent:
            return finish(Outcome::Ok, Phase::Send);
        case SendEnd::VerifyFailed:
            return finish(Outcome::Failed, Phase::Verify);
        case SendEnd::VerifyStopped:
            result.stopped = true;
            return finish(Outcome::Unverified, Phase::Verify);
        case SendEnd::Verified:
            return finish(
                result.mismatches.empty() ? Outcome::Ok : Outcome::Mismatch, Phase::Verify);
        }
        return finish(Outcome::Failed, link.phase());
    } catch (const PortError &e) {
        // The adapter went away mid-module: say so with the module's result, then reopen.
        result.status = LinkStatus::NotSent;
        result.portError = e.what();
        const Phase phase = link.phase();
        finish(phase == Phase::Send ? Outcome::Incomplete : Outcome::Failed, phase);
        ++m_modules;
        m_events.finished(result);
        throw PortFailed { e.what() };
    }
}

} // namespace zam::batch
