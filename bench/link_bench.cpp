// Link figures over a pseudo-terminal against zam-sim:
//  (a) Get and Send with no line delay, per request/reply exchange, beside a bare termios + poll()
//      request/reply loop on the same kind of terminal (the limit of this machine);
//  (b) Get and Send with the 9600 bit/s line emulation, divided by the line time of their bytes:
//      as the port takes a pseudo-terminal (whose bytes keep no line time, so the window behind
//      each reply is waited out before the next request), and as it takes a line with a wire
//      (the window kept while the next request goes out), which zam-sim's emulation stands for.
#include "link/serialport.h"
#include "link/transactions.h"
#include "simchild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kByteMs = 10.0 / 9600.0 * 1000.0;

// Exchanges of one Get or Send at revision e: probe, identify, then one per address.
constexpr int kExchanges = 2 + zam::kAddressCount;
// Bytes on the line: probe 4 + 2, identify 1 + 4, then 4 + 2 per read or 8 + 3 per write.
constexpr int kGetBytes = 6 + 5 + 6 * zam::kAddressCount;
constexpr int kSendBytes = 6 + 5 + 11 * zam::kAddressCount;

enum class Kind { Get, Send };

// The port as on a line with a wire: its bytes keep the line's time, which the port cannot tell
// of a pseudo-terminal; zam-sim's line emulation keeps it.
class WiredLine : public zam::Port
{
public:
    explicit WiredLine(zam::Port &inner)
        : m_inner(inner)
    {
    }
    void open() override { m_inner.open(); }
    void close() override { m_inner.close(); }
    bool connected() const override { return m_inner.connected(); }
    std::size_t inputCount() override { return m_inner.inputCount(); }
    std::size_t read(std::uint8_t *b, std::size_t n) override { return m_inner.read(b, n); }
    std::size_t write(const std::uint8_t *b, std::size_t n) override { return m_inner.write(b, n); }
    bool staysQuiet(std::chrono::microseconds window) override
    {
        return m_inner.staysQuiet(window);
    }
    const zam::Clock *lineClock() const override { return &m_clock; }

private:
    zam::Port &m_inner;
    zam::SteadyClock m_clock;
};

// One Get or Send with the port already open, in ms.
double transaction(zam::Port &port, Kind kind)
{
    zam::ProgramData data;
    QElapsedTimer timer;
    timer.start();
    const bool ok = zam::identify(port, data) == zam::LinkStatus::Done
        && (kind == Kind::Get ? zam::readAll(port, data) : zam::writeAll(port, data))
            == zam::LinkStatus::Done;
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!ok)
        std::fprintf(stderr, "transaction failed\n");
    return ms;
}

// The best and the median of several runs: the machine is shared, and a run that another
// process delayed says nothing about this code.
struct Figure
{
    double best;
    double median;
};

Figure summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return { times.front(), times[times.size() / 2] };
}

// The plainest request/reply loop: raw terminal, write, poll() until the reply is in.
double bareExchange(const QString &path, int exchanges, const char *request, int replyBytes)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios raw;
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    const std::size_t length = std::strlen(request);
    // Warm up as the port is.
    for (int i = 0; i < 5; ++i) {
        [[maybe_unused]] auto w = ::write(fd, request, length);
        char buffer[8];
        int got = 0;
        while (got < replyBytes) {
            pollfd p { fd, POLLIN, 0 };
            ::poll(&p, 1, 1000);
            const ssize_t n = ::read(fd, buffer + got, static_cast<std::size_t>(replyBytes - got));
            if (n <= 0)
                break;
            got += static_cast<int>(n);
        }
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < exchanges; ++i) {
        if (::write(fd, request, length) != static_cast<ssize_t>(length))
            std::fprintf(stderr, "bare write failed\n");
        int got = 0;
        char buffer[8];
        while (got < replyBytes) {
            pollfd p { fd, POLLIN, 0 };
            ::poll(&p, 1, 1000);
            const ssize_t n = ::read(fd, buffer + got, static_cast<std::size_t>(replyBytes - got));
            if (n <= 0)
                break;
            got += static_cast<int>(n);
        }
    }
    const double ms = timer.nsecsElapsed() / 1e6 / exchanges;
    ::close(fd);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = 15;

    {
        Sim sim({ QStringLiteral("--no-delay") });
        SerialPort port(sim.path);
        port.open();
        transaction(port, Kind::Get); // warm up
        port.close();
        bareExchange(sim.path, kExchanges, "?042", 2);
        // The loops take turns, so a busy moment of the shared machine falls on all alike.
        std::vector<double> gets, sends, bareReads, bareWrites, openCloses;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            port.open();
            port.close();
            openCloses.push_back(timer.nsecsElapsed() / 1e6);
            port.open();
            gets.push_back(transaction(port, Kind::Get) / kExchanges);
            sends.push_back(transaction(port, Kind::Send) / kExchanges);
            port.close();
            bareReads.push_back(bareExchange(sim.path, kExchanges, "?042", 2));
            bareWrites.push_back(bareExchange(sim.path, kExchanges, "*042001\r", 3));
        }
        const Figure get = summary(gets);
        const Figure send = summary(sends);
        const Figure bareRead = summary(bareReads);
        const Figure bareWrite = summary(bareWrites);
        const Figure openClose = summary(openCloses);
        std::printf(
            "(a) no line delay, ms per exchange, best / median of %d runs of %d exchanges\n", runs,
            kExchanges);
        std::printf("    Get  %.4f / %.4f   bare read loop  %.4f / %.4f   ratio %.2f / %.2f "
                    "(goal <= 1.5)\n",
            get.best, get.median, bareRead.best, bareRead.median, get.best / bareRead.best,
            get.median / bareRead.median);
        std::printf("    Send %.4f / %.4f   bare write loop %.4f / %.4f   ratio %.2f / %.2f "
                    "(goal <= 1.5)\n",
            send.best, send.median, bareWrite.best, bareWrite.median, send.best / bareWrite.best,
            send.median / bareWrite.median);
        std::printf("    opening and closing the port (not in the figures above): %.2f / %.2f ms\n",
            openClose.best, openClose.median);
    }
    for (const bool wired : { false, true }) {
        Sim sim({});
        SerialPort serial(sim.path);
        WiredLine line(serial);
        zam::Port &port = wired ? static_cast<zam::Port &>(line) : serial;
        port.open();
        const int slowRuns = 3;
        std::vector<double> gets, sends;
        for (int i = 0; i < slowRuns; ++i) {
            gets.push_back(transaction(port, Kind::Get));
            sends.push_back(transaction(port, Kind::Send));
        }
        const Figure get = summary(gets);
        const Figure send = summary(sends);
        port.close();
        const double getLine = kGetBytes * kByteMs;
        const double sendLine = kSendBytes * kByteMs;
        std::printf("(b) 9600 bit/s line emulation, %s, best / median of %d runs\n",
            wired ? "as on a line with a wire" : "as on a pseudo-terminal", slowRuns);
        std::printf("    Get  %.1f / %.1f ms   line time of %d bytes %.1f ms   ratio %.3f / %.3f "
                    "(goal <= 1.03)\n",
            get.best, get.median, kGetBytes, getLine, get.best / getLine, get.median / getLine);
        std::printf("    Send %.1f / %.1f ms   line time of %d bytes %.1f ms   ratio %.3f / %.3f "
                    "(goal <= 1.03)\n",
            send.best, send.median, kSendBytes, sendLine, send.best / sendLine,
            send.median / sendLine);
    }
    return 0;
}
