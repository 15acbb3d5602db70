#pragma once

// A port for what a pseudo-terminal cannot show: a module that never raises CTS, a USB adapter
// that does CTS flow control in its chip, a driver that refuses DTR, a port that will not open,
// an adapter pulled out mid-transfer. It answers as the virtual module does and keeps time on a
// virtual clock, so a 1.4 s time-out costs nothing. Its writes are judged by the same rule as the
// serial port's.

#include "link/clock.h"
#include "link/port.h"
#include "link/serialline.h"
#include "module.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

class FakePort : public zam::Port, private zam::SerialLine
{
public:
    VirtualModule module;
    zam::VirtualClock clock;
    bool cts = true; // false: the module holds CTS off and takes no byte
    int ctsOffFromWrite = -1; // CTS drops before this write (counted from 0), -1: never
    std::chrono::milliseconds ctsOnAt { -1 }; // CTS comes (back) at this virtual time
    // A USB adapter: the driver reports the modem lines, and the chip takes every byte at once,
    // so the driver's queue is empty whether or not the module takes them. Otherwise the line is
    // like a pseudo-terminal: no modem lines, and unsent bytes stay in the driver's queue.
    bool adapter = false;
    bool dtrRefused = false;
    bool dtr = true; // opening a port raises DTR
    int discards = 0;
    std::vector<std::size_t> writeResults; // what each write returned
    std::vector<zam::Clock::Duration> writeTimes; // when each write began
    bool opens = true;
    std::string openReason = "The device is busy.";
    int failAtWrite = -1; // the write (counted from 0 over the port's life) that raises PortError
    int writes = 0;
    std::size_t bytesRead = 0; // every byte a read took, over the port's life
    int opened = 0;
    int closed = 0;

    void open() override
    {
        if (m_open)
            return;
        if (!opens)
            throw zam::PortOpenError(openReason);
        m_open = true;
        dtr = true;
        try {
            zam::holdDtrOff(*this);
        } catch (...) {
            m_open = false;
            throw;
        }
        ++opened;
    }
    void close() override
    {
        if (m_open)
            ++closed;
        m_open = false;
        module.endTransaction();
    }
    bool connected() const override { return m_open; }
    std::size_t inputCount() override
    {
        requireOpen();
        flood();
        return m_input.size();
    }
    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        requireOpen();
        flood();
        const std::size_t got = std::min(count, m_input.size());
        std::copy_n(m_input.begin(), got, buffer);
        m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(got));
        bytesRead += got;
        // The bytes are taken to have arrived at once; a short read waits out its time-out.
        if (got == 0)
            clock.advance(zam::readTimeout(count));
        else if (got < count)
            clock.advance(zam::kReadInterval);
        return got;
    }
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        requireOpen();
        if (writes == ctsOffFromWrite)
            cts = false;
        writeTimes.push_back(clock.now());
        if (writes++ == failAtWrite)
            throw zam::PortError("Serial port /dev/ttyFAKE0: writing failed: device unplugged");
        // A late copy of the last reply arrives while the next request goes out.
        arriveLate();
        m_held.insert(m_held.end(), buffer, buffer + count);
        deliver();
        const std::size_t sent = zam::finishWrite(*this, count, writeTimes.back());
        writeResults.push_back(sent);
        return sent;
    }

    // The module's bytes arrive with the write that asked for them, all at once: a wait for
    // more that might come later costs no time, and finds only what is already there, or a late
    // copy of a reply when the wait is long enough for it.
    bool staysQuiet(std::chrono::microseconds window) override
    {
        requireOpen();
        flood();
        if (window >= std::chrono::milliseconds(kLateAfterMs))
            arriveLate();
        return m_input.empty();
    }

    void addInput(std::initializer_list<std::uint8_t> bytes)
    {
        m_input.insert(m_input.end(), bytes);
    }

private:
    void requireOpen() const
    {
        if (!m_open)
            throw zam::PortError("port not open");
    }

    // A flooding module's bytes never run out: there is always more than a reply's worth.
    void flood()
    {
        while (module.flooding() && !module.answersNothing && m_input.size() < 64)
            m_input.push_back(module.floodByte());
    }

    // The module takes what is held once CTS is on.
    void deliver()
    {
        if (ctsOnAt.count() >= 0 && clock.now() >= ctsOnAt)
            cts = true;
        if (!cts)
            return;
        for (std::uint8_t byte : m_held) {
            if (auto exchange = module.feed(byte)) {
                m_input.insert(m_input.end(), exchange->reply.begin(), exchange->reply.end());
                m_late = exchange->late;
            }
        }
        m_held.clear();
    }

    void arriveLate()
    {
        m_input.insert(m_input.end(), m_late.begin(), m_late.end());
        m_late.clear();
    }

    bool reportsModemLines() override { return adapter; }
    bool clearToSend() override
    {
        deliver();
        return cts;
    }
    bool setDataTerminalReady(bool on) override
    {
        // A pseudo-terminal has no DTR to set.
        if (dtrRefused || !adapter)
            return false;
        dtr = on;
        return true;
    }
    std::size_t unsentCount() override
    {
        deliver();
        return adapter ? 0 : m_held.size();
    }
    void waitForOutput(std::size_t, zam::Clock::Duration deadline) override
    {
        clock.sleepUntil(std::min(deadline, clock.now() + std::chrono::milliseconds(5)));
        deliver();
    }
    void discardOutput() override
    {
        m_held.clear();
        ++discards;
    }
    zam::Clock &timeSource() override { return clock; }

    bool m_open = false;
    std::deque<std::uint8_t> m_input;
    std::vector<std::uint8_t> m_held; // written, not yet taken by the module
    std::vector<std::uint8_t> m_late; // a late copy of the last reply, still to come
};

// Hands the window a port that forwards to one the test keeps.
class PortHandle : public zam::Port
{
public:
    explicit PortHandle(zam::Port &target)
        : m_target(target)
    {
    }
    void open() override { m_target.open(); }
    void close() override { m_target.close(); }
    bool connected() const override { return m_target.connected(); }
    std::size_t inputCount() override { return m_target.inputCount(); }
    std::size_t read(std::uint8_t *b, std::size_t n) override { return m_target.read(b, n); }
    std::size_t write(const std::uint8_t *b, std::size_t n) override
    {
        return m_target.write(b, n);
    }
    bool staysQuiet(std::chrono::microseconds window) override
    {
        return m_target.staysQuiet(window);
    }
    const zam::Clock *lineClock() const override { return m_target.lineClock(); }

private:
    zam::Port &m_target;
};
