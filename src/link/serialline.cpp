/*
 * Turns DTR off and waits for written bytes to leave, polling the driver's queue and CTS until
 * both agree or time runs out.
 */
#include "link/serialline.h"

#include "link/port.h"

#include <algorithm>

namespace zam {

void holdDtrOff(SerialLine &line)
{
    if (!line.setDataTerminalReady(false) && line.reportsModemLines())
        throw PortOpenError("The serial driver refused to turn DTR off.");
}

std::size_t finishWrite(SerialLine &line, std::size_t count, Clock::Duration started)
{
    const Clock::Duration deadline = started + writeTimeout(count);
    const bool modemLines = line.reportsModemLines();
    for (;;) {
        // The queue may hold more than this write; the cap keeps the unsigned count - unsent from
        // wrapping below zero.
        const std::size_t unsent = std::min(line.unsentCount(), count);
        const bool held = modemLines && !line.clearToSend();
        if (unsent == 0 && !held)
            return count;
        if (line.timeSource().now() >= deadline) {
            line.discardOutput();
            return held ? 0 : count - unsent;
        }
        line.waitForOutput(unsent, deadline);
    }
}

} // namespace zam
