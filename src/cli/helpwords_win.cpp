#include "cli/helpwords.h"

#include <array>

namespace {

constexpr std::array<HelpPassage, 6> kPassages { {
    { "ports-long",
        "--long adds under each port what Windows tells of its adapter: its driver, USB\n"
        "vendor and product ids and serial number. Every command that talks to a module\n"
        "takes these names as its port, and \\\\.\\COM10 for COM10 as well.\n" },
    { "doctor-checks",
        "Checks every COM port, or the one named, for what keeps a module from being\n"
        "reached, a line per check: fine, or the problem, why it matters and the exact fix.\n"
        "The checks: whether Windows has a COM port of that name; another program holding\n"
        "it open (named where Windows tells which); a USB adapter without its driver; an\n"
        "FTDI adapter's latency timer above 1 ms, as its driver keeps it in the registry,\n"
        "with what it costs a Get and a Send and how to set it to 1 ms; CTS off (module\n"
        "not powered, not connected, or a cable without the handshake lines).\n" },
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
} };

} // namespace

std::span<const HelpPassage> helpPassages()
{
    return kPassages;
}
