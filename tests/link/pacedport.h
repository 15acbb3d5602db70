#pragma once

// A 9600 bit/s line on a virtual clock: every byte takes its character time, a request reaches
// the module only once its last byte has left, and each reply byte arrives one character time
// after the one before, as on a real adapter and module. It shows what a pseudo-terminal cannot
// time: a byte that comes a few milliseconds behind a reply while the next request goes out, a
// module that answers at once, and a write that returns late because the system kept the
// thread waiting.

#include "link/clock.h"
#include "link/port.h"
#include "module.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <utility>
#include <vector>

class PacedPort : public zam::Port
{
public:
    using Duration = zam::Clock::Duration;

    VirtualModule module;
    zam::VirtualClock clock;
    Duration turnaround {}; // from a request's last byte to the reply's first leaving the module
    Duration writeLate {}; // how long after its bytes have left a write returns
    Duration lookLate {}; // how long the thread is kept waiting before each look at the input
    // An adapter that hands what it received over only at the end of each such period (its
    // latency timer), several bytes at once; zero: each byte as it arrives.
    Duration handsOverEvery {};
    // Bytes the module sends, unasked, `tailAfter` behind its reply to the request `tailTo`.
    std::vector<std::uint8_t> tailTo;
    std::vector<std::uint8_t> tail;
    Duration tailAfter {};
    int writes = 0;

    void open() override { m_open = true; }
    void close() override
    {
        m_open = false;
        module.endTransaction();
    }
    bool connected() const override { return m_open; }
    const zam::Clock *lineClock() const override { return &clock; }

    std::size_t inputCount() override
    {
        clock.sleepUntil(clock.now() + lookLate);
        return static_cast<std::size_t>(std::count_if(m_input.begin(), m_input.end(),
            [&](const auto &byte) { return byte.first <= clock.now(); }));
    }

    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        const Duration began = clock.now();
        Duration last = began;
        std::size_t got = 0;
        while (got < count) {
            if (!m_input.empty() && m_input.front().first <= clock.now()) {
                buffer[got++] = m_input.front().second;
                last = m_input.front().first;
                m_input.pop_front();
                continue;
            }
            // The read's own time-outs: kReadInterval after a byte, readTimeout(count) in all.
            const Duration gives = got == 0 ? began + Duration(zam::readTimeout(count))
                                            : std::min(last + Duration(zam::kReadInterval),
                                                began + Duration(zam::readTimeout(count)));
            if (m_input.empty() || m_input.front().first > gives) {
                clock.sleepUntil(gives);
                break;
            }
            clock.sleepUntil(m_input.front().first);
        }
        return got;
    }

    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        ++writes;
        const Duration left = clock.now() + Duration(zam::kCharacterTime) * count;
        std::vector<std::uint8_t> request(buffer, buffer + count);
        for (std::size_t i = 0; i < count; ++i) {
            if (const auto exchange = module.feed(buffer[i])) {
                Duration at = std::max(left + turnaround, m_lineFree);
                for (std::uint8_t byte : exchange->reply)
                    m_input.emplace_back(handedOver(at += Duration(zam::kCharacterTime)), byte);
                m_lineFree = at;
                if (request == tailTo) {
                    at += tailAfter;
                    for (std::uint8_t byte : tail)
                        m_input.emplace_back(handedOver(at += Duration(zam::kCharacterTime)), byte);
                    m_lineFree = at;
                }
            }
        }
        std::stable_sort(m_input.begin(), m_input.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
        clock.sleepUntil(left + writeLate);
        return count;
    }

    bool staysQuiet(std::chrono::microseconds window) override
    {
        const Duration deadline = clock.now() + Duration(window);
        if (!m_input.empty() && m_input.front().first <= deadline) {
            clock.sleepUntil(m_input.front().first);
            return false;
        }
        clock.sleepUntil(deadline);
        return true;
    }

private:
    Duration handedOver(Duration arrived) const
    {
        if (handsOverEvery == Duration::zero())
            return arrived;
        return (arrived + handsOverEvery - Duration(1)) / handsOverEvery * handsOverEvery;
    }

    bool m_open = false;
    std::deque<std::pair<Duration, std::uint8_t>> m_input; // each byte with when it arrives
    Duration m_lineFree {}; // when the module's side of the line is next free
};
