#pragma once

#include <QObject>

#include <functional>

// The ways a person asks a running command to stop: Ctrl+C and SIGTERM, and on Windows also
// Ctrl+Break and closing the console window. The first reaches the event loop as one call, in the
// loop's thread, so the command winds down between frames and records what it did; the next Ctrl+C
// ends the process at once, as it would have without this.
class Interrupts : public QObject
{
public:
    // One at a time. The system's handlers stay after it is gone: what comes then is dropped, and
    // the process ends by itself a moment later.
    explicit Interrupts(std::function<void()> windDown, QObject *parent = nullptr);

private:
    void arrived();

    // The system's half (interrupts_posix.cpp, interrupts_win.cpp): watch() installs the handlers
    // and has arrived() called in this object's thread for each interrupt; false when it cannot.
    // endAtOnceNext() gives the next Ctrl+C the system's own handling.
    bool watch();
    void endAtOnceNext();

    std::function<void()> m_windDown;
    bool m_windingDown = false;
};
