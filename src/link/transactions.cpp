#include "link/transactions.h"

#include "link/frames.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>

namespace zam {

namespace {

// One exchange: the request, then its reply into buffer, with the line in step on either side.
// got is how many bytes the reply brought.
template <std::size_t Request, std::size_t Reply>
LinkStatus exchange(Port &port, const std::array<std::uint8_t, Request> &request,
    std::array<std::uint8_t, Reply> &buffer, std::size_t &got)
{
    got = 0;
    // Something waiting now was sent before this request: whatever follows would be read out of
    // step with it.
    if (port.inputCount() != 0)
        return LinkStatus::NoReply;
    if (port.write(request.data(), Request) != Request)
        return LinkStatus::NotSent;
    got = port.read(buffer.data(), Reply);
    // A reply with more behind it (sent twice, echoed, noise) is no reply this program can trust;
    // read on, its tail would be taken for the next address's value.
    if (got != 0 && !port.staysQuiet(kQuietAfterReply))
        return LinkStatus::NoReply;
    return LinkStatus::Done;
}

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

LinkStatus readAddress(Port &port, int address, std::uint8_t &value)
{
    std::array<std::uint8_t, 2> reply;
    std::size_t got = 0;
    const LinkStatus status = exchange(port, readRequest(address), reply, got);
    if (status != LinkStatus::Done)
        return status;
    if (!readReplyValid(std::span<const std::uint8_t>(reply.data(), got)))
        return LinkStatus::NoReply;
    value = reply[0];
    return LinkStatus::Done;
}

LinkStatus askIdentity(Port &port, std::optional<Identity> &who)
{
    std::array<std::uint8_t, 4> reply;
    std::size_t got = 0;
    const LinkStatus status = exchange(port, kIdentifyRequest, reply, got);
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

LinkStatus identify(Port &port, ProgramData &data)
{
    if (const LinkStatus discarded = discardWaitingInput(port); discarded != LinkStatus::Done)
        return discarded;
    // The probe: its value is not looked at, only that a reply came, framed as one.
    std::uint8_t probed = 0;
    if (const LinkStatus probe = readAddress(port, 0, probed); probe != LinkStatus::Done)
        return probe;
    std::optional<Identity> who;
    if (const LinkStatus asked = askIdentity(port, who); asked != LinkStatus::Done)
        return asked;
    const Identity identity = who.value_or(Identity { '2', 'a' });
    data.DeviceSeries = identity.series;
    data.DeviceRevision = identity.revision;
    return LinkStatus::Done;
}

LinkStatus readImage(Port &port, char revision, Image &image, int &failedAddress)
{
    failedAddress = -1;
    for (int address = 0; address < kAddressCount; ++address) {
        if (!addressAdmitted(address, revision))
            continue;
        failedAddress = address;
        std::uint8_t value = 0;
        if (const LinkStatus status = readAddress(port, address, value); status != LinkStatus::Done)
            return status;
        image[address] = value;
    }
    if (failedAddress >= 0 && !port.staysQuiet(kQuietAfterTransfer))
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
    for (const int address : addresses) {
        failedAddress = address;
        std::array<std::uint8_t, 3> reply;
        std::size_t got = 0;
        const LinkStatus status = exchange(port, writeRequest(address, image[address]), reply, got);
        if (status != LinkStatus::Done)
            return status;
        if (!writeReplyValid(std::span<const std::uint8_t>(reply.data(), got)))
            return LinkStatus::NoReply;
    }
    if (failedAddress >= 0 && !port.staysQuiet(kQuietAfterTransfer))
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
    return std::string { data.DeviceSeries, data.DeviceRevision };
}

} // namespace zam
