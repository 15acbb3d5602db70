#pragma once

#include "link/port.h"

#include <QString>

#include <cstdio>

// Ports that wrap the module's port to show what happens on it, each passing every call through.

// Writes every frame sent and received to a stream, in hex, with the wall-clock time to the
// millisecond: "14:03:21.045 > 3F 30 30 30" for a request, "<" for what a read returned; a read
// that ended with nothing says "(nothing)".
class TracePort : public zam::Port
{
public:
    TracePort(zam::Port &inner, std::FILE *out);

    void open() override { m_inner.open(); }
    void close() override { m_inner.close(); }
    bool connected() const override { return m_inner.connected(); }
    std::size_t inputCount() override { return m_inner.inputCount(); }
    std::size_t read(std::uint8_t *buffer, std::size_t count) override;
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override;
    // A byte behind a reply ends the transfer: the trace says it came.
    bool staysQuiet(std::chrono::microseconds window) override;
    const zam::Clock *lineClock() const override { return m_inner.lineClock(); }

    // A note between the frames, with the same time stamp: "14:03:21.040 # low latency: ...".
    static void note(std::FILE *out, const QString &text);

private:
    void line(char direction, const std::uint8_t *bytes, std::size_t count, std::size_t asked);

    zam::Port &m_inner;
    std::FILE *m_out;
};

// Counts the requests and keeps one line on a terminal up to date: "Reading 37/72". Until a
// total is given it shows nothing, so the identification goes unmentioned.
class ProgressPort : public zam::Port
{
public:
    ProgressPort(zam::Port &inner, std::FILE *terminal);
    ~ProgressPort() override { finish(); }

    // From now on each request counts toward total.
    void begin(const char *label, int total);
    // Clears the line.
    void finish();

    void open() override { m_inner.open(); }
    void close() override { m_inner.close(); }
    bool connected() const override { return m_inner.connected(); }
    std::size_t inputCount() override { return m_inner.inputCount(); }
    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        m_lastRead = m_inner.read(buffer, count);
        return m_lastRead;
    }
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override;
    bool staysQuiet(std::chrono::microseconds window) override
    {
        return m_inner.staysQuiet(window);
    }
    const zam::Clock *lineClock() const override { return m_inner.lineClock(); }

    // How many bytes the last read brought: none means the module did not answer at all, some
    // that it answered wrongly.
    std::size_t lastRead() const { return m_lastRead; }

private:
    zam::Port &m_inner;
    std::FILE *m_terminal;
    std::size_t m_lastRead = 0;
    const char *m_label = nullptr;
    int m_done = 0;
    int m_total = 0;
};
