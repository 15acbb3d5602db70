/*
 * Talks to the module in pairs of request and reply, one address at a time, and ends at the first
 * pair that fails. identify comes before readAll and writeAll, because the DeviceRevision it
 * stores decides which addresses they visit. Those two pass the images in ProgramData to readImage
 * and writeImage, which do the actual transfer for whatever image they are given.
 */
#include "link/transactions.h"

#include "link/frames.h"

#include <array>
#include <span>

namespace zam {

namespace {

template <std::size_t N> bool sendAll(Port &port, const std::array<std::uint8_t, N> &frame)
{
    return port.write(frame.data(), N) == N;
}

// Reads up to N bytes and returns those that came.
template <std::size_t N>
std::span<const std::uint8_t> receive(Port &port, std::array<std::uint8_t, N> &buffer)
{
    // The span covers just the bytes that came, so a short reply shows in its size. It points into
    // the caller's buffer, which must outlive it.
    const std::size_t got = port.read(buffer.data(), N);
    return std::span<const std::uint8_t>(buffer.data(), got);
}

} // namespace

LinkStatus identify(Port &port, ProgramData &data)
{
    // Whatever is waiting is stale: a late reply or noise from before this command.
    while (port.inputCount() != 0) {
        std::uint8_t dropped;
        port.read(&dropped, 1);
    }

    if (!sendAll(port, readRequest(0)))
        return LinkStatus::NotSent;
    std::array<std::uint8_t, 2> probeReply;
    if (!readReplyValid(receive(port, probeReply)))
        return LinkStatus::NoReply;

    if (!sendAll(port, kIdentifyRequest))
        return LinkStatus::NotSent;
    std::array<std::uint8_t, 4> identifyReply;
    const auto reply = receive(port, identifyReply);
    if (reply.empty()) {
        // Early modules answer the probe but not the identify request.
        data.DeviceSeries = '2';
        data.DeviceRevision = 'a';
        return LinkStatus::Done;
    }
    // A partial reply is not empty, so it is parsed here and does not pass for an early module.
    const auto identity = parseIdentifyReply(reply);
    if (!identity)
        return LinkStatus::NoReply;
    data.DeviceSeries = identity->series;
    data.DeviceRevision = identity->revision;
    return LinkStatus::Done;
}

LinkStatus readImage(Port &port, char revision, Image &image, int &failedAddress)
{
    failedAddress = -1;
    for (int address = 0; address < kAddressCount; ++address) {
        if (!addressAdmitted(address, revision))
            continue;
        // Set before the exchange, so that both failure returns, and an exception from the port,
        // leave it naming this address.
        failedAddress = address;
        if (!sendAll(port, readRequest(address)))
            return LinkStatus::NotSent;
        std::array<std::uint8_t, 2> buffer;
        const auto reply = receive(port, buffer);
        if (!readReplyValid(reply))
            return LinkStatus::NoReply;
        // Stored only once the reply is valid: after a failure at 20, image has new bytes at the
        // admitted addresses below 20 and its old ones from there on.
        image[address] = reply[0];
    }
    failedAddress = -1;
    return LinkStatus::Done;
}

LinkStatus writeImage(Port &port, const Image &image, char revision, int &failedAddress)
{
    failedAddress = -1;
    for (int address = 0; address < kAddressCount; ++address) {
        if (!addressAdmitted(address, revision))
            continue;
        failedAddress = address;
        if (!sendAll(port, writeRequest(address, image[address])))
            return LinkStatus::NotSent;
        // The reply is awaited before the next address is written, so every admitted address below
        // failedAddress is acknowledged. After NoReply the byte at failedAddress itself may still
        // have reached the module.
        std::array<std::uint8_t, 3> buffer;
        if (!writeReplyValid(receive(port, buffer)))
            return LinkStatus::NoReply;
    }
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
