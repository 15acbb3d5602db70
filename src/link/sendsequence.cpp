#include "link/sendsequence.h"

namespace zam {

namespace {

// The addresses written and acknowledged before a transfer ended at failedAddress (-1: all).
int countSent(const std::vector<int> &addresses, int failedAddress)
{
    int count = 0;
    for (auto a = addresses.begin(); a != addresses.end() && *a != failedAddress; ++a)
        ++count;
    return count;
}

} // namespace

int admittedCount(char revision)
{
    return static_cast<int>(admittedAddresses(revision).size());
}

SendResult sendSettings(SendLink &link, SendJournal &journal, const SendPlan &plan)
{
    SendResult result;
    const int frames = admittedCount(plan.revision);
    auto step = [&](StepKind kind) {
        Step s;
        s.kind = kind;
        s.series = plan.series;
        s.revision = plan.revision;
        s.status = result.status;
        s.failedAddress = result.failedAddress;
        return s;
    };
    auto stoppedNow = [&] { return result.status != LinkStatus::Done && link.stopping(); };

    result.toWrite = admittedAddresses(plan.revision);
    if (plan.backup) {
        Image before {};
        result.status = readImage(
            link.port(StepKind::Backup, frames), plan.revision, before, result.failedAddress);
        // A backup cut short by a stop is no backup; the module is as it was.
        if (stoppedNow()) {
            result.end = SendEnd::Stopped;
            return result;
        }
        Step backup = step(StepKind::Backup);
        backup.received = before;
        result.backupId = journal.record(backup);
        if (result.status != LinkStatus::Done) {
            result.end = SendEnd::BackupFailed;
            return result;
        }
        // The rule the backup exists for: nothing is written until it is kept.
        if (result.backupId == 0) {
            result.end = SendEnd::BackupNotKept;
            return result;
        }
        if (plan.changedOnly && plan.verify) {
            result.changedOnly = true;
            std::erase_if(result.toWrite, [&](int a) { return before[a] == plan.image[a]; });
        }
    }
    if (link.stopping()) {
        result.end = SendEnd::Stopped;
        return result;
    }

    result.failedAddress = -1;
    auto sendStep = [&] {
        Step s = step(StepKind::Send);
        s.image = plan.image;
        if (result.changedOnly)
            s.written = result.toWrite;
        return s;
    };
    const std::int64_t begun = journal.begin(sendStep());
    try {
        result.status = writeAddresses(link.port(StepKind::Send, int(result.toWrite.size())),
            plan.image, result.toWrite, result.failedAddress);
    } catch (const PortError &e) {
        // The adapter went away mid-Send: the Send is still recorded as it ended.
        result.status = LinkStatus::NotSent;
        result.portError = e.what();
    }
    result.sent = countSent(result.toWrite, result.failedAddress);
    Step send = sendStep();
    send.stopped = stoppedNow();
    result.sendId = journal.end(begun, send);
    if (result.status != LinkStatus::Done || !result.portError.empty()) {
        result.end = SendEnd::Incomplete;
        return result;
    }
    if (!plan.verify) {
        result.end = SendEnd::Sent;
        return result;
    }

    try {
        result.status = readImage(link.port(StepKind::Verify, frames), plan.revision,
            result.readBack, result.failedAddress);
    } catch (const PortError &e) {
        // The adapter went away during the read back: the module was written all the same, and
        // the caller must be able to tell so; the read back is recorded as it ended.
        result.status = LinkStatus::NotSent;
        result.portError = e.what();
    }
    for (int a = 0; a < kAddressCount; ++a) {
        if (addressAdmitted(a, plan.revision) && result.readBack[a] != plan.image[a]
            && (result.status == LinkStatus::Done || a < result.failedAddress))
            result.mismatches.push_back(a);
    }
    Step verify = step(StepKind::Verify);
    verify.received = result.readBack;
    verify.image = plan.image;
    verify.mismatches = result.mismatches;
    verify.stopped = stoppedNow();
    result.verifyId = journal.record(verify);
    if (verify.stopped)
        result.end = SendEnd::VerifyStopped;
    else if (result.status != LinkStatus::Done)
        result.end = SendEnd::VerifyFailed;
    else
        result.end = SendEnd::Verified;
    return result;
}

} // namespace zam
