// The line on QSerialPort, waited on without an event loop; the driver's queues through the
// terminal ioctls.
#include "link/serialport_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// Qt waits in whole milliseconds; round up so a wait never ends before its deadline.
int waitMs(steady_clock::duration remaining)
{
    const auto ms = std::chrono::ceil<Ms>(remaining).count();
    return static_cast<int>(std::clamp<long long>(ms, 1, 1'000'000));
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Where QSerialPort would open a name: "ttyUSB0" and "pts/3" are under /dev.
QString systemLocation(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./"))
        || name.startsWith(QLatin1String("../")))
        return name;
    return QStringLiteral("/dev/") + name;
}

class PosixLine final : public SerialPort::Line
{
public:
    PosixLine(std::unique_ptr<QSerialPort> port, int lock)
        : m_port(std::move(port))
        , m_lock(lock)
    {
    }
    ~PosixLine() override { close(); }

    void close() override
    {
        m_port->close();
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
    }
    bool isOpen() const override { return m_port->isOpen(); }
    int tuningHandle() const override { return m_port->handle(); }

    std::optional<bool> clearToSend() override
    {
        const QSerialPort::PinoutSignals lines = m_port->pinoutSignals();
        if (m_port->error() != QSerialPort::NoError)
            return failed();
        return lines.testFlag(QSerialPort::ClearToSendSignal);
    }

    bool setDataTerminalReady(bool on) override
    {
        const bool set = m_port->setDataTerminalReady(on);
        m_port->clearError();
        return set;
    }

    std::optional<std::size_t> inputCount() override
    {
        // Bytes the driver holds that QSerialPort has not fetched yet.
        int queued = 0;
        if (::ioctl(m_port->handle(), FIONREAD, &queued) < 0) {
            error = systemReason(errno);
            return std::nullopt;
        }
        return static_cast<std::size_t>(m_port->bytesAvailable())
            + static_cast<std::size_t>(queued);
    }

    std::optional<std::size_t> read(std::uint8_t *buffer, std::size_t count) override
    {
        const auto start = steady_clock::now();
        const auto total = start + zam::readTimeout(count);
        auto lastByte = start;
        std::size_t got = 0;
        for (;;) {
            if (m_port->bytesAvailable() > 0) {
                const qint64 n = m_port->read(
                    reinterpret_cast<char *>(buffer + got), static_cast<qint64>(count - got));
                if (n < 0)
                    return failed();
                if (n > 0) {
                    got += static_cast<std::size_t>(n);
                    lastByte = steady_clock::now();
                }
            }
            if (got == count)
                return got;
            const auto deadline = got > 0 ? std::min(total, lastByte + zam::kReadInterval) : total;
            const auto now = steady_clock::now();
            if (now >= deadline)
                return got;
            // Returns as soon as bytes arrive: it waits on the handle, not in steps.
            if (!m_port->waitForReadyRead(waitMs(deadline - now))) {
                if (m_port->error() != QSerialPort::TimeoutError)
                    return failed();
                m_port->clearError();
            }
        }
    }

    bool write(const std::uint8_t *buffer, std::size_t count) override
    {
        // QSerialPort keeps what the driver does not take yet, and hands it over while waited on.
        if (m_port->write(reinterpret_cast<const char *>(buffer), static_cast<qint64>(count))
            == static_cast<qint64>(count))
            return true;
        error = m_port->errorString();
        return false;
    }

    std::optional<std::size_t> unsentCount() override
    {
        // Pseudo-terminals report no queue.
        int queued = 0;
        if (::ioctl(m_port->handle(), TIOCOUTQ, &queued) < 0) {
            if (errno != ENOTTY && errno != EINVAL) {
                error = systemReason(errno);
                return std::nullopt;
            }
            queued = 0;
        }
        return static_cast<std::size_t>(m_port->bytesToWrite()) + static_cast<std::size_t>(queued);
    }

    std::optional<bool> waitForHanded(zam::Clock::Duration deadline) override
    {
        if (m_port->bytesToWrite() <= 0)
            return false;
        const auto now = steady_clock::now().time_since_epoch();
        if (!m_port->waitForBytesWritten(waitMs(deadline - now))) {
            if (m_port->error() != QSerialPort::TimeoutError)
                return failed();
            m_port->clearError();
        }
        return true;
    }

    bool discardOutput() override
    {
        if (m_port->clear(QSerialPort::Output))
            return true;
        error = m_port->errorString();
        return false;
    }

private:
    std::nullopt_t failed()
    {
        error = m_port->errorString();
        m_port->clearError();
        return std::nullopt;
    }

    std::unique_ptr<QSerialPort> m_port;
    int m_lock; // holds the lock on the device for as long as the line is open
};

} // namespace

std::unique_ptr<SerialPort::Line> SerialPort::Line::open(
    const QString &location, OpenFailure &failure)
{
    // One device has many names (ttyUSB0, a by-id and a by-path link): it is locked and opened
    // as the node itself, so that every name of it meets the same locks.
    const QString path = systemLocation(location);
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QString node = resolved.isEmpty() ? path : resolved;
    // Root passes TIOCEXCL, and a lock file is only a convention: a lock on the device itself,
    // which every zamcfg process takes before it touches the line's settings, keeps a second
    // one off the line whatever it runs as and whatever name it was given.
    const int lock
        = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (lock < 0) {
        const int error = errno;
        failure.refused = error == EACCES || error == EPERM || error == EBUSY;
        failure.error = systemReason(error);
        return nullptr;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lock);
        failure.refused = true;
        failure.held = error == EWOULDBLOCK;
        failure.error = systemReason(error);
        return nullptr;
    }
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(node);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::HardwareControl);
    // QSerialPort opens exclusively (a lock file and TIOCEXCL) and in raw mode.
    if (!port->open(QIODevice::ReadWrite)) {
        failure.refused = port->error() == QSerialPort::PermissionError;
        failure.error = port->errorString();
        ::close(lock);
        return nullptr;
    }
    return std::make_unique<PosixLine>(std::move(port), lock);
}
