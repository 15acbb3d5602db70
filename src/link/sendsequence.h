#pragma once

#include "link/port.h"
#include "link/transactions.h"
#include "model/tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The one order every Send of settings to a module keeps, in the window, in zamctl and at a
// programming station: back the module up, keep the backup, write, read back. Nothing is written
// unless the backup (when one is asked for) is kept first.
namespace zam {

enum class StepKind { Backup, Send, Verify };

// One step for the history: what was read or written, and how it ended.
struct Step
{
    StepKind kind = StepKind::Send;
    char series = 0;
    char revision = 0;
    LinkStatus status = LinkStatus::Done;
    int failedAddress = -1; // -1 for none
    std::optional<Image> received; // Backup, Verify
    std::optional<Image> image; // Send
    std::vector<int> mismatches; // Verify
    bool stopped = false; // ended by a stop asked for, not by the link
    // Send: the addresses it was to write, when only those whose byte the backup found otherwise
    // were; every other admitted address already held its value. nullopt: every admitted address.
    std::optional<std::vector<int>> written;
};

// Where a Send keeps its steps: the history.
class SendJournal
{
public:
    virtual ~SendJournal() = default;
    // Records the step and commits it; its id, or 0 when it could not be kept.
    virtual std::int64_t record(const Step &step) = 0;
    // Records the Send as begun, before its first write; its id, or 0 when it could not be kept.
    // By default nothing is kept until the Send ends.
    virtual std::int64_t begin(const Step &) { return 0; }
    // How the Send ended; id: what begin() returned. Returns the Send's id, or 0.
    virtual std::int64_t end(std::int64_t id, const Step &send)
    {
        return id != 0 ? id : record(send);
    }
};

// The module's side of a Send.
class SendLink
{
public:
    virtual ~SendLink() = default;
    // The port for a step that takes frames request frames (a caller may count them).
    virtual Port &port(StepKind step, int frames) = 0;
    // True once a stop has been asked for: the port then sends nothing more, so the step ends
    // as if its next request could not be sent.
    virtual bool stopping() const { return false; }
};

struct SendPlan
{
    Image image {}; // what is sent
    char series = 0; // the module, as identified just before
    char revision = 0;
    bool backup = true;
    bool verify = false;
    // Write only the addresses whose byte differs from what the backup read. Taken only with the
    // backup and the read back: the read back covers every admitted address, so a byte the backup
    // misread, and therefore left unwritten, shows as a mismatch.
    bool changedOnly = false;
};

enum class SendEnd {
    NotStarted, // no Send was begun (the module did not answer before it): nothing was written
    BackupFailed, // the backup's read failed: nothing was written
    BackupNotKept, // the backup was read but could not be kept: nothing was written
    Stopped, // stopped before the first write: nothing was written
    Incomplete, // the write ended before its last address
    Sent, // written to the end; no verify asked for
    VerifyFailed, // the read back failed
    VerifyStopped, // stopped during the read back: sent, not verified
    Verified, // read back; mismatches lists the addresses that differ
};

struct SendResult
{
    SendEnd end = SendEnd::NotStarted;
    LinkStatus status = LinkStatus::Done; // of the step it ended in
    int failedAddress = -1;
    int sent = 0; // addresses written and acknowledged
    // The addresses the Send was to write, ascending: every admitted one, or with changedOnly
    // those that differed; the rest already held their value.
    std::vector<int> toWrite;
    bool changedOnly = false; // only the differing addresses were to be written
    Image readBack {};
    std::vector<int> mismatches;
    std::int64_t backupId = 0;
    std::int64_t sendId = 0;
    std::int64_t verifyId = 0;
    // Incomplete, VerifyFailed: the port's own message when the port itself failed mid-Send or
    // during the read back (a failure of the port before the first write is thrown as
    // PortError).
    std::string portError;

    // The module may hold something other than it did before the Send.
    bool written() const { return end >= SendEnd::Incomplete; }
};

// Addresses the module's revision has.
int admittedCount(char revision);

SendResult sendSettings(SendLink &link, SendJournal &journal, const SendPlan &plan);

} // namespace zam
