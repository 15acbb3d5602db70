#pragma once

// A port for what a pseudo-terminal cannot show: a module that never raises CTS, a port that
// will not open, an adapter pulled out mid-transfer. It answers as the virtual module does and
// keeps time on a virtual clock, so a 1.4 s time-out costs nothing.

#include "link/clock.h"
#include "link/port.h"
#include "module.h"

#include <algorithm>
#include <deque>
#include <memory>

class FakePort : public zam::Port
{
public:
    VirtualModule module;
    zam::VirtualClock clock;
    bool cts = true; // false: nothing leaves, every write ends at its time-out
    bool opens = true;
    std::string openReason = "The device is busy.";
    int failAtWrite = -1; // the write (counted from 0 over the port's life) that raises PortError
    int writes = 0;
    int opened = 0;
    int closed = 0;

    void open() override
    {
        if (m_open)
            return;
        if (!opens)
            throw zam::PortOpenError(openReason);
        m_open = true;
        ++opened;
    }
    void close() override
    {
        if (m_open)
            ++closed;
        m_open = false;
    }
    bool connected() const override { return m_open; }
    std::size_t inputCount() override
    {
        requireOpen();
        return m_input.size();
    }
    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        requireOpen();
        const std::size_t got = std::min(count, m_input.size());
        std::copy_n(m_input.begin(), got, buffer);
        m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(got));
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
        if (writes++ == failAtWrite)
            throw zam::PortError("Serial port /dev/ttyFAKE0: writing failed: device unplugged");
        if (!cts) {
            clock.advance(zam::writeTimeout(count));
            return 0;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (auto exchange = module.feed(buffer[i]))
                m_input.insert(m_input.end(), exchange->reply.begin(), exchange->reply.end());
        }
        return count;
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

    bool m_open = false;
    std::deque<std::uint8_t> m_input;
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

private:
    zam::Port &m_target;
};
