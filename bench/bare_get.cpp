// The plainest client of the same exchanges as "zamctl get": raw termios, write, poll() until the
// reply is in; the probe, the identify request and one read per address the revision has. No
// Qt, no history, no settings file: what the line and the module cost alone.
#include "link/frames.h"
#include "model/tables.h"

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

int g_fd = -1;

bool exchange(const std::uint8_t *request, std::size_t length, std::uint8_t *reply, int replyBytes)
{
    if (::write(g_fd, request, length) != static_cast<ssize_t>(length))
        return false;
    int got = 0;
    while (got < replyBytes) {
        pollfd p { g_fd, POLLIN, 0 };
        if (::poll(&p, 1, 1000) <= 0)
            return false;
        const ssize_t n = ::read(g_fd, reply + got, static_cast<std::size_t>(replyBytes - got));
        if (n <= 0)
            return false;
        got += static_cast<int>(n);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_bare_get TERMINAL\n");
        return 2;
    }
    g_fd = ::open(argv[1], O_RDWR | O_NOCTTY);
    if (g_fd < 0)
        return 4;
    termios raw;
    tcgetattr(g_fd, &raw);
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    tcsetattr(g_fd, TCSANOW, &raw);
    tcflush(g_fd, TCIOFLUSH);

    std::uint8_t reply[4];
    const auto probe = zam::readRequest(0);
    if (!exchange(probe.data(), probe.size(), reply, 2))
        return 3;
    if (!exchange(zam::kIdentifyRequest.data(), zam::kIdentifyRequest.size(), reply, 4))
        return 3;
    const auto identity = zam::parseIdentifyReply(reply);
    if (!identity)
        return 3;
    int sum = 0;
    for (int address = 0; address < zam::kAddressCount; ++address) {
        if (!zam::addressAdmitted(address, identity->revision))
            continue;
        const auto request = zam::readRequest(address);
        if (!exchange(request.data(), request.size(), reply, 2))
            return 3;
        sum += reply[0];
    }
    ::close(g_fd);
    return sum < 0 ? 1 : 0;
}
