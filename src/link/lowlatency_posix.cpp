// The low-latency settings through Linux's serial ioctl and the FTDI driver's sysfs timer.
#include "link/lowlatency.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

std::string LineTuning::noLowLatencySetting()
{
    return {};
}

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
    serial_struct serial {};
    // The driver takes the whole structure back, so it is read first and only the flags are
    // changed.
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
    char resolved[PATH_MAX];
    // Follows symbolic links to the real device, so a link to /dev/ttyUSB0 leads to ttyUSB0. A
    // location that does not exist has no timer.
    if (!::realpath(location.c_str(), resolved))
        return {};
    const std::string device(resolved);
    if (device.rfind("/dev/", 0) != 0)
        return {};
    // For /dev/ttyUSB0 this gives /sys/class/tty/ttyUSB0/device/latency_timer.
    const std::string path
        = "/sys/class/tty/" + device.substr(device.rfind('/') + 1) + "/device/latency_timer";
    // Tests existence only; a missing right to write shows later as the errno from writeTimer().
    return ::access(path.c_str(), F_OK) == 0 ? path : std::string();
}

int LineTuning::readTimer(const std::string &path, int &ms)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Zeroed and read one byte short, so the text is always terminated for atoi().
    char text[16] {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    // Saved before close(), which may change errno.
    const int error = n < 0 ? errno : 0;
    ::close(fd);
    // An empty file sets no errno, so it is reported as EIO.
    if (n <= 0)
        return error ? error : EIO;
    ms = std::atoi(text);
    return 0;
}

int LineTuning::writeTimer(const std::string &path, int ms)
{
    // Also called from a signal handler: system calls and the stack only.
    char text[16];
    std::size_t length = 0;
    char digits[12];
    std::size_t count = 0;
    unsigned value = ms < 0 ? 0U : static_cast<unsigned>(ms);
    // Digits come out lowest first and are copied back in reverse: 16 gives '6', '1', then "16"
    // and a newline. An unsigned of 32 bits needs at most 10 digits, so both buffers suffice.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < sizeof digits);
    while (count > 0)
        text[length++] = digits[--count];
    text[length++] = '\n';
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const ssize_t n = ::write(fd, text, length);
    const int error = n < 0 ? errno : 0;
    ::close(fd);
    // A short write counts as a failure too, reported as EIO.
    return n == static_cast<ssize_t>(length) ? 0 : (error ? error : EIO);
}

namespace {

void giveBackAndEnd(int signal)
{
    // The interrupted code may be about to read errno, so the calls made here must not leave their
    // own value in it.
    const int saved = errno;
    LowLatency::giveBackAll();
    errno = saved;
    // The handler was reset on entry: raised again, the signal ends the process as it would
    // have, once this handler returns.
    ::raise(signal);
}

} // namespace

void LowLatency::giveBackOnSignal(int signal)
{
    struct sigaction action
    {
    };
    action.sa_handler = giveBackAndEnd;
    // Puts the default action back as the handler is entered. Without it, the raise in
    // giveBackAndEnd() would only call the handler again and the process would not end.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

void LowLatency::giveBackOnSignals()
{
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        // A signal the parent had ignored (nohup, a background job) stays ignored.
        struct sigaction before
        {
        };
        // Passing no new action only queries the current one. If the query fails, the handler is
        // installed all the same.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        giveBackOnSignal(signal);
    }
}
