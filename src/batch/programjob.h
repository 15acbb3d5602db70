#pragma once

#include "batch/revisionwarnings.h"
#include "link/clock.h"
#include "link/port.h"
#include "link/sendsequence.h"
#include "link/transactions.h"
#include "model/tables.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zam::batch {

// What a job is doing, as a programming station shows it.
enum class JobState {
    Opening, // the port does not open yet; retried
    Waiting, // for a module to answer
    Identifying,
    Labelling, // waiting for the label of the module found
    BackingUp,
    Sending,
    Verifying,
    Done, // the module was programmed: waiting for it to be removed
    Failed, // the module failed: waiting for it to be removed
    Ended, // the job has ended
};

enum class Outcome {
    Ok,
    Mismatch, // sent, but some addresses read back otherwise
    Failed, // nothing was written (identify or backup failed), or the verify read failed
    Incomplete, // the Send ended before its last address: failedAddress says where
    Stopped, // stopped before the first write: the module is as it was
    Unverified, // sent, but stopped before the read back ended
    Refused, // not written for want of a label: labelRefusal says why; the module is as it was
};

// Why a module that needed a label was not written.
enum class LabelRefusal {
    None,
    Missing, // no label was given for it
    Reused, // its label was used before and the reuse was not confirmed
    Removed, // it was removed before its label came
    Swapped, // the module found at the backup was not the one the label was given for
};

// The answer to a module's call for a label: the label, or why there is none.
struct LabelAnswer
{
    std::string label; // as kept; empty with a refusal
    LabelRefusal refusal = LabelRefusal::None;
    std::string reason; // for the result line
};

enum class Phase { Identify, Backup, Send, Verify };

// One module's programming, as it ended.
struct ModuleResult
{
    char series = 0; // 0 when it was never identified
    char revision = 0;
    Outcome outcome = Outcome::Ok;
    Phase phase = Phase::Identify; // where it ended
    LinkStatus status = LinkStatus::Done; // how the link failed, Done otherwise
    bool stopped = false; // ended by a stop rather than by the link
    int failedAddress = -1; // Incomplete, Failed: the address where it ended
    std::vector<int> mismatches; // Mismatch: the addresses that read back otherwise
    std::vector<RevisionWarning> warnings; // the settings this module's revision cannot take
    std::string portError; // the port's own message when the port itself failed
    std::string backupNotKept; // why the backup could not be kept, when it could not
    int sent = 0; // addresses written and acknowledged
    std::vector<int> written; // which: the first `sent` of the addresses it was to write
    // The addresses the Send was to write: every admitted one, or with changedOnly only those
    // whose byte the backup found otherwise.
    int toWrite = 0;
    bool changedOnly = false;
    double seconds = 0;
    // Seconds spent identifying, backing up, sending and verifying, by Phase; 0 for a phase not
    // reached.
    std::array<double, 4> phaseSeconds {};
    std::chrono::system_clock::time_point finished;
    std::int64_t historyId = 0; // the Send's entry (the backup's when nothing was sent); 0: none
    std::string label; // the module's label; empty when none was asked for or given
    LabelRefusal labelRefusal = LabelRefusal::None;
    std::string labelReason; // Refused: the details
};

using zam::Step;
using zam::StepKind;

// Where a job reports, its history included. Called on the job's own thread.
class JobEvents : public SendJournal
{
public:
    // done of total: frames of the current step (0 of 0 outside the transfers).
    virtual void state(JobState state, int done, int total) = 0;
    // The port would not open, or failed while open: the system's reason. Retried.
    virtual void portProblem(const std::string &reason) = 0;
    // The port would not open, and which kind of failure that was; portProblem follows.
    virtual void openFailed(OpenFailure kind) { (void)kind; }
    // A module answered and said who it is; its programming follows.
    virtual void found(char series, char revision)
    {
        (void)series;
        (void)revision;
    }
    // A label is required and the module just found has none yet: call request. Returns at once;
    // the answer comes through takeLabel.
    virtual void labelWanted(int request, char series, char revision)
    {
        (void)request;
        (void)series;
        (void)revision;
    }
    // The answer to the open call, once it has come.
    virtual std::optional<LabelAnswer> takeLabel() { return std::nullopt; }
    // The call is closed (answered, or its module gone): an answer given for it from now on is
    // dropped, so a label never lands on the next module.
    virtual void labelClosed(int request) { (void)request; }
    // The label the entries of this module carry; empty: none.
    virtual void setLabel(const std::string &label) { (void)label; }
    // Why the last step could not be recorded; empty when it was.
    virtual std::string recordFailure() const { return {}; }
    virtual void finished(const ModuleResult &result) = 0;
};

struct JobSettings
{
    Image image = kDefaultSettings; // what every module gets
    bool verify = true;
    // Write only the addresses whose byte differs from the backup's; the read back still reads
    // every address. Without the read back every address is written.
    bool changedOnly = true;
    bool once = false; // end after one module; also end when the port does not open
    bool requireLabel = false; // no module is written without a label
    std::chrono::milliseconds probeInterval { 500 };
    std::chrono::milliseconds reopenInterval { 2000 };
};

// Programs every module that appears on one port, one after another, until stopped: waits for an
// answer to the probe, identifies, backs up, sends, verifies, then waits until two probes in a
// row go unanswered. While it waits, each probe reads back one address the module was sent (or
// asks for its identity), so a module swapped for another between two probes is noticed by what
// it holds and programmed in turn. The stop flag is looked at between frames, so a stop takes
// effect at the end of the current frame. The wind-down flag, when given, is gentler: the module
// under way is programmed to its end (Send and verify) and reported, and then the job ends instead
// of starting another.
class ProgrammingJob
{
public:
    ProgrammingJob(Port &port, JobSettings settings, JobEvents &events,
        const std::atomic<bool> &stop, Clock &clock, const std::atomic<bool> *windDown = nullptr);

    // Returns when stopped (or, with once, after one module). Closes the port.
    void run();

    // How many modules ended, and whether the port ever opened.
    int modules() const { return m_modules; }
    bool everOpened() const { return m_everOpened; }

private:
    class TransferPort;

    bool stopping() const { return m_stop.load(std::memory_order_relaxed); }
    // Between modules: stopped, or winding down.
    bool ending() const
    {
        return stopping() || (m_windDown && m_windDown->load(std::memory_order_relaxed));
    }
    // Sleeps until the deadline, looking at the flags; false when ending. Only ever between
    // modules.
    bool pauseUntil(Clock::Duration deadline);
    bool openPort();
    // One probe: true when a module answered it.
    bool probe();
    bool waitForModule();

    enum class Check { Unanswered, Same, Different };
    enum class Removal { Removed, Replaced, Stopped };
    // One probe of a module that was programmed: reads the address slot (or, for the slots below
    // zero, asks whether anything answers, or who it is) and compares with what it was left
    // holding.
    Check check(int slot, const ModuleResult &last);
    Removal waitUntilRemoved(const ModuleResult &last);
    ModuleResult programModule();
    // Calls for the module's label and waits for it, probing the module meanwhile; nullopt with
    // the refusal in result when there is none to write under.
    std::optional<std::string> waitForLabel(ModuleResult &result);
    void progress(JobState state, int done, int total);

    Port &m_port;
    JobSettings m_settings;
    JobEvents &m_events;
    const std::atomic<bool> &m_stop;
    Clock &m_clock;
    const std::atomic<bool> *m_windDown;
    char m_series = 0;
    char m_revision = 0;
    int m_modules = 0;
    int m_labelRequests = 0;
    bool m_everOpened = false;
};

} // namespace zam::batch
