/*
 * Asks the serial driver for quick replies when a port opens and undoes it at close. LineTuning
 * makes the system calls and returns errno values; LowLatency decides what to ask, traces the
 * outcome and remembers the earlier settings. The driver flag and the latency timer are handled
 * independently, so a refusal of one does not stop the other. Only a change that succeeded is
 * remembered, and restore() relies on that, with a descriptor of the same device.
 */
#include "link/lowlatency.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace {

// The FTDI driver's smallest timer, and the one that lets a reply through at once.
constexpr int kFastTimerMs = 1;

std::string reason(int error)
{
    return std::strerror(error);
}

} // namespace

int LineTuning::serialFlags(int fd, int &flags)
{
#ifdef __linux__
    serial_struct serial {};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return errno;
    flags = serial.flags;
    return 0;
#else
    (void)fd;
    (void)flags;
    return ENOTTY;
#endif
}

int LineTuning::setSerialFlags(int fd, int flags)
{
#ifdef __linux__
    // The driver's whole record is read first because TIOCSSERIAL takes all of it: sending a
    // zeroed one with only the flags filled in would ask for other settings to change too.
    serial_struct serial {};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return errno;
    serial.flags = flags;
    if (::ioctl(fd, TIOCSSERIAL, &serial) != 0)
        return errno;
    return 0;
#else
    (void)fd;
    (void)flags;
    return ENOTTY;
#endif
}

std::string LineTuning::latencyTimerPath(const std::string &location)
{
    // Links are followed first, since sysfs knows the device by its kernel name: a link leading to
    // /dev/ttyUSB0 gives /sys/class/tty/ttyUSB0/device/latency_timer.
    char resolved[PATH_MAX];
    if (!::realpath(location.c_str(), resolved))
        return {};
    const std::string device(resolved);
    if (device.rfind("/dev/", 0) != 0)
        return {};
    const std::string path
        = "/sys/class/tty/" + device.substr(device.rfind('/') + 1) + "/device/latency_timer";
    return ::access(path.c_str(), F_OK) == 0 ? path : std::string();
}

int LineTuning::readTimer(const std::string &path, int &ms)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // One byte is held back from the read and stays zero, so atoi() finds an end.
    char text[16] {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    // Kept before close(), which may overwrite errno.
    const int error = n < 0 ? errno : 0;
    ::close(fd);
    // An empty read sets no errno, so it is reported as EIO; 0 would mean success to the caller.
    if (n <= 0)
        return error ? error : EIO;
    ms = std::atoi(text);
    return 0;
}

int LineTuning::writeTimer(const std::string &path, int ms)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const std::string text = std::to_string(ms) + "\n";
    const ssize_t n = ::write(fd, text.data(), text.size());
    const int error = n < 0 ? errno : 0;
    ::close(fd);
    // A short write counts as a failure, with EIO when the system gave no error.
    return n == static_cast<ssize_t>(text.size()) ? 0 : (error ? error : EIO);
}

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

void LowLatency::say(const std::string &line) const
{
    if (m_trace)
        m_trace(line);
}

void LowLatency::apply(int fd, const std::string &location)
{
#ifdef __linux__
    constexpr int kLowLatency = ASYNC_LOW_LATENCY;
#else
    // The same bit as the Linux flag, so a substitute LineTuning sees one value on every platform.
    constexpr int kLowLatency = 1 << 13;
#endif
    int flags = 0;
    int error = m_tuning.serialFlags(fd, flags);
    // Someone else turned it on: m_flagSet stays false, so restore() leaves it on.
    if (error == 0 && (flags & kLowLatency)) {
        say("low latency: asked, already on");
    } else if (error == 0) {
        error = m_tuning.setSerialFlags(fd, flags | kLowLatency);
        int now = 0;
        // Read back because a driver may accept the call and still ignore the flag; only a flag
        // seen set counts as granted.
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
    // Reached by a failure of any of the three calls above; the timer is still tried.
    if (error != 0)
        say("low latency: asked, refused (" + reason(error) + ")");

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
    // Set only after the write succeeded; a path that is not empty tells restore() there is a
    // timer to put back.
    m_timerPath = path;
    m_timerBefore = ms;
    say("latency timer: " + std::to_string(ms) + " ms, asked 1 ms, granted");
}

void LowLatency::restore(int fd)
{
    if (m_flagSet) {
        // Cleared before the attempt, so a second call does nothing even when this one is refused.
        m_flagSet = false;
        if (const int e = m_tuning.setSerialFlags(fd, m_flagsBefore); e != 0)
            say("low latency: could not be given back (" + reason(e) + ")");
        else
            say("low latency: given back");
    }
    if (!m_timerPath.empty()) {
        // Copied because the member is cleared before the write, for the same reason as the flag.
        const std::string path = m_timerPath;
        const int ms = m_timerBefore;
        m_timerPath.clear();
        if (const int e = m_tuning.writeTimer(path, ms); e != 0)
            say("latency timer: could not be restored to " + std::to_string(ms) + " ms ("
                + reason(e) + ")");
        else
            say("latency timer: restored to " + std::to_string(ms) + " ms");
    }
}
