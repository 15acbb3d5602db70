#pragma once

#include "history/historystore.h"
#include "history/modulelabel.h"

#include <QString>

// How long each text of an entry may be on the team's server, in characters (Unicode code
// points, as the server's length() counts them). packaging/server/history.sql holds the same
// numbers as CHECKs; the program cuts its entries to them before it uploads any, and reads no
// longer texts back, so one entry can neither be refused for ever nor swamp a listing.
namespace zam::history {

inline constexpr int kProgramMaxLength = 32; // "zamcfg", "zamctl"
inline constexpr int kUserMaxLength = 128; // a login name
inline constexpr int kHostMaxLength = 255; // a fully qualified host name
inline constexpr int kPortMaxLength = 255; // a device path such as /dev/serial/by-id/...
inline constexpr int kSiteMaxLength = 200; // "Depot North, door 3": a note, not a report
// A label's key: case folding makes at most three characters of one ("ﬃ": "ffi").
inline constexpr int kLabelKeyMaxLength = 3 * kLabelMaxLength;
// A Verify's mismatches: addresses 0 to 99, no more of them than a module has.
inline constexpr int kMismatchesMax = kAddressCount;

// The first count characters of text, never half of a character outside the BMP.
QString firstCharacters(const QString &text, int count);

// What is wrong with the text as a site note; empty when it may be used.
QString siteProblem(const QString &site);

// The entry as the server may keep it: each text cut to its limit, the label cleaned and cut,
// the mismatches only real addresses and at most kMismatchesMax of them, the written addresses
// likewise, no more of them than a module has addresses.
Entry fittedForServer(Entry entry);

} // namespace zam::history
