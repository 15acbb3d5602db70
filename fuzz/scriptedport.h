// A port whose module is the fuzzer's input: each request written draws its reply, and what
// follows the reply, from the bytes; a log of every exchange lets a target work out what a
// correct transaction must have concluded, independently of the code under test.
#pragma once

#include "link/clock.h"
#include "link/port.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

namespace fuzz {

[[gnu::noinline]] inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The input, read from the front; past its end every byte is 0.
class Bytes
{
public:
    Bytes(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool empty() const { return m_pos >= m_size; }
    std::uint8_t next() { return empty() ? 0 : m_data[m_pos++]; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

struct Exchange
{
    std::vector<std::uint8_t> request; // as far as it left
    std::size_t requested = 0; // the size the caller handed over
    bool waitingBefore = false; // bytes were waiting when the request went out
    std::vector<std::uint8_t> reply; // what arrived at once
    std::vector<std::uint8_t> tail; // what arrived just after it, unasked

    // A reply that can be taken: nothing around it, and exactly the expected frame.
    bool clean() const { return !waitingBefore && tail.empty() && request.size() == requested; }
};

// Before the first request the line may hold stale bytes, or never stop sending. For each
// request, a header byte: 0xFF makes the port itself fail; bit 6 cuts the write short; bits 0-2
// are the length of the reply and bits 3-4 that of a tail that follows it unasked. Once the input
// is used up the module is silent, and the port asks the run to stop.
class ScriptedPort : public zam::Port
{
public:
    ScriptedPort(Bytes &bytes, zam::VirtualClock &clock, std::atomic<bool> *stop = nullptr)
        : m_bytes(bytes)
        , m_clock(clock)
        , m_stop(stop)
    {
        const std::uint8_t start = m_bytes.next();
        m_flood = start == 0xFF;
        if (!m_flood) {
            for (int i = start & 0x07; i > 0; --i)
                m_waiting.push_back(m_bytes.next());
        }
    }

    void open() override
    {
        if (m_bytes.empty())
            stopRun();
        m_open = true;
    }
    void close() override
    {
        m_open = false;
        m_waiting.clear();
        m_tail.clear();
    }
    bool connected() const override { return m_open; }

    std::size_t inputCount() override { return m_flood ? 64 : m_waiting.size(); }

    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        check(m_open);
        m_clock.advance(std::chrono::milliseconds(5));
        if (m_flood) {
            std::fill_n(buffer, count, std::uint8_t { 0x55 });
            m_flooded += count;
            return count;
        }
        const std::size_t got = std::min(count, m_waiting.size());
        for (std::size_t i = 0; i < got; ++i) {
            buffer[i] = m_waiting.front();
            m_waiting.pop_front();
        }
        if (got < count)
            m_clock.advance(zam::readTimeout(count));
        return got;
    }

    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        check(m_open);
        m_clock.advance(std::chrono::milliseconds(5));
        Exchange e;
        e.requested = count;
        e.waitingBefore = inputCount() != 0;
        if (m_bytes.empty()) {
            // The module is gone for good: nothing more will come, so the run may end.
            stopRun();
            e.request.assign(buffer, buffer + count);
            m_log.push_back(e);
            return count;
        }
        const std::uint8_t header = m_bytes.next();
        if (header == 0xFF)
            throw zam::PortError("the adapter was unplugged");
        const std::size_t sent = header & 0x40 ? count / 2 : count;
        e.request.assign(buffer, buffer + sent);
        if (sent == count) {
            for (int i = header & 0x07; i > 0; --i)
                e.reply.push_back(m_bytes.next());
            for (int i = (header >> 3) & 0x03; i > 0; --i)
                e.tail.push_back(m_bytes.next());
        }
        m_waiting.insert(m_waiting.end(), e.reply.begin(), e.reply.end());
        m_tail.insert(m_tail.end(), e.tail.begin(), e.tail.end());
        m_log.push_back(e);
        return sent;
    }

    bool staysQuiet(std::chrono::microseconds window) override
    {
        if (!m_tail.empty()) {
            m_waiting.insert(m_waiting.end(), m_tail.begin(), m_tail.end());
            m_tail.clear();
            return false;
        }
        if (inputCount() != 0)
            return false;
        m_clock.advance(window);
        return true;
    }

    bool flood() const { return m_flood; }
    std::size_t flooded() const { return m_flooded; }
    const std::vector<Exchange> &log() const { return m_log; }

private:
    void stopRun()
    {
        if (m_stop)
            m_stop->store(true);
    }

    Bytes &m_bytes;
    zam::VirtualClock &m_clock;
    std::atomic<bool> *m_stop;
    bool m_open = false;
    bool m_flood = false;
    std::size_t m_flooded = 0;
    std::deque<std::uint8_t> m_waiting;
    std::deque<std::uint8_t> m_tail;
    std::vector<Exchange> m_log;
};

} // namespace fuzz
