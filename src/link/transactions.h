#pragma once

#include "link/port.h"
#include "model/programdata.h"

#include <string>

namespace zam {

// The outcome of a device command.
enum class LinkStatus {
    Done = 0,
    NotSent = 1, // a request was not sent in full
    NoReply = 2, // a reply was missing, short or not as expected
    NotOpened = 7, // the port did not open
};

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

// The settings image after a successful Get: the received bytes at the addresses the module's
// revision has; every other address keeps its current value, so that bytes nobody read from
// this module never reach a later Send.
Image imageAfterGet(const ProgramData &data);

// What SeriesEdit shows: series and revision.
std::string identityText(const ProgramData &data);

} // namespace zam
