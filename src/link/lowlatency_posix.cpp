// The low-latency settings through Linux's serial ioctl and the FTDI driver's sysfs timer.
#include "link/lowlatency.h"

#include <cerrno>
#include <climits>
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
    char text[16] {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    const int error = n < 0 ? errno : 0;
    ::close(fd);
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
    return n == static_cast<ssize_t>(text.size()) ? 0 : (error ? error : EIO);
}
