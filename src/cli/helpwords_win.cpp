/*
 * Supplies the help passages for Windows from a constant table, under the same seven names as the
 * POSIX one. helpPassages() gives out a view of it, from which withHelpPassages() fills the help
 * texts.
 */
#include "cli/helpwords.h"

#include <array>

namespace {

// Backslashes are doubled for the compiler, so "\\\\.\\COM10" reaches the user as \\.\COM10. The
// percent signs of %APPDATA% need no such care, because the passages are put in by plain
// replacement and not through QString::arg(). A name added here is needed in the POSIX table too,
// or its braces stay in the help there.
constexpr std::array<HelpPassage, 7> kPassages { {
    { "ports-long",
        "--long adds under each port what Windows knows of its adapter: the driver's\n"
        "service, the USB vendor and product ids, the serial number, Device Manager's name,\n"
        "the device instance, the kernel's device and an FTDI adapter's latency timer; the\n"
        "USB serial adapters Windows made no COM port of follow. Every command that talks\n"
        "to a module takes \\\\.\\COM10 for COM10 as well.\n" },
    { "doctor-checks",
        "Checks every COM port, or the one named, for what keeps a module from being\n"
        "reached, a line per check: fine, or the problem, why it matters and the exact fix.\n"
        "The checks: the COM port as Windows lists it and the device behind it; the\n"
        "adapter's driver, ids and serial number; another program holding the port open\n"
        "(named where Windows lets this account see it; run as administrator to see all);\n"
        "an FTDI latency timer above 1 ms, as the driver keeps it in the registry, with what\n"
        "it costs a Get and a Send and how to set it to 1 ms; a USB serial adapter that\n"
        "Windows made no COM port of, and the driver it needs; CTS off (module not powered,\n"
        "not connected, or a cable without the handshake lines).\n" },
    { "history-file",
        "The history is %APPDATA%\\Orvane\\ZAMCFG\\history.sqlite, or the file that\n"
        "ZAMCFG_HISTORY names.\n" },
    { "port-option",
        "  --port P      the serial port: a name from \"zamctl ports\", such as COM3\n"
        "                (COM10 and above also as \\\\.\\COM10)\n" },
    { "password-sources",
        "                %APPDATA%\\postgresql\\pgpass.conf, PGPASSWORD or a service\n"
        "                file, never the URI:\n" },
    { "port-example", "COM3" },
    { "ca-example", "C:\\ssl\\company-ca.crt" },
} };

} // namespace

// The caller owns nothing: the span points into the constant table, which lasts as long as the
// process.
std::span<const HelpPassage> helpPassages()
{
    return kPassages;
}
