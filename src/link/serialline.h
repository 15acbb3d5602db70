#pragma once

#include "link/clock.h"

#include <cstddef>

namespace zam {

// What a port needs of the system's serial driver to hold DTR off and to tell whether a write has
// left: the driver's output queue, and the modem lines where the driver reports them. Many USB
// adapters do CTS flow control in the chip, so their queue empties at once whether or not the
// module takes the bytes; only CTS tells.
class SerialLine
{
public:
    virtual ~SerialLine() = default;

    // Whether the driver reports the modem lines; a pseudo-terminal has none.
    virtual bool reportsModemLines() = 0;
    // CTS as the module holds it; asked only where the driver reports the modem lines.
    virtual bool clearToSend() = 0;
    // False when the driver refuses.
    virtual bool setDataTerminalReady(bool on) = 0;
    // Bytes handed over that have not left as far as the driver can tell: those still waiting to
    // be handed to the driver and those in its output queue.
    virtual std::size_t unsentCount() = 0;
    // Waits until some of the unsent bytes may have left, or until the deadline.
    virtual void waitForOutput(std::size_t unsent, Clock::Duration deadline) = 0;
    // Throws away whatever has not left, so it never reaches the module later.
    virtual void discardOutput() = 0;
    virtual Clock &timeSource() = 0;
};

// Drops DTR, as the first thing after the port opened. A driver that has modem lines and refuses
// makes the open fail (PortOpenError); a line without modem lines needs nothing.
void holdDtrOff(SerialLine &line);

// Waits until count bytes handed to the line at `started` have left, or until their write
// time-out; returns how many left. While the driver shows CTS off nothing counts as sent,
// whatever its queue says. At the time-out what is left is discarded.
std::size_t finishWrite(SerialLine &line, std::size_t count, Clock::Duration started);

} // namespace zam
