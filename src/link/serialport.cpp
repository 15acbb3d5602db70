#include "link/serialport.h"

#include "link/openfailure.h"
#include "link/serialport_p.h"

#include <algorithm>
#include <chrono>

namespace {

using Ms = std::chrono::milliseconds;

// One byte on a 9600 bit/s line with a start and a stop bit.
constexpr auto kByteTime = std::chrono::microseconds(1042);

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
    Line::OpenFailure failure;
    std::unique_ptr<Line> line = Line::open(m_location, failure);
    if (!line && failure.held)
        throw zam::PortOpenError(heldReason(m_location).toStdString(), zam::OpenFailure::Busy);
    if (!line) {
        throw zam::PortOpenError(
            openFailureReason(m_location, failure.refused, failure.error).toStdString(),
            openFailureKind(m_location, failure.refused));
    }
    m_line = std::move(line);
    // Every reply is a few bytes: without this the driver and an FTDI adapter hold each one
    // back for milliseconds, across the hundred exchanges of a Get.
    m_lowLatency = std::make_unique<LowLatency>(
        m_tuning ? *m_tuning : LineTuning::system(), [this](const std::string &text) {
            if (m_traceLine)
                m_traceLine(QString::fromStdString(text));
        });
    m_lowLatency->apply(m_line->tuningHandle(), m_location.toStdString());
    try {
        // Whether the driver reports the modem lines decides how a write is judged; a
        // pseudo-terminal has none.
        m_modemLines = m_line->clearToSend().has_value();
        zam::holdDtrOff(*this);
    } catch (const zam::PortOpenError &e) {
        close();
        throw zam::PortOpenError(
            QStringLiteral("%1: %2").arg(m_location, QString::fromUtf8(e.what())).toStdString());
    }
}

void SerialPort::close()
{
    if (!m_line)
        return;
    // Given back also after a failed transfer: a latency timer left at 1 ms would outlive us.
    if (m_lowLatency && m_line->isOpen())
        m_lowLatency->restore(m_line->tuningHandle());
    m_lowLatency.reset();
    if (m_line->isOpen())
        m_line->close();
    m_line.reset();
}

bool SerialPort::connected() const
{
    return m_line && m_line->isOpen();
}

SerialPort::Line &SerialPort::line()
{
    if (!connected())
        throw zam::PortError("Serial port " + m_location.toStdString() + " is not open");
    return *m_line;
}

void SerialPort::fail(const char *operation)
{
    const QString text = QStringLiteral("Serial port %1: %2 failed: %3")
                             .arg(m_location, QString::fromLatin1(operation), m_line->error);
    throw zam::PortError(text.toStdString());
}

bool SerialPort::clearToSend()
{
    const std::optional<bool> cts = m_line->clearToSend();
    if (!cts)
        fail("reading the modem lines");
    return *cts;
}

bool SerialPort::setDataTerminalReady(bool on)
{
    return m_line->setDataTerminalReady(on);
}

std::size_t SerialPort::inputCount()
{
    const std::optional<std::size_t> count = line().inputCount();
    if (!count)
        fail("counting input");
    return *count;
}

std::size_t SerialPort::read(std::uint8_t *buffer, std::size_t count)
{
    const std::optional<std::size_t> got = line().read(buffer, count);
    if (!got)
        fail("reading");
    return *got;
}

bool SerialPort::staysQuiet(std::chrono::microseconds window)
{
    // The system waits for input in whole milliseconds at best, longer than the windows asked
    // for here: look in short steps instead, and once more after the last.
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

std::size_t SerialPort::write(const std::uint8_t *buffer, std::size_t count)
{
    Line &port = line();
    const auto started = m_clock.now();
    if (!port.write(buffer, count))
        fail("writing");
    return zam::finishWrite(*this, count, started);
}

std::size_t SerialPort::unsentCount()
{
    // The driver takes bytes while the module holds CTS off; they have not left until its queue
    // is empty.
    const std::optional<std::size_t> unsent = m_line->unsentCount();
    if (!unsent)
        fail("counting output");
    return *unsent;
}

void SerialPort::waitForOutput(std::size_t unsent, zam::Clock::Duration deadline)
{
    const auto now = m_clock.now();
    const std::optional<bool> waited = m_line->waitForHanded(deadline);
    if (!waited)
        fail("writing");
    if (*waited)
        return;
    // Only the driver's queue, or the adapter waiting for CTS, is left; neither signals anything,
    // so look again once the queued bytes could have gone.
    const auto drain = std::max<zam::Clock::Duration>(kByteTime * unsent, Ms(2));
    m_clock.sleepUntil(std::min(deadline, now + drain));
}

void SerialPort::discardOutput()
{
    if (!m_line->discardOutput())
        fail("discarding output");
}
