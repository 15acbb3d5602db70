// The driver's queues through ClearCommError; a port name becomes its \\.\ device path.
#include "link/serialport.h"

#include "link/portname.h"

#include <QSerialPort>

#include <windows.h>

namespace {

// Finished reads and the line events that start them, taken in one by one; far more than a
// reply brings, so that a line that never goes quiet cannot keep a count from ending.
constexpr int kMostNotifications = 64;

std::optional<COMSTAT> queues(QSerialPort &port, QString &error)
{
    COMSTAT status {};
    DWORD errors = 0;
    if (!::ClearCommError(port.handle(), &errors, &status)) {
        error = qt_error_string(static_cast<int>(::GetLastError()));
        return std::nullopt;
    }
    return status;
}

} // namespace

QString SerialPort::systemLocation(const QString &location)
{
    return PortName::windowsDevicePath(location);
}

void SerialPort::takeArrived()
{
    // QSerialPort reads through overlapped I/O: a read the driver has finished holds its bytes
    // until the port is waited on, and they are in neither QSerialPort's buffer nor the driver's
    // queue. A wait of no time takes in one finished operation; a time-out says none is left.
    for (int i = 0; i < kMostNotifications; ++i) {
        m_port->clearError();
        if (m_port->waitForReadyRead(0))
            continue;
        if (m_port->error() == QSerialPort::TimeoutError)
            break;
        if (m_port->error() != QSerialPort::NoError)
            fail("counting input");
    }
    m_port->clearError();
}

std::optional<std::size_t> SerialPort::driverInput(QString &error)
{
    const auto status = queues(*m_port, error);
    if (!status)
        return std::nullopt;
    return static_cast<std::size_t>(status->cbInQue);
}

std::optional<std::size_t> SerialPort::driverOutput(QString &error)
{
    const auto status = queues(*m_port, error);
    if (!status)
        return std::nullopt;
    return static_cast<std::size_t>(status->cbOutQue);
}

int SerialPort::tuningHandle() const
{
    // Windows' low-latency layer asks nothing of the port.
    return -1;
}
