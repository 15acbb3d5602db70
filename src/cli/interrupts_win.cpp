// Windows calls the console's control handler in a thread of its own. It sets an event the event
// loop watches. For the window being closed (and the system shutting down) Windows ends the
// process as soon as the handler returns, so the handler holds on there, for the few seconds
// Windows allows, while the command winds down and exits by itself.
#include "cli/interrupts.h"

#include <QWinEventNotifier>

#include <atomic>
#include <windows.h>

namespace {

HANDLE g_event = nullptr;
std::atomic<bool> g_endAtOnce { false };

BOOL WINAPI onControl(DWORD type)
{
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        // FALSE: the next handler, at last the system's, which ends the process.
        if (g_endAtOnce)
            return FALSE;
        ::SetEvent(g_event);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        ::SetEvent(g_event);
        ::Sleep(INFINITE);
        return TRUE;
    case CTRL_LOGOFF_EVENT:
        // Only a service hears it, for whichever user logs off: not this station's business.
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool Interrupts::watch()
{
    g_event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!g_event)
        return false;
    auto *notifier = new QWinEventNotifier(g_event, this);
    connect(notifier, &QWinEventNotifier::activated, this, [this] { arrived(); });
    // A process started in a new process group begins with Ctrl+C ignored; a signal handler
    // set on Linux takes SIGINT whatever the parent left, and so does this.
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    return ::SetConsoleCtrlHandler(onControl, TRUE) != 0;
}

void Interrupts::endAtOnceNext()
{
    g_endAtOnce = true;
}
