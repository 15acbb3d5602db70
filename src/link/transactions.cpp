#include "link/transactions.h"

#include "link/frames.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <utility>

namespace zam {

namespace {

using Duration = Clock::Duration;

// Ten bits at 9600 bit/s, rounded down: no byte takes less on the line.
constexpr Duration kByteAtLeast = std::chrono::nanoseconds(1'041'666);

// The exchanges of one transaction, in turn. After each reply the line must stay quiet for
// kQuietAfterReply. On a line that keeps the module's time, that window is kept while the next
// request goes out rather than before it: a module on a 9600 bit/s line cannot answer a request
// before the request has reached it and one character more has come back, so a byte waiting
// sooner is the last reply's tail, whatever the next reply would have been.
class Line
{
public:
    explicit Line(Port &port, bool keepsTime = true)
        : m_port(port)
        , m_clock(keepsTime ? port.lineClock() : nullptr)
    {
    }

    // One exchange: the request, then its reply into buffer, with the line in step on either
    // side. got is how many bytes the reply brought. On a failure, earlier() says whether it was
    // the reply before's (a byte behind it) rather than this exchange's.
    template <std::size_t Request, std::size_t Reply>
    LinkStatus exchange(const std::array<std::uint8_t, Request> &request,
        std::array<std::uint8_t, Reply> &buffer, std::size_t &got)
    {
        got = 0;
        m_earlier = false;
        // Something waiting now was sent before this request: whatever follows would be read
        // out of step with it. While the window behind the reply before is still to be kept, it
        // is that reply's: a look that came late (the system kept this thread waiting) cannot
        // tell whether it came within the window, and the reply is not trusted on a guess.
        if (m_port.inputCount() != 0) {
            m_earlier = m_owed;
            return LinkStatus::NoReply;
        }
        const Duration sentAt = m_clock ? m_clock->now() : Duration {};
        const bool sent = m_port.write(request.data(), Request) == Request;
        if (m_owed && !settle(sentAt, Request)) {
            m_earlier = true;
            return LinkStatus::NoReply;
        }
        if (!sent)
            return LinkStatus::NotSent;
        got = m_port.read(buffer.data(), Reply);
        const bool judgeNow = std::exchange(m_judgeNow, false);
        if (got == 0)
            return LinkStatus::Done;
        // The window is kept behind the next request only where this reply came no sooner than
        // a 9600 bit/s line allows; a line faster than that (a terminal with nothing behind it)
        // proves nothing by the time a byte came, so its window is waited out here.
        if (m_clock && !judgeNow) {
            const Duration readAt = m_clock->now();
            if (readAt - sentAt
                >= Duration(kCharacterTime) * static_cast<long long>(Request + got)) {
                m_owed = true;
                m_readAt = readAt;
                return LinkStatus::Done;
            }
        }
        // A reply with more behind it (sent twice, echoed, noise) is no reply this program can
        // trust; read on, its tail would be taken for the next address's value.
        if (!m_port.staysQuiet(kQuietAfterReply))
            return LinkStatus::NoReply;
        return LinkStatus::Done;
    }

    bool earlier() const { return m_earlier; }

    // After the transaction's last reply: the line quiet for window behind it (at least its
    // kQuietAfterReply).
    bool endsQuiet(std::chrono::microseconds window)
    {
        if (!m_owed)
            return window == std::chrono::microseconds::zero() || m_port.staysQuiet(window);
        const Duration since = m_clock->now() - m_readAt;
        m_owed = false;
        const auto wanted = std::max(window, kQuietAfterReply);
        return m_port.staysQuiet(since >= wanted
                ? std::chrono::microseconds::zero()
                : std::chrono::duration_cast<std::chrono::microseconds>(wanted - since));
    }

private:
    // The window behind the reply read at m_readAt, with the next request (of requestBytes)
    // written since sentAt: false when a byte came that cannot be that request's reply. Until the
    // request's own line time has passed it cannot even have reached the module (a write may
    // return as soon as the driver took it), so the wait goes on to then at least; up to one
    // character more, any byte is still no reply to it.
    bool settle(Duration sentAt, std::size_t requestBytes)
    {
        const Duration requestTime = kByteAtLeast * static_cast<long long>(requestBytes);
        const Duration quietUntil
            = std::max(m_readAt + Duration(kQuietAfterReply), sentAt + requestTime);
        m_owed = false;
        Duration now = m_clock->now();
        if (now < quietUntil
            && !m_port.staysQuiet(
                std::chrono::duration_cast<std::chrono::microseconds>(quietUntil - now)))
            return false;
        // Nothing reads in between: what came within the window is still waiting now.
        if (m_port.inputCount() == 0)
            return true;
        now = m_clock->now();
        if (now < sentAt + requestTime + kByteAtLeast)
            return m_port.staysQuiet(std::chrono::microseconds::zero());
        // Looked too late to tell (the system kept this thread waiting): the bytes may be the
        // reply. The window behind it is then waited out at once, so a reply shifted by a tail
        // is seen there at the latest.
        m_judgeNow = true;
        return true;
    }

    Port &m_port;
    const Clock *m_clock;
    bool m_owed = false; // a reply's window is still to be kept
    Duration m_readAt {}; // when that reply was read
    bool m_earlier = false;
    bool m_judgeNow = false;
};

} // namespace

LinkStatus discardWaitingInput(Port &port)
{
    // Whatever is waiting is stale: a late reply or noise from before this command. Bounded, so
    // that a line that never stops sending cannot hold a command (and its Ctrl+C) for ever.
    const auto started = std::chrono::steady_clock::now();
    std::size_t dropped = 0;
    while (const std::size_t waiting = port.inputCount()) {
        if (dropped >= kDiscardBytes || std::chrono::steady_clock::now() - started >= kDiscardTime)
            return LinkStatus::NoReply;
        std::array<std::uint8_t, 64> sink;
        dropped += port.read(sink.data(), std::min(waiting, sink.size()));
    }
    return LinkStatus::Done;
}

namespace {

LinkStatus readAddress(Line &line, int address, std::uint8_t &value)
{
    std::array<std::uint8_t, 2> reply;
    std::size_t got = 0;
    const LinkStatus status = line.exchange(readRequest(address), reply, got);
    if (status != LinkStatus::Done)
        return status;
    if (!readReplyValid(std::span<const std::uint8_t>(reply.data(), got)))
        return LinkStatus::NoReply;
    value = reply[0];
    return LinkStatus::Done;
}

LinkStatus askIdentity(Line &line, std::optional<Identity> &who)
{
    std::array<std::uint8_t, 4> reply;
    std::size_t got = 0;
    const LinkStatus status = line.exchange(kIdentifyRequest, reply, got);
    if (status != LinkStatus::Done)
        return status;
    if (got == 0) {
        // Early modules answer the probe but not the identify request.
        who.reset();
        return LinkStatus::Done;
    }
    who = parseIdentifyReply(std::span<const std::uint8_t>(reply.data(), got));
    return who ? LinkStatus::Done : LinkStatus::NoReply;
}

} // namespace

// A single exchange keeps its window before it returns: the caller's next request may be long
// in coming, or go out on another line.
LinkStatus readAddress(Port &port, int address, std::uint8_t &value)
{
    Line line(port, false);
    return readAddress(line, address, value);
}

LinkStatus askIdentity(Port &port, std::optional<Identity> &who)
{
    Line line(port, false);
    return askIdentity(line, who);
}

LinkStatus identify(Port &port, ProgramData &data)
{
    if (const LinkStatus discarded = discardWaitingInput(port); discarded != LinkStatus::Done)
        return discarded;
    // The probe: its value is not looked at, only that a reply came, framed as one.
    Line line(port);
    std::uint8_t probed = 0;
    if (const LinkStatus probe = readAddress(line, 0, probed); probe != LinkStatus::Done)
        return probe;
    std::optional<Identity> who;
    if (const LinkStatus asked = askIdentity(line, who); asked != LinkStatus::Done)
        return asked;
    if (!line.endsQuiet(std::chrono::microseconds::zero()))
        return LinkStatus::NoReply;
    const Identity identity = who.value_or(Identity { '2', 'a' });
    data.DeviceSeries = identity.series;
    data.DeviceRevision = identity.revision;
    return LinkStatus::Done;
}

LinkStatus readImage(Port &port, char revision, Image &image, int &failedAddress)
{
    failedAddress = -1;
    Line line(port);
    int previous = -1;
    for (int address = 0; address < kAddressCount; ++address) {
        if (!addressAdmitted(address, revision))
            continue;
        failedAddress = address;
        std::uint8_t value = 0;
        if (const LinkStatus status = readAddress(line, address, value);
            status != LinkStatus::Done) {
            if (line.earlier())
                failedAddress = previous;
            return status;
        }
        image[address] = value;
        previous = address;
    }
    if (failedAddress >= 0 && !line.endsQuiet(kQuietAfterTransfer))
        return LinkStatus::NoReply;
    failedAddress = -1;
    return LinkStatus::Done;
}

std::vector<int> admittedAddresses(char revision)
{
    std::vector<int> addresses;
    for (int address = 0; address < kAddressCount; ++address) {
        if (addressAdmitted(address, revision))
            addresses.push_back(address);
    }
    return addresses;
}

LinkStatus writeImage(Port &port, const Image &image, char revision, int &failedAddress)
{
    return writeAddresses(port, image, admittedAddresses(revision), failedAddress);
}

LinkStatus writeAddresses(
    Port &port, const Image &image, const std::vector<int> &addresses, int &failedAddress)
{
    failedAddress = -1;
    Line line(port);
    int previous = -1;
    for (const int address : addresses) {
        failedAddress = address;
        std::array<std::uint8_t, 3> reply;
        std::size_t got = 0;
        const LinkStatus status = line.exchange(writeRequest(address, image[address]), reply, got);
        if (status != LinkStatus::Done) {
            // The acknowledgement before had a tail: the Send ends there, as if that write had
            // not been acknowledged.
            if (line.earlier())
                failedAddress = previous;
            return status;
        }
        if (!writeReplyValid(std::span<const std::uint8_t>(reply.data(), got)))
            return LinkStatus::NoReply;
        previous = address;
    }
    if (failedAddress >= 0 && !line.endsQuiet(kQuietAfterTransfer))
        return LinkStatus::NoReply;
    failedAddress = -1;
    return LinkStatus::Done;
}

LinkStatus readAll(Port &port, ProgramData &data, int &failedAddress)
{
    return readImage(port, data.DeviceRevision, data.ReceivedImage, failedAddress);
}

LinkStatus readAll(Port &port, ProgramData &data)
{
    int failedAddress = -1;
    return readAll(port, data, failedAddress);
}

LinkStatus writeAll(Port &port, const ProgramData &data, int &failedAddress)
{
    return writeImage(port, data.SettingsImage, data.DeviceRevision, failedAddress);
}

LinkStatus writeAll(Port &port, const ProgramData &data)
{
    int failedAddress = -1;
    return writeAll(port, data, failedAddress);
}

Image imageAfterGet(const ProgramData &data)
{
    Image image = data.SettingsImage;
    for (int address = 0; address < kAddressCount; ++address) {
        if (addressAdmitted(address, data.DeviceRevision))
            image[address] = data.ReceivedImage[address];
    }
    return image;
}

std::string identityText(const ProgramData &data)
{
    // The braces make a string of the two characters, such as "2a"; parentheses would select the
    // constructor that takes a count and a character.
    return std::string { data.DeviceSeries, data.DeviceRevision };
}

} // namespace zam
