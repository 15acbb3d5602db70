/*
 * Takes time from the standard monotonic clock, so changing the system's date moves no deadline.
 */
#include "link/clock.h"

#include <thread>

namespace zam {

Clock::Duration SteadyClock::now() const
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

void SteadyClock::sleepUntil(Duration deadline)
{
    // The deadline counts from now()'s epoch; one already past returns at once.
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(deadline)));
}

} // namespace zam
