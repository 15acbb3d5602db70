#pragma once

#include <chrono>

namespace zam {

// Where the ports take their time from, so that a test port can run on a virtual clock and a
// time-out of 1.4 s costs the test nothing.
class Clock
{
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~Clock() = default;
    virtual Duration now() const = 0;
    // Waits (or, for a virtual clock, advances) until now() >= deadline.
    virtual void sleepUntil(Duration deadline) = 0;
};

class SteadyClock : public Clock
{
public:
    Duration now() const override;
    void sleepUntil(Duration deadline) override;
};

class VirtualClock : public Clock
{
public:
    Duration now() const override { return m_now; }
    void sleepUntil(Duration deadline) override
    {
        if (deadline > m_now)
            m_now = deadline;
    }
    void advance(Duration by) { m_now += by; }

private:
    Duration m_now {};
};

} // namespace zam
