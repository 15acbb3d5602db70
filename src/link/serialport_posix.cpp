// The driver's queues through the terminal ioctls.
#include "link/serialport.h"

#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString SerialPort::systemLocation(const QString &location)
{
    return location;
}

void SerialPort::takeArrived()
{
    // QSerialPort reads only when it is waited on; the rest is in the driver's count.
}

std::optional<std::size_t> SerialPort::driverInput(QString &error)
{
    int queued = 0;
    if (::ioctl(m_port->handle(), FIONREAD, &queued) < 0) {
        error = systemReason(errno);
        return std::nullopt;
    }
    return static_cast<std::size_t>(queued);
}

std::optional<std::size_t> SerialPort::driverOutput(QString &error)
{
    int queued = 0;
    if (::ioctl(m_port->handle(), TIOCOUTQ, &queued) < 0) {
        // Pseudo-terminals report no queue.
        if (errno == ENOTTY || errno == EINVAL)
            return 0;
        error = systemReason(errno);
        return std::nullopt;
    }
    return static_cast<std::size_t>(queued);
}

int SerialPort::tuningHandle() const
{
    return m_port->handle();
}
