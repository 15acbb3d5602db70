#include "link/serialport.h"

#include "link/openfailure.h"

#include <QSerialPort>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <type_traits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace {

using std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// One byte on a 9600 bit/s line with a start and a stop bit.
constexpr auto kByteTime = std::chrono::microseconds(1042);

// Qt waits in whole milliseconds; round up so a wait never ends before its deadline.
int waitMs(steady_clock::duration remaining)
{
    const auto ms = std::chrono::ceil<Ms>(remaining).count();
    return static_cast<int>(std::clamp<long long>(ms, 1, 1'000'000));
}

// The port's descriptor as the low-latency layer takes it; Windows' layer asks nothing of it.
template <typename Handle> int descriptor(Handle handle)
{
    if constexpr (std::is_pointer_v<Handle>)
        return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
    else
        return static_cast<int>(handle);
}

} // namespace

SerialPort::SerialPort(const QString &location)
    : m_location(location)
{
}

SerialPort::~SerialPort()
{
    close();
}

void SerialPort::open()
{
    if (connected())
        return;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(m_location);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::HardwareControl);
    // QSerialPort opens exclusively (a lock file and TIOCEXCL) and in raw mode.
    if (!port->open(QIODevice::ReadWrite)) {
        const bool refused = port->error() == QSerialPort::PermissionError;
        throw zam::PortOpenError(
            openFailureReason(m_location, refused, port->errorString()).toStdString(),
            openFailureKind(m_location, refused));
    }
    m_port = std::move(port);
    // Every reply is a few bytes: without this the driver and an FTDI adapter hold each one
    // back for milliseconds, across the hundred exchanges of a Get.
    m_lowLatency = std::make_unique<LowLatency>(
        m_tuning ? *m_tuning : LineTuning::system(), [this](const std::string &line) {
            if (m_traceLine)
                m_traceLine(QString::fromStdString(line));
        });
    m_lowLatency->apply(descriptor(m_port->handle()), m_location.toStdString());
    try {
        // Whether the driver reports the modem lines decides how a write is judged; a
        // pseudo-terminal has none.
        m_port->pinoutSignals();
        m_modemLines = m_port->error() == QSerialPort::NoError;
        m_port->clearError();
        zam::holdDtrOff(*this);
        m_port->clearError();
    } catch (const zam::PortOpenError &e) {
        close();
        throw zam::PortOpenError(
            QStringLiteral("%1: %2").arg(m_location, QString::fromUtf8(e.what())).toStdString());
    }
}

bool SerialPort::clearToSend()
{
    const QSerialPort::PinoutSignals lines = m_port->pinoutSignals();
    if (m_port->error() != QSerialPort::NoError)
        fail("reading the modem lines");
    return lines.testFlag(QSerialPort::ClearToSendSignal);
}

bool SerialPort::setDataTerminalReady(bool on)
{
    return m_port->setDataTerminalReady(on);
}

void SerialPort::waitForOutput(std::size_t unsent, zam::Clock::Duration deadline)
{
    const auto now = m_clock.now();
    if (m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(waitMs(deadline - now))) {
            if (m_port->error() != QSerialPort::TimeoutError)
                fail("writing");
            m_port->clearError();
        }
        return;
    }
    // Only the driver's queue, or the adapter waiting for CTS, is left; neither signals anything,
    // so look again once the queued bytes could have gone.
    const auto drain = std::max<zam::Clock::Duration>(kByteTime * unsent, Ms(2));
    m_clock.sleepUntil(std::min(deadline, now + drain));
}

void SerialPort::discardOutput()
{
    if (!m_port->clear(QSerialPort::Output))
        fail("discarding output");
}

void SerialPort::close()
{
    if (!m_port)
        return;
    // Given back also after a failed transfer: a latency timer left at 1 ms would outlive us.
    if (m_lowLatency && m_port->isOpen())
        m_lowLatency->restore(descriptor(m_port->handle()));
    m_lowLatency.reset();
    if (m_port->isOpen())
        m_port->close();
    m_port.reset();
}

bool SerialPort::connected() const
{
    return m_port && m_port->isOpen();
}

void SerialPort::fail(const char *operation)
{
    const QString text
        = QStringLiteral("Serial port %1: %2 failed: %3")
              .arg(m_location, QString::fromLatin1(operation), m_port->errorString());
    throw zam::PortError(text.toStdString());
}

std::size_t SerialPort::inputCount()
{
    if (!connected())
        throw zam::PortError("Serial port " + m_location.toStdString() + " is not open");
    auto count = static_cast<std::size_t>(m_port->bytesAvailable());
#ifdef Q_OS_UNIX
    // Bytes the driver holds that QSerialPort has not fetched yet.
    int queued = 0;
    if (::ioctl(m_port->handle(), FIONREAD, &queued) < 0) {
        throw zam::PortError(QStringLiteral("Serial port %1: counting input failed: %2")
                                 .arg(m_location, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
    }
    count += static_cast<std::size_t>(queued);
#else
    if (count == 0 && !m_port->waitForReadyRead(0) && m_port->error() != QSerialPort::TimeoutError)
        fail("counting input");
    m_port->clearError();
    count = static_cast<std::size_t>(m_port->bytesAvailable());
#endif
    return count;
}

std::size_t SerialPort::read(std::uint8_t *buffer, std::size_t count)
{
    if (!connected())
        throw zam::PortError("Serial port " + m_location.toStdString() + " is not open");
    const auto start = steady_clock::now();
    const auto total = start + zam::readTimeout(count);
    auto lastByte = start;
    std::size_t got = 0;
    for (;;) {
        if (m_port->bytesAvailable() > 0) {
            const qint64 n = m_port->read(
                reinterpret_cast<char *>(buffer + got), static_cast<qint64>(count - got));
            if (n < 0)
                fail("reading");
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
                fail("reading");
            m_port->clearError();
        }
    }
}

bool SerialPort::staysQuiet(std::chrono::microseconds window)
{
    // Qt waits for input in whole milliseconds, longer than the windows asked for here: look in
    // short steps instead, and once more after the last.
    constexpr auto kStep = std::chrono::microseconds(250);
    const auto deadline = m_clock.now() + window;
    for (;;) {
        if (inputCount() != 0)
            return false;
        const auto now = m_clock.now();
        if (now >= deadline)
            return true;
        m_clock.sleepUntil(std::min<zam::Clock::Duration>(deadline, now + kStep));
    }
}

std::size_t SerialPort::unsentCount()
{
    auto unsent = static_cast<std::size_t>(m_port->bytesToWrite());
#ifdef Q_OS_UNIX
    // The driver takes bytes while the module holds CTS off; they have not left until its queue
    // is empty. Pseudo-terminals report no queue.
    int queued = 0;
    if (::ioctl(m_port->handle(), TIOCOUTQ, &queued) < 0) {
        if (errno != ENOTTY && errno != EINVAL)
            throw zam::PortError(QStringLiteral("Serial port %1: counting output failed: %2")
                                     .arg(m_location, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
        queued = 0;
    }
    unsent += static_cast<std::size_t>(queued);
#endif
    return unsent;
}

std::size_t SerialPort::write(const std::uint8_t *buffer, std::size_t count)
{
    if (!connected())
        throw zam::PortError("Serial port " + m_location.toStdString() + " is not open");
    const auto started = m_clock.now();
    if (m_port->write(reinterpret_cast<const char *>(buffer), static_cast<qint64>(count))
        != static_cast<qint64>(count))
        fail("writing");
    return zam::finishWrite(*this, count, started);
}
