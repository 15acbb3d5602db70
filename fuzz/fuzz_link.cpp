// Feeds the module's side of the line to identify, Get, Send (backup, acknowledgements, verify)
// and checks each outcome against what the exchanges on the line allow: a transfer is Done only
// when every reply was framed as asked with nothing around it, each value is the one its own
// address answered, and a failure names the address where the line went wrong.
#include "link/frames.h"
#include "link/sendsequence.h"
#include "link/transactions.h"
#include "model/programdata.h"
#include "model/tables.h"
#include "scriptedport.h"

#include <cstdint>
#include <optional>
#include <vector>

using fuzz::check;
using fuzz::Exchange;

namespace {

// A good read reply is exactly two bytes, the value and then CR. Later checks take the value from
// reply[0], so they may only look at exchanges that passed here.
bool readOk(const Exchange &e)
{
    return e.clean() && e.reply.size() == 2 && e.reply[1] == zam::kCR;
}

bool writeOk(const Exchange &e)
{
    return e.clean() && e.reply == std::vector<std::uint8_t> { 'O', 'K', zam::kCR };
}

// No answer at all is an early module's; what comes after that silence comes late, and is left
// for the next request to find waiting.
bool identityOk(const Exchange &e)
{
    if (e.waitingBefore || e.request.size() != e.requested)
        return false;
    // Silence passes whatever the tail holds. Any other answer must be 's', series, revision, CR,
    // and fuzzIdentify() takes bytes 1 and 2 from it.
    return e.reply.empty()
        || (e.tail.empty() && e.reply.size() == 4 && e.reply[0] == 's' && e.reply[3] == zam::kCR);
}

// Turns request arrays of any length into one type, so that transfer() can choose between a read
// and a write request in one expression and compare either with the log.
template <std::size_t N> std::vector<std::uint8_t> bytesOf(const std::array<std::uint8_t, N> &a)
{
    return { a.begin(), a.end() };
}

// Addresses come out in ascending order. transfer() pairs the i-th of them with the i-th exchange,
// so the order matters as much as the membership.
std::vector<int> admitted(char revision)
{
    std::vector<int> addresses;
    for (int a = 0; a < zam::kAddressCount; ++a) {
        if (zam::addressAdmitted(a, revision))
            addresses.push_back(a);
    }
    return addresses;
}

// What one transfer over the addresses must have ended as, read off the log from `from`.
struct Expected
{
    // Status stays Done when the port threw, so callers have to look at threw before they trust
    // it. A failedAddress of -1 means that no address failed.
    zam::LinkStatus status = zam::LinkStatus::Done;
    int failedAddress = -1;
    std::size_t used = 0; // exchanges of the log this transfer took
    bool threw = false; // the port failed during it
};

// Replays the log against the address list, one exchange per address, and stops at the first that
// went wrong. It never looks at what the command reported, so the callers can hold that against
// this result.
Expected transfer(const std::vector<Exchange> &log, std::size_t from, bool waitingAtStart,
    const std::vector<int> &addresses, bool write, const zam::Image &image)
{
    Expected x;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const int a = addresses[i];
        if (i == 0 && waitingAtStart) {
            // Stale bytes at the first request: it is never sent.
            x.status = zam::LinkStatus::NoReply;
            x.failedAddress = a;
            return x;
        }
        // The log ends although no exchange so far was bad, so the port must have thrown. With
        // from = 0 and three good exchanges in the log, i = 3 lands here: the fourth address
        // failed and used is 3.
        if (from + i >= log.size()) {
            x.threw = true;
            x.failedAddress = a;
            x.used = i;
            return x;
        }
        const Exchange &e = log[from + i];
        const auto asked
            = write ? bytesOf(zam::writeRequest(a, image[a])) : bytesOf(zam::readRequest(a));
        // What went out is what was asked for, address by address in order.
        check(e.requested == asked.size());
        // A write that was cut short leaves only the beginning of the request in the log, so only
        // the bytes that went out are compared.
        check(std::equal(e.request.begin(), e.request.end(), asked.begin()));
        if (!(write ? writeOk(e) : readOk(e))) {
            // A request that did not go out whole counts as NotSent, even if something came back.
            // Once it is out whole, any wrong or missing answer is NoReply.
            x.status = e.request.size() != e.requested ? zam::LinkStatus::NotSent
                                                       : zam::LinkStatus::NoReply;
            x.failedAddress = a;
            // The failed exchange is counted too: a failure at the third address gives used = 3,
            // of which only two carry a value.
            x.used = i + 1;
            return x;
        }
    }
    x.used = addresses.size();
    return x;
}

// Values a read transfer must have stored: each address's own reply.
void checkValues(const std::vector<Exchange> &log, std::size_t from,
    const std::vector<int> &addresses, std::size_t count, const zam::Image &before,
    const zam::Image &after)
{
    // Starting from the earlier image also proves that addresses outside the first count were left
    // alone. The count must cover good exchanges only, since reply[0] is read unchecked.
    zam::Image expected = before;
    for (std::size_t i = 0; i < count; ++i)
        expected[addresses[i]] = log[from + i].reply[0];
    check(after == expected);
}

// Most bytes give one of the letters a to e, for example 7 gives 7 % 5 = 2, 'c'. From 0xF0 up the
// result is a character from 0x70 to 0x7F, for example 0xF1 gives 'q', so other revisions are
// tried as well.
char revisionFrom(std::uint8_t b)
{
    return b >= 0xF0 ? static_cast<char>(b & 0x7F) : "abcde"[b % 5];
}

// Adds 0 to 3 to each default setting, wrapping at 256. Seed 7 adds 3, 2, 1 and 0 at addresses 1
// to 4; a seed divisible by 4 leaves the defaults as they are.
zam::Image imageFrom(std::uint8_t seed)
{
    zam::Image image = zam::kDefaultSettings;
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>(image[a] + ((a * seed) & 0x03));
    return image;
}

void fuzzIdentify(fuzz::ScriptedPort &port)
{
    zam::ProgramData data;
    // Marker values: identify() must leave both untouched unless it succeeds, whether it fails by
    // status or by exception.
    data.DeviceSeries = 'x';
    data.DeviceRevision = 'y';
    zam::LinkStatus status;
    try {
        status = zam::identify(port, data);
    } catch (const zam::PortError &) {
        check(data.DeviceSeries == 'x' && data.DeviceRevision == 'y');
        return;
    }
    const auto &log = port.log();
    if (port.flood()) {
        // A line that never stops sending ends the command, after a bounded drain.
        check(status == zam::LinkStatus::NoReply && log.empty());
        check(port.flooded() <= zam::kDiscardBytes + 64);
        return;
    }
    // Bytes that were waiting at the start do not excuse an empty log here, whereas in transfer()
    // they keep the first request from being sent.
    check(!log.empty());
    check(log[0].request == bytesOf(zam::readRequest(0)) || log[0].request.size() < 4);
    bool done = readOk(log[0]);
    if (done) {
        // The one-byte identity request may follow only a good read of address 0, and nothing may
        // follow it.
        check(log.size() == 2 && log[1].requested == 1);
        done = identityOk(log[1]);
    }
    check((status == zam::LinkStatus::Done) == done);
    if (!done) {
        check(data.DeviceSeries == 'x' && data.DeviceRevision == 'y');
        return;
    }
    const auto &who = log[1].reply;
    // A module that stays silent is taken as series '2', revision 'a'.
    check(data.DeviceSeries == (who.empty() ? '2' : static_cast<char>(who[1])));
    check(data.DeviceRevision == (who.empty() ? 'a' : static_cast<char>(who[2])));
}

void fuzzRead(fuzz::ScriptedPort &port, bool waitingAtStart, char revision)
{
    zam::Image image = imageFrom(7);
    const zam::Image before = image;
    // Neither an address nor the -1 of a finished transfer, so a command that forgets to set it is
    // caught below.
    int failed = -2;
    const auto addresses = admitted(revision);
    zam::LinkStatus status;
    bool threw = false;
    try {
        status = zam::readImage(port, revision, image, failed);
    } catch (const zam::PortError &) {
        threw = true;
    }
    // A flooding line has bytes waiting at the first request too, so it must end the same way as
    // stale input.
    const Expected x
        = transfer(port.log(), 0, waitingAtStart || port.flood(), addresses, false, {});
    check(threw == x.threw);
    if (threw)
        return;
    check(status == x.status && failed == x.failedAddress);
    check(port.log().size() == x.used);
    // After a failure the last exchange used holds no value, so used = 3 leaves two good ones.
    // Stale input gives used = 0, and the inner test keeps the unsigned subtraction from wrapping.
    const std::size_t good = status == zam::LinkStatus::Done ? x.used : (x.used ? x.used - 1 : 0);
    checkValues(port.log(), 0, addresses, good, before, image);
}

void fuzzWrite(fuzz::ScriptedPort &port, bool waitingAtStart, char revision, std::uint8_t seed)
{
    const zam::Image image = imageFrom(seed);
    int failed = -2;
    const auto addresses = admitted(revision);
    zam::LinkStatus status;
    bool threw = false;
    try {
        status = zam::writeImage(port, image, revision, failed);
    } catch (const zam::PortError &) {
        threw = true;
    }
    const Expected x
        = transfer(port.log(), 0, waitingAtStart || port.flood(), addresses, true, image);
    check(threw == x.threw);
    if (!threw)
        check(status == x.status && failed == x.failedAddress && port.log().size() == x.used);
}

// Keeps each step in memory for the checks. When told not to keep backups it answers 0 for them,
// which sendSettings() must treat as a refusal; other steps get a positive number either way.
class Journal : public zam::SendJournal
{
public:
    explicit Journal(bool keeps)
        : m_keeps(keeps)
    {
    }
    std::int64_t record(const zam::Step &step) override
    {
        steps.push_back(step);
        return m_keeps || step.kind != zam::StepKind::Backup
            ? static_cast<std::int64_t>(steps.size())
            : 0;
    }
    std::vector<zam::Step> steps;

private:
    bool m_keeps;
};

class Link : public zam::SendLink
{
public:
    explicit Link(zam::Port &port)
        : m_port(port)
    {
    }
    // Every step gets the same port, so backup, send and verify follow each other in a single log
    // that fuzzSend() can walk with one offset.
    zam::Port &port(zam::StepKind, int) override { return m_port; }

private:
    zam::Port &m_port;
};

// Predicts each phase from the log in the order backup, send, verify, with `at` marking where the
// next one begins. Flag bit 0 asks for the backup, bit 1 for the verify, and bit 2 lets the
// journal keep the backup.
void fuzzSend(fuzz::ScriptedPort &port, bool waitingAtStart, char revision, std::uint8_t flags)
{
    zam::SendPlan plan;
    plan.image = imageFrom(flags);
    plan.series = '2';
    plan.revision = revision;
    plan.backup = flags & 0x01;
    plan.verify = flags & 0x02;
    Journal journal(flags & 0x04);
    Link link(port);
    const auto addresses = admitted(revision);
    const auto &log = port.log();
    // Recognises a write request by its leading '*'. Even one that was only partly sent counts,
    // since the module may have seen it.
    auto written = [&] {
        for (const Exchange &e : log) {
            if (!e.request.empty() && e.request[0] == '*')
                return true;
        }
        return false;
    };

    zam::SendResult result;
    try {
        result = zam::sendSettings(link, journal, plan);
    } catch (const zam::PortError &) {
        // Only a failure before the first write comes out as an exception.
        check(!written());
        return;
    }
    bool waiting = waitingAtStart || port.flood();
    std::size_t at = 0;
    if (plan.backup) {
        const Expected backup = transfer(log, at, waiting, addresses, false, {});
        // A port failure during the backup comes before any write, so it would have left through
        // the exception above.
        check(!backup.threw);
        // Only the first transfer of the command can meet the input that was waiting at the start;
        // without a backup that is the send itself.
        waiting = false;
        if (backup.status != zam::LinkStatus::Done) {
            check(result.end == zam::SendEnd::BackupFailed && result.status == backup.status);
            check(result.failedAddress == backup.failedAddress && !written());
            return;
        }
        check(journal.steps.size() >= 1 && journal.steps[0].received);
        checkValues(log, at, addresses, backup.used, {}, *journal.steps[0].received);
        // A backup that was read well but not kept must stop the command before anything is
        // overwritten.
        if (!(flags & 0x04)) {
            check(result.end == zam::SendEnd::BackupNotKept && !written());
            return;
        }
        at += backup.used;
    }
    const Expected send = transfer(log, at, waiting, addresses, true, plan.image);
    const bool sendDone = !send.threw && send.status == zam::LinkStatus::Done;
    if (!sendDone) {
        check(result.end == zam::SendEnd::Incomplete);
        check(result.failedAddress == send.failedAddress);
        // Once sending is under way, a port failure is reported in the result as NotSent with its
        // text, so the count of acknowledged addresses is not lost.
        check(send.threw ? result.status == zam::LinkStatus::NotSent && !result.portError.empty()
                         : result.status == send.status);
        // Acknowledged are exactly the addresses before the one that failed.
        std::size_t before = 0;
        // The position of the failed address is the number acknowledged: with addresses 0, 1, 2, 3
        // and a failure at 2, sent must be 2.
        while (before < addresses.size() && addresses[before] != send.failedAddress)
            ++before;
        check(result.sent == static_cast<int>(before));
        return;
    }
    check(result.sent == static_cast<int>(addresses.size()));
    at += send.used;
    if (!plan.verify) {
        check(result.end == zam::SendEnd::Sent && log.size() == at);
        return;
    }
    const Expected verify = transfer(log, at, false, addresses, false, {});
    if (verify.threw) {
        check(result.end == zam::SendEnd::VerifyFailed && !result.portError.empty());
        return;
    }
    check(result.status == verify.status && result.failedAddress == verify.failedAddress);
    if (verify.status != zam::LinkStatus::Done) {
        check(result.end == zam::SendEnd::VerifyFailed);
        return;
    }
    // Verified means that the read-back ran to its end, not that the values agree; differences are
    // listed separately in mismatches.
    check(result.end == zam::SendEnd::Verified);
    checkValues(log, at, addresses, verify.used, {}, result.readBack);
    std::vector<int> differ;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (log[at + i].reply[0] != plan.image[addresses[i]])
            differ.push_back(addresses[i]);
    }
    check(result.mismatches == differ);
}

} // namespace

// The first byte picks the command, the second the revision, and the rest scripts the port. For
// example, 0x1F gives 31 % 4 = 3, a send, with flags 31 >> 2 = 7: backup, verify and a journal
// that keeps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Bytes bytes(data, size);
    const std::uint8_t what = bytes.next();
    const char revision = revisionFrom(bytes.next());
    zam::VirtualClock clock;
    fuzz::ScriptedPort port(bytes, clock);
    // Has to be taken before the command runs, since the command consumes input. Flooding is left
    // out here because the fuzz functions ask the port about it themselves.
    const bool waitingAtStart = port.inputCount() != 0 && !port.flood();
    port.open();
    switch (what % 4) {
    case 0:
        fuzzIdentify(port);
        break;
    case 1:
        fuzzRead(port, waitingAtStart, revision);
        break;
    case 2:
        fuzzWrite(port, waitingAtStart, revision, what);
        break;
    default:
        fuzzSend(port, waitingAtStart, revision, static_cast<std::uint8_t>(what >> 2));
        break;
    }
    return 0;
}
