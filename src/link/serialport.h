#pragma once

#include "link/lowlatency.h"
#include "link/port.h"
#include "link/serialline.h"

#include <QString>

#include <functional>
#include <memory>

// The module's port: 9600 8N1, RTS/CTS, DTR off, exclusive, raw bytes. It runs no event loop:
// every read and write waits on the port until its deadline. The system's side of the line is
// in serialport_posix.cpp (on QSerialPort) and serialport_win.cpp (on the COM port's handle,
// whose driver keeps the module's time-outs).
class SerialPort : public zam::Port, private zam::SerialLine
{
public:
    // location: where the system opens the port: a device path such as /dev/ttyUSB0, or on
    // Windows a port name (COM3, opened as \\.\COM3) or its device path.
    explicit SerialPort(const QString &location);
    ~SerialPort() override;

    void open() override;
    void close() override;
    bool connected() const override;
    std::size_t inputCount() override;
    std::size_t read(std::uint8_t *buffer, std::size_t count) override;
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override;
    bool staysQuiet(std::chrono::microseconds window) override;
    // Only a line with a wire keeps the module's time: the driver of one reports the modem
    // lines. Behind a pseudo-terminal, a byte may come sooner than 9600 bit/s allow.
    const zam::Clock *lineClock() const override { return m_modemLines ? &m_clock : nullptr; }

    QString location() const { return m_location; }

    // Where the low-latency settings are asked for; the system's layer unless a test sets one.
    void setTuning(LineTuning *tuning) { m_tuning = tuning; }
    // Receives a line for each low-latency setting asked for, granted, refused or given back.
    void setTrace(std::function<void(const QString &)> trace) { m_traceLine = std::move(trace); }

    // The open line as each system keeps it (serialport_p.h).
    class Line;

private:
    [[noreturn]] void fail(const char *operation);
    Line &line();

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
    std::unique_ptr<Line> m_line;
    bool m_modemLines = false;
    zam::SteadyClock m_clock;
    LineTuning *m_tuning = nullptr;
    std::function<void(const QString &)> m_traceLine;
    std::unique_ptr<LowLatency> m_lowLatency; // while open
};
