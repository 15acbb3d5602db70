#pragma once

#include "link/lowlatency.h"
#include "link/port.h"
#include "link/serialline.h"

#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

// The module's port on QSerialPort: 9600 8N1, RTS/CTS, DTR off, exclusive, raw bytes. It runs
// no event loop: every read and write waits on the port's handle until its deadline.
class SerialPort : public zam::Port, private zam::SerialLine
{
public:
    // location: where the system opens the port (a device path such as /dev/ttyUSB0).
    explicit SerialPort(const QString &location);
    ~SerialPort() override;

    void open() override;
    void close() override;
    bool connected() const override;
    std::size_t inputCount() override;
    std::size_t read(std::uint8_t *buffer, std::size_t count) override;
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override;
    bool staysQuiet(std::chrono::microseconds window) override;

    QString location() const { return m_location; }

    // Where the low-latency settings are asked for; the system's layer unless a test sets one.
    void setTuning(LineTuning *tuning) { m_tuning = tuning; }
    // Receives a line for each low-latency setting asked for, granted, refused or given back.
    void setTrace(std::function<void(const QString &)> trace) { m_traceLine = std::move(trace); }

private:
    [[noreturn]] void fail(const char *operation);

    // The driver as a write sees it.
    bool reportsModemLines() override { return m_modemLines; }
    bool clearToSend() override;
    bool setDataTerminalReady(bool on) override;
    // Bytes written but not yet on the line: ours plus the driver's output queue.
    std::size_t unsentCount() override;
    void waitForOutput(std::size_t unsent, zam::Clock::Duration deadline) override;
    void discardOutput() override;
    zam::Clock &timeSource() override { return m_clock; }

    QString m_location;
    std::unique_ptr<QSerialPort> m_port;
    bool m_modemLines = false;
    zam::SteadyClock m_clock;
    LineTuning *m_tuning = nullptr;
    std::function<void(const QString &)> m_traceLine;
    std::unique_ptr<LowLatency> m_lowLatency; // while open
};
