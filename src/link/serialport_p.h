#pragma once

// The system's side of an open serial port: serialport_posix.cpp keeps it on QSerialPort,
// serialport_win.cpp on the COM port's handle. A call that fails returns false or nothing and
// leaves the system's words in error.

#include "link/clock.h"
#include "link/serialport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class SerialPort::Line
{
public:
    struct OpenFailure
    {
        bool refused = false; // access was denied, which on a port we may use means it is held
        bool held = false; // another program holds the device itself: no doubt left
        QString error;
    };

    // Opens location at 9600 8N1 with RTS/CTS, exclusively and raw; nothing on failure.
    static std::unique_ptr<Line> open(const QString &location, OpenFailure &failure);

    virtual ~Line() = default;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // What the low-latency layer is handed to work on.
    virtual int tuningHandle() const = 0;

    // CTS as the module holds it; nothing where the driver reports no modem lines.
    virtual std::optional<bool> clearToSend() = 0;
    virtual bool setDataTerminalReady(bool on) = 0;

    // Received bytes waiting: what the port has taken in and what the driver holds.
    virtual std::optional<std::size_t> inputCount() = 0;
    // Ends when count bytes have arrived, kReadInterval after a byte with no further byte, or
    // readTimeout(count) after it began; how many bytes it stored.
    virtual std::optional<std::size_t> read(std::uint8_t *buffer, std::size_t count) = 0;

    // Hands the bytes to the system, waiting at most their write time-out for it to take them;
    // what it did not take stays unsent.
    virtual bool write(const std::uint8_t *buffer, std::size_t count) = 0;
    // Bytes handed over that have not left: those the port still holds and the driver's queue.
    virtual std::optional<std::size_t> unsentCount() = 0;
    // Waits, until the deadline on the steady clock, for the bytes the port still holds to reach
    // the driver: true when it waited, false when it holds none and so has nothing to wait on.
    virtual std::optional<bool> waitForHanded(zam::Clock::Duration deadline) = 0;
    virtual bool discardOutput() = 0;

    QString error;
};
