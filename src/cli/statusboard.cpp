#include "cli/statusboard.h"

#include "cli/console.h"
#include "cli/output.h"

StatusBoard::StatusBoard(std::FILE *terminal)
    : m_terminal(terminal)
{
}

void StatusBoard::set(const QString &port, const QString &text)
{
    QString &line = m_lines[port];
    if (line != text) {
        line = text;
        m_dirty = true;
    }
}

void StatusBoard::hide()
{
    if (!m_terminal || m_shown == 0)
        return;
    // Back to the first line of the board, then clear to the end of the screen.
    std::fprintf(m_terminal, "\r\033[%dA\033[J", m_shown);
    std::fflush(m_terminal);
    m_shown = 0;
}

void StatusBoard::show()
{
    m_dirty = false;
    if (!m_terminal)
        return;
    hide();
    // A line that wraps would throw the count of lines to take back off.
    const int columns = console::columns(m_terminal);
    const int width = columns > 1 ? columns - 1 : 79;
    for (const auto &[port, text] : m_lines) {
        const QString line = shown(port + QStringLiteral(": ") + text).left(width);
        console::write(m_terminal, line.toStdString() + "\033[K\n");
        ++m_shown;
    }
    std::fflush(m_terminal);
}
