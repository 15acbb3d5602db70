// A signal handler may do next to nothing: it writes a byte into a socket the event loop watches.
#include "cli/interrupts.h"

#include "link/lowlatency.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalSocket[2] = { -1, -1 };

void onSignal(int)
{
    const int saved = errno;
    const char c = 0;
    [[maybe_unused]] auto n = ::write(g_signalSocket[1], &c, 1);
    errno = saved;
}

} // namespace

bool Interrupts::watch()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSocket) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_signalSocket[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char c;
        [[maybe_unused]] auto n = ::read(g_signalSocket[0], &c, 1);
        arrived();
    });
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return true;
}

void Interrupts::endAtOnceNext()
{
    // Ends the process as the system would, once the ports' low latency is given back.
    LowLatency::giveBackOnSignal(SIGINT);
}
