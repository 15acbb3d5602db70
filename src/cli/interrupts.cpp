#include "cli/interrupts.h"

Interrupts::Interrupts(std::function<void()> windDown, QObject *parent)
    : QObject(parent)
    , m_windDown(std::move(windDown))
{
    watch();
}

void Interrupts::arrived()
{
    // Two that came before the loop looked are one.
    if (m_windingDown)
        return;
    m_windingDown = true;
    // Whoever presses Ctrl+C again does not want to wait for the wind-down.
    endAtOnceNext();
    m_windDown();
}
