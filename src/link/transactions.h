#pragma once

#include "link/frames.h"
#include "link/port.h"
#include "model/programdata.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// The outcome of a device command.
enum class LinkStatus {
    Done = 0,
    NotSent = 1, // a request was not sent in full
    NoReply = 2, // a reply was missing, short or not as expected
    NotOpened = 7, // the port did not open
};

// The most a transaction's start drops of what is waiting before it gives up on the line: a late
// reply or noise is a few bytes, and a line that goes on sending past these is no module in
// program mode.
inline constexpr std::size_t kDiscardBytes = 1024;
inline constexpr std::chrono::milliseconds kDiscardTime { 500 };

// Drops what is waiting on the line: NoReply when more keeps coming than kDiscardBytes, or for
// longer than kDiscardTime. The only place input is ever dropped: everywhere else a byte nobody
// asked for (a reply doubled, echoed or late, noise) is a reply not as expected.
LinkStatus discardWaitingInput(Port &port);

// Every exchange keeps the line in step: nothing may be waiting when its request goes out, and
// nothing may follow its reply within kQuietAfterReply; either is NoReply, as a short or garbled
// reply is, so no byte is ever taken for the reply to a later request. Where the port keeps the
// line's time (Port::lineClock), a transfer keeps that window while its next request goes out,
// and a byte seen then still ends it at the address of the reply it followed; a Send has then
// written at most the next address, with the value sent.

// One read request and its reply; value is set on Done.
LinkStatus readAddress(Port &port, int address, std::uint8_t &value);

// The identify request and its reply: who is nullopt when the module did not answer at all (an
// early module), the identity otherwise; NoReply for a reply framed otherwise.
LinkStatus askIdentity(Port &port, std::optional<Identity> &who);

// The identification exchange, with the port open: discards waiting input, probes, asks for the
// identity. Only a success changes DeviceSeries and DeviceRevision; a module that stays silent
// after the probe is taken for series "2", revision "a".
LinkStatus identify(Port &port, ProgramData &data);

// Reads every address the revision admits, in ascending order, into data.ReceivedImage; each
// byte is stored as it arrives. The first failure ends it; failedAddress is then the address
// whose request or reply failed, else -1.
LinkStatus readAll(Port &port, ProgramData &data, int &failedAddress);
LinkStatus readAll(Port &port, ProgramData &data);

// Writes data.SettingsImage at every address the revision admits, in ascending order;
// failedAddress as for readAll.
LinkStatus writeAll(Port &port, const ProgramData &data, int &failedAddress);
LinkStatus writeAll(Port &port, const ProgramData &data);

// The same transfers for an image that is not the program's: a backup read before a Send, and
// the settings of an earlier entry written back. readImage stores the bytes it reads into image
// alone (other addresses keep theirs) and never touches SettingsImage or ReceivedImage, so the
// window's controls and image stay as they are.
LinkStatus readImage(Port &port, char revision, Image &image, int &failedAddress);
LinkStatus writeImage(Port &port, const Image &image, char revision, int &failedAddress);
// Writes image at the addresses given, in their order; failedAddress as for readAll. None given:
// nothing goes on the line.
LinkStatus writeAddresses(
    Port &port, const Image &image, const std::vector<int> &addresses, int &failedAddress);
// The addresses the revision admits, ascending.
std::vector<int> admittedAddresses(char revision);

// The settings image after a successful Get: the received bytes at the addresses the module's
// revision has; every other address keeps its current value, so that bytes nobody read from
// this module never reach a later Send.
Image imageAfterGet(const ProgramData &data);

// What SeriesEdit shows: series and revision.
std::string identityText(const ProgramData &data);

} // namespace zam
