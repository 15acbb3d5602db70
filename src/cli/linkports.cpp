/*
 * Wraps a zam::Port so that a person can follow the traffic. TracePort prints the bytes of a read
 * or write once the inner port has returned, and ProgressPort counts writes on one terminal line.
 * Both return the inner port's answer unchanged. They keep the port by reference and the stream by
 * pointer and never close the stream, so both must outlive the wrapper.
 */
#include "cli/linkports.h"

#include "cli/console.h"

#include <QTime>

TracePort::TracePort(zam::Port &inner, std::FILE *out)
    : m_inner(inner)
    , m_out(out)
{
}

std::size_t TracePort::read(std::uint8_t *buffer, std::size_t count)
{
    // The inner call comes first, so the time stamp tells when the read ended, not when it began.
    const std::size_t got = m_inner.read(buffer, count);
    line('<', buffer, got, count);
    return got;
}

std::size_t TracePort::write(const std::uint8_t *buffer, std::size_t count)
{
    const std::size_t sent = m_inner.write(buffer, count);
    line('>', buffer, sent, count);
    return sent;
}

bool TracePort::staysQuiet(std::chrono::microseconds window)
{
    if (m_inner.staysQuiet(window))
        return true;
    note(m_out,
        QStringLiteral("%1 byte(s) came unasked: the reply is out of step")
            .arg(m_inner.inputCount()));
    return false;
}

namespace {

void stamp(std::FILE *out)
{
    const QTime now = QTime::currentTime();
    std::fprintf(out, "%02d:%02d:%02d.%03d", now.hour(), now.minute(), now.second(), now.msec());
}

} // namespace

void TracePort::note(std::FILE *out, const QString &text)
{
    stamp(out);
    console::write(out, " # " + text.toStdString() + "\n");
    std::fflush(out);
}

void TracePort::line(
    char direction, const std::uint8_t *bytes, std::size_t count, std::size_t asked)
{
    stamp(m_out);
    std::fprintf(m_out, " %c", direction);
    for (std::size_t i = 0; i < count; ++i)
        std::fprintf(m_out, " %02X", bytes[i]);
    if (count == 0)
        std::fputs(" (nothing)", m_out);
    else if (count < asked)
        std::fprintf(m_out, " (%zu of %zu)", count, asked);
    std::fputc('\n', m_out);
    std::fflush(m_out);
}

ProgressPort::ProgressPort(zam::Port &inner, std::FILE *terminal)
    : m_inner(inner)
    , m_terminal(terminal)
{
}

void ProgressPort::begin(const char *label, int total)
{
    // Only the pointer is kept: the text must stay alive until finish().
    m_label = label;
    m_done = 0;
    m_total = total;
}

void ProgressPort::finish()
{
    // Without a label there is no line to clear, so a second call, such as the destructor's,
    // prints nothing.
    if (m_terminal && m_label) {
        std::fputs("\r\033[K", m_terminal);
        std::fflush(m_terminal);
    }
    m_label = nullptr;
}

std::size_t ProgressPort::write(const std::uint8_t *buffer, std::size_t count)
{
    if (m_terminal && m_label) {
        // Counted before the inner write, so 37/72 means that request 37 is on its way.
        ++m_done;
        std::fprintf(m_terminal, "\r%s %d/%d\033[K", m_label, m_done, m_total);
        std::fflush(m_terminal);
    }
    return m_inner.write(buffer, count);
}
