// Windows keeps no low-latency flag a program may set on an open port, and an FTDI adapter's
// latency timer lives in the driver's registry key, which only an administrator may change (the
// port check says how). There is nothing to ask for on open.
#include "link/lowlatency.h"

#include <cerrno>

std::string LineTuning::noLowLatencySetting()
{
    return "Windows has no such setting for a port; an FTDI adapter's latency timer is set in "
           "its driver's properties";
}

int LineTuning::serialFlags(int, int &)
{
    return ENOSYS;
}

int LineTuning::setSerialFlags(int, int)
{
    return ENOSYS;
}

std::string LineTuning::latencyTimerPath(const std::string &)
{
    return {};
}

int LineTuning::readTimer(const std::string &, int &)
{
    return ENOSYS;
}

int LineTuning::writeTimer(const std::string &, int)
{
    return ENOSYS;
}

void LowLatency::giveBackOnSignals()
{
    // Nothing is asked for on open, so nothing is left to give back.
}

void LowLatency::giveBackOnSignal(int)
{
}
