/*
 * Supplies the help passages for POSIX systems from a constant table. helpPassages() hands the
 * table out as a view, and withHelpPassages() works through it from first to last.
 */
#include "cli/helpwords.h"

#include <array>

namespace {

// The names have to match those in the Windows table, since the same help text is filled from
// either. Passages of whole lines end with a newline of their own, while the two examples at the
// end have none because they stand within a line. The count is part of the type: one entry more
// than it does not compile, one fewer leaves an entry with an empty name.
constexpr std::array<HelpPassage, 7> kPassages { {
    { "ports-long",
        "--long adds under each port its driver, USB vendor and product ids, serial number\n"
        "and its names under /dev/serial/by-id and /dev/serial/by-path, which stay the same\n"
        "when the adapter comes back as another ttyUSB (by-path: as long as it is plugged\n"
        "into the same USB socket). Every command that talks to a module takes these names\n"
        "as its port too.\n" },
    { "doctor-checks",
        "Checks every serial port, or the one named, for what keeps a module from being\n"
        "reached, a line per check: fine, or the problem, why it matters and the exact fix\n"
        "to type. The checks: the device node, its owner, group and mode, and whether you\n"
        "may open it (in the group in /etc/group but not in this login session yet: log out\n"
        "and in again; not in it: the usermod command); another process holding it open\n"
        "(ModemManager, brltty, a terminal program, another zamcfg or zamctl); brltty's\n"
        "rules claiming the adapter's chip; ModemManager probing the port without a udev\n"
        "rule that keeps it away (the rule is printed for the adapter); the adapter's driver,\n"
        "ids, serial number and stable names; an FTDI latency timer above 1 ms, with what it\n"
        "costs a Get and a Send and the udev rule that sets it; CTS off (module not powered,\n"
        "not connected, or a cable without the handshake lines).\n" },
    { "history-file",
        "The history is ~/.local/share/Orvane/ZAMCFG/history.sqlite, or the file that\n"
        "ZAMCFG_HISTORY names.\n" },
    { "port-option",
        "  --port P      the serial port: a name from \"zamctl ports\" or a device path,\n"
        "                also /dev/serial/by-id/... or /dev/serial/by-path/...\n" },
    { "password-sources",
        "                ~/.pgpass, PGPASSWORD or a service file, never the URI:\n" },
    { "port-example", "ttyUSB0" },
    { "ca-example", "/etc/ssl/company-ca.crt" },
} };

} // namespace

// The view stays valid for the whole run: the table is a constant with static storage and its
// texts are string literals.
std::span<const HelpPassage> helpPassages()
{
    return kPassages;
}
