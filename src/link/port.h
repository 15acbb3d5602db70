#pragma once

#include "link/clock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zam {

// A failure of the port itself (adapter unplugged, read or write refused), as opposed to a
// time-out, which is an ordinary result. It ends the command with the port's own message.
class PortError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Why a port did not open, for scripts that act on it.
enum class OpenFailure { Other, Missing, Denied, Busy };

// Opening failed: what() holds the system's reason, which may be empty.
class PortOpenError : public PortError
{
public:
    explicit PortOpenError(const std::string &reason, OpenFailure kind = OpenFailure::Other)
        : PortError(reason)
        , m_kind(kind)
    {
    }
    OpenFailure kind() const { return m_kind; }

private:
    OpenFailure m_kind;
};

// The module's time-outs, fixed by its protocol.
inline constexpr std::chrono::milliseconds kReadInterval { 50 };
constexpr std::chrono::milliseconds readTimeout(std::size_t count)
{
    return std::chrono::milliseconds(50 * static_cast<long long>(count) + 200);
}
constexpr std::chrono::milliseconds writeTimeout(std::size_t count)
{
    return std::chrono::milliseconds(100 * static_cast<long long>(count) + 1000);
}

// One character on the line at 9600 bit/s: a start bit, 8 data bits, a stop bit.
inline constexpr std::chrono::microseconds kCharacterTime { 1042 };
// A byte that follows a reply without a pause arrives one character time after the reply's last
// byte; half a character more leaves room for the moment the read took to return.
inline constexpr std::chrono::microseconds kQuietAfterReply = kCharacterTime * 3 / 2;
// A transfer ends only after the line has been quiet this long behind its last reply: a reply
// doubled too slowly for kQuietAfterReply to see leaves every later reply one behind, and the
// last of them still to come.
inline constexpr std::chrono::microseconds kQuietAfterTransfer = kReadInterval;

// A serial line to the module: 9600 8N1 with RTS/CTS, open only for one transaction.
class Port
{
public:
    virtual ~Port() = default;

    // Throws PortOpenError when the port cannot be opened; does nothing when it is open.
    virtual void open() = 0;
    // Drops anything pending and closes; afterwards connected() is false.
    virtual void close() = 0;
    virtual bool connected() const = 0;

    // Received bytes waiting to be read.
    virtual std::size_t inputCount() = 0;

    // Ends when count bytes have arrived, kReadInterval after a byte with no further byte, or
    // readTimeout(count) after it began; returns how many bytes it stored.
    virtual std::size_t read(std::uint8_t *buffer, std::size_t count) = 0;

    // Ends when all bytes have left the computer or writeTimeout(count) after it began; returns
    // how many left. What is still unsent at the time-out is discarded, never sent later.
    virtual std::size_t write(const std::uint8_t *buffer, std::size_t count) = 0;

    // Waits until window has passed with no byte received, or until a byte is waiting; false as
    // soon as one is (it stays waiting).
    virtual bool staysQuiet(std::chrono::microseconds window) = 0;

    // The time the port's reads and writes keep, by which the link tells whether a byte came
    // sooner than a module on a 9600 bit/s line could have sent it. A port without one (the
    // default) has each reply's quiet window waited out before the next request goes out.
    virtual const Clock *lineClock() const { return nullptr; }
};

// Closes the port when a transaction ends, also by an exception.
class PortCloser
{
public:
    explicit PortCloser(Port &port)
        : m_port(port)
    {
    }
    ~PortCloser()
    {
        try {
            m_port.close();
        } catch (...) {
            // Closing after a failure must not hide the failure.
        }
    }
    PortCloser(const PortCloser &) = delete;
    PortCloser &operator=(const PortCloser &) = delete;

private:
    Port &m_port;
};

} // namespace zam
