/*
 * Asks a serial port's driver for fast replies and later puts back what was changed. apply()
 * records each granted setting in the object, then hold() copies those records and lists the
 * object in g_held, a table of atomic slots shared by the whole process. restore() is the normal
 * way back and unlists the object when it finishes; giveBackAll() walks the table instead when a
 * signal ends the process. All system access goes through LineTuning.
 */
#include "link/lowlatency.h"

#include <array>
#include <atomic>
#include <cstring>
#include <string>

namespace {

// The FTDI driver's smallest timer, and the one that lets a reply through at once.
constexpr int kFastTimerMs = 1;

std::string reason(int error)
{
    return std::strerror(error);
}

// The settings granted and not yet given back, for a signal that ends the process. A few ports
// are open at once at most (one a batch job).
std::array<std::atomic<LowLatency *>, 64> g_held {};

} // namespace

LineTuning &LineTuning::system()
{
    static LineTuning tuning;
    return tuning;
}

LowLatency::LowLatency(LineTuning &tuning, Trace trace)
    : m_tuning(tuning)
    , m_trace(std::move(trace))
{
}

// Only takes the object off the list. The settings themselves go back through restore(), which
// needs the descriptor while it is still open.
LowLatency::~LowLatency()
{
    release();
}

void LowLatency::hold()
{
    // Unlisted first, so that giveBackAll() cannot find this object in the table while the held
    // fields are being rewritten.
    release();
    m_heldFlag = m_flagSet;
    m_heldFlags = m_flagsBefore;
    m_heldTimerPath = m_timerPath;
    m_heldTimer = m_timerBefore;
    // With nothing granted there is nothing to give back, and no slot is used up.
    if (!m_heldFlag && m_heldTimerPath.empty())
        return;
    for (std::atomic<LowLatency *> &slot : g_held) {
        // Set afresh for each slot, because a failed exchange overwrites it with the pointer found
        // there. The exchange also publishes the held fields written above.
        LowLatency *empty = nullptr;
        if (slot.compare_exchange_strong(empty, this))
            return;
    }
}

void LowLatency::release() noexcept
{
    for (std::atomic<LowLatency *> &slot : g_held) {
        LowLatency *self = this;
        slot.compare_exchange_strong(self, nullptr);
    }
}

// Reads the held copies, not the fields restore() clears as it goes, and drops the results because
// nothing can be reported from a signal handler.
void LowLatency::giveBackNow() noexcept
{
    if (m_heldFlag)
        m_tuning.setSerialFlags(m_fd, m_heldFlags);
    if (!m_heldTimerPath.empty())
        m_tuning.writeTimer(m_heldTimerPath, m_heldTimer);
}

void LowLatency::giveBackAll() noexcept
{
    for (std::atomic<LowLatency *> &slot : g_held) {
        // The exchange empties the slot while taking the pointer, so two overlapping calls do not
        // both give back the same entry.
        if (LowLatency *held = slot.exchange(nullptr))
            held->giveBackNow();
    }
}

void LowLatency::say(const std::string &line) const
{
    if (m_trace)
        m_trace(line);
}

void LowLatency::apply(int fd, const std::string &location)
{
    // Stored before hold() lists the object, since giveBackNow() uses it for the ioctl.
    m_fd = fd;
    applyAndTrace(location);
    hold();
}

void LowLatency::applyAndTrace(const std::string &location)
{
    const int fd = m_fd;
    if (const std::string absent = m_tuning.noLowLatencySetting(); !absent.empty()) {
        say("low latency: not asked (" + absent + ")");
        return;
    }
    constexpr int kLowLatency = 1 << 13; // ASYNC_LOW_LATENCY in <linux/serial.h>
    int flags = 0;
    int error = m_tuning.serialFlags(fd, flags);
    if (error == 0 && (flags & kLowLatency)) {
        say("low latency: asked, already on");
    } else if (error == 0) {
        error = m_tuning.setSerialFlags(fd, flags | kLowLatency);
        // A driver may accept the call and still drop the bit, so the flags are read back. With
        // flags 0 the request is 0x2000; if 0 comes back, it counts as not granted and restore()
        // leaves the flags alone.
        int now = 0;
        if (error == 0)
            error = m_tuning.serialFlags(fd, now);
        if (error == 0 && (now & kLowLatency)) {
            m_flagSet = true;
            m_flagsBefore = flags;
            say("low latency: asked, granted");
        } else if (error == 0) {
            say("low latency: asked, not granted (the driver keeps its own)");
        }
    }
    if (error != 0)
        say("low latency: asked, refused (" + reason(error) + ")");

    // The timer is tried whatever became of the flag, as the two settings are independent.
    const std::string path = m_tuning.latencyTimerPath(location);
    if (path.empty())
        return;
    int ms = 0;
    if (const int e = m_tuning.readTimer(path, ms); e != 0) {
        say("latency timer " + path + ": unreadable (" + reason(e) + ")");
        return;
    }
    if (ms <= kFastTimerMs) {
        say("latency timer: " + std::to_string(ms) + " ms, nothing to ask");
        return;
    }
    if (const int e = m_tuning.writeTimer(path, kFastTimerMs); e != 0) {
        say("latency timer: " + std::to_string(ms) + " ms, asked 1 ms, refused (" + reason(e)
            + ")");
        return;
    }
    // Recorded only once the write succeeded. A timer of 16 ms is now 1, and restore() writes 16
    // again.
    m_timerPath = path;
    m_timerBefore = ms;
    say("latency timer: " + std::to_string(ms) + " ms, asked 1 ms, granted");
}

void LowLatency::restore(int fd)
{
    // Until this has put everything back, a signal may still do it; twice does no harm.
    struct Release
    {
        // The destructor runs on every way out of restore(), also when the trace throws.
        LowLatency &self;
        ~Release() { self.release(); }
    } release { *this };
    if (m_flagSet) {
        // Cleared before the call, so a second restore() does not try again even if this one is
        // refused.
        m_flagSet = false;
        if (const int e = m_tuning.setSerialFlags(fd, m_flagsBefore); e != 0)
            say("low latency: could not be given back (" + reason(e) + ")");
        else
            say("low latency: given back");
    }
    if (!m_timerPath.empty()) {
        const std::string path = m_timerPath;
        const int ms = m_timerBefore;
        // Clearing this leaves m_heldTimerPath untouched, which a signal may still need until the
        // object is unlisted.
        m_timerPath.clear();
        if (const int e = m_tuning.writeTimer(path, ms); e != 0)
            say("latency timer: could not be restored to " + std::to_string(ms) + " ms ("
                + reason(e) + ")");
        else
            say("latency timer: restored to " + std::to_string(ms) + " ms");
    }
}
