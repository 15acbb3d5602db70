// zam-sim: a virtual ZAM Series 2 module on a pseudo-terminal, for people without a module and
// for the tests. It prints the terminal's path on its first line and answers until SIGINT/SIGTERM.
// SIGUSR1 plugs a module in or pulls it out, as a technician does at a programming station;
// SIGUSR2 swaps the module for another in one step.
#include "module.h"

#include "files/linkrule.h"
#include "files/settingsapply.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One byte on a 9600 bit/s line: a start bit, 8 data bits, a stop bit.
constexpr long kByteNanoseconds = 1'041'667;

int g_signalPipe[2] = { -1, -1 };
volatile std::sig_atomic_t g_stop = 0;
// Counted rather than flagged, so two quick signals (out and in again) are both honoured.
std::atomic<unsigned> g_toggles { 0 };
// A swap is one step, with no moment between out and in where a probe finds the slot empty: a
// technician quicker than the station's probes, which two toggles cannot show on a loaded machine.
std::atomic<unsigned> g_swaps { 0 };
static_assert(std::atomic<unsigned>::is_always_lock_free, "a signal handler may touch it");

// Only flags and a wake-up byte here: the loop does the work.
void wake()
{
    const int saved = errno;
    const char c = 0;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &c, 1);
    errno = saved;
}

void onStop(int)
{
    g_stop = 1;
    wake();
}

void onToggle(int)
{
    g_toggles.fetch_add(1, std::memory_order_relaxed);
    wake();
}

void onSwap(int)
{
    g_swaps.fetch_add(1, std::memory_order_relaxed);
    wake();
}

struct Options
{
    bool lineDelay = true;
    long long replyDelay = 0; // nanoseconds before each reply
    bool deaf = false;
    bool absent = false;
    std::string logPath;
    std::string memoryPath;
    std::string settingsPath;
    std::string dumpPath;
};

void usage(std::ostream &out)
{
    out << "usage: zam-sim [options]\n"
           "  --series C          series character reported (default 2)\n"
           "  --revision C        revision character reported (default e)\n"
           "  --silent-identify   do not answer the identify request (an early module)\n"
           "  --silent            answer nothing at all\n"
           "  --deaf              never read the line (its buffer fills, writes stall)\n"
           "  --no-delay          answer at once instead of at 9600 bit/s\n"
           "  --reply-delay MS    wait MS milliseconds before each reply: a slow module that\n"
           "                      keeps to the time-outs however loaded the machine is\n"
           "  --fault KIND@WHERE  KIND: silent, short (short1..short3 keep that many bytes),\n"
           "                      terminator, garbage, extra, lower, double (the reply\n"
           "                      twice), late (the reply again 5 ms after it), flood\n"
           "                      (after the reply, bytes without end), misread (one\n"
           "                      read answered once with its lowest bit flipped;\n"
           "                      misread=V answers V instead);\n"
           "                      WHERE: probe, identify, read, write, read:NNN, write:NNN\n"
           "  --fault flood       bytes without end from the start\n"
           "  --memory FILE       start from 100 lines \"NNN V\" instead of the defaults\n"
           "  --file FILE         start from the built-in settings with a .zam settings file\n"
           "                      loaded onto them, as the program loads it\n"
           "  --stuck NNN         acknowledge writes to address NNN but keep its byte\n"
           "  --dump FILE         write the memory as \"NNN V\" lines on exit and whenever\n"
           "                      the module is pulled out\n"
           "  --absent            start with no module plugged in: nothing answers\n"
           "  --log FILE          log every frame received (<) and sent (>)\n"
           "The first line of output is the path of the terminal to open. SIGUSR1 pulls the\n"
           "module out or plugs a new one in; SIGUSR2 pulls it out and plugs a new one in at\n"
           "once. Each new module starts from the memory that\n"
           "the file of --memory or --file holds when it is plugged in (the file is read\n"
           "again), or the built-in settings, with the options above.\n";
}

bool loadMemory(const std::string &path, zam::Image &memory)
{
    std::ifstream in(path);
    if (!in)
        return false;
    int address;
    int value;
    while (in >> address >> value) {
        if (address < 0 || address >= zam::kAddressCount || value < 0 || value > 255)
            return false;
        memory[address] = static_cast<std::uint8_t>(value);
    }
    return in.eof();
}

bool dumpMemory(const std::string &path, const zam::Image &memory)
{
    if (!linksMayBeFollowed(path))
        return false;
    std::ofstream out(path);
    for (int a = 0; a < zam::kAddressCount; ++a) {
        char line[16];
        std::snprintf(line, sizeof line, "%03d %d\n", a, memory[a]);
        out << line;
    }
    return static_cast<bool>(out);
}

// What a module starts from: the memory file, or the built-in settings with the settings file
// loaded onto them, as they are now; false when the file cannot be read.
bool startMemory(const Options &options, zam::Image &memory)
{
    if (!options.memoryPath.empty()) {
        zam::Image loaded = zam::kDefaultSettings;
        if (!loadMemory(options.memoryPath, loaded))
            return false;
        memory = loaded;
    } else if (!options.settingsPath.empty()) {
        std::ifstream in(options.settingsPath, std::ios::binary);
        std::ostringstream bytes;
        if (in.is_open())
            bytes << in.rdbuf();
        if (!in.is_open() || in.bad())
            return false;
        memory = zam::applySettingsFile(zam::kDefaultSettings, bytes.str());
    }
    return true;
}

timespec now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

long long nanos(const timespec &t)
{
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

void sleepUntil(long long deadline)
{
    timespec t { static_cast<time_t>(deadline / 1'000'000'000LL),
        static_cast<long>(deadline % 1'000'000'000LL) };
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) { }
}

} // namespace

int main(int argc, char *argv[])
{
    VirtualModule module;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "zam-sim: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--series" || arg == "--revision") {
            const std::string v = value();
            if (v.size() != 1) {
                std::cerr << "zam-sim: " << arg << " takes one character\n";
                return 2;
            }
            (arg == "--series" ? module.series : module.revision) = v[0];
        } else if (arg == "--silent-identify") {
            module.answersIdentify = false;
        } else if (arg == "--silent") {
            module.answersNothing = true;
        } else if (arg == "--absent") {
            options.absent = true;
        } else if (arg == "--deaf") {
            options.deaf = true;
        } else if (arg == "--no-delay") {
            options.lineDelay = false;
        } else if (arg == "--reply-delay") {
            const std::string v = value();
            const bool digits = !v.empty() && v.size() <= 4
                && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits) {
                std::cerr << "zam-sim: --reply-delay takes milliseconds, 0 to 9999\n";
                return 2;
            }
            options.replyDelay = std::stoll(v) * 1'000'000LL;
        } else if (arg == "--fault") {
            const std::string v = value();
            const auto fault = parseFault(v);
            if (!fault) {
                std::cerr << "zam-sim: bad fault \"" << v << "\"\n";
                return 2;
            }
            module.faults.push_back(*fault);
        } else if (arg == "--memory") {
            options.memoryPath = value();
        } else if (arg == "--file") {
            options.settingsPath = value();
        } else if (arg == "--stuck") {
            const std::string v = value();
            const bool digits = v.size() == 3
                && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || std::stoi(v) >= zam::kAddressCount) {
                std::cerr << "zam-sim: --stuck takes an address 000 to 099\n";
                return 2;
            }
            module.stuck.push_back(std::stoi(v));
        } else if (arg == "--dump") {
            options.dumpPath = value();
        } else if (arg == "--log") {
            options.logPath = value();
        } else if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "zam-sim: unknown option " << arg << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    if (!options.memoryPath.empty() && !options.settingsPath.empty()) {
        std::cerr << "zam-sim: --file and --memory exclude each other\n";
        return 2;
    }
    if (!startMemory(options, module.memory)) {
        if (!options.memoryPath.empty()) {
            std::cerr << "zam-sim: cannot read memory file " << options.memoryPath << "\n";
            return 1;
        }
        std::cerr << "zam-sim: cannot read settings file " << options.settingsPath << "\n";
        return 2;
    }
    std::ofstream log;
    if (!options.logPath.empty()) {
        if (linksMayBeFollowed(options.logPath))
            log.open(options.logPath);
        if (!log.is_open()) {
            std::cerr << "zam-sim: cannot write log " << options.logPath << "\n";
            return 1;
        }
    }

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("zam-sim: pseudo-terminal");
        return 1;
    }
    const char *slavePath = ptsname(master);
    // Holding the terminal open keeps it alive between the program's commands (the master sees
    // a hang-up when the last terminal descriptor closes) and lets it start raw.
    const int slave = slavePath ? ::open(slavePath, O_RDWR | O_NOCTTY) : -1;
    if (slave < 0) {
        std::perror("zam-sim: terminal");
        return 1;
    }
    termios raw;
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    cfsetispeed(&raw, B9600);
    cfsetospeed(&raw, B9600);
    tcsetattr(slave, TCSANOW, &raw);

    // The line emulation sleeps a millisecond at a time; the default timer slack would add a
    // good part of that to every byte.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    if (pipe(g_signalPipe) != 0) {
        std::perror("zam-sim: pipe");
        return 1;
    }
    fcntl(g_signalPipe[0], F_SETFL, O_NONBLOCK);
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction action
    {
    };
    action.sa_handler = onStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    action.sa_handler = onToggle;
    sigaction(SIGUSR1, &action, nullptr);
    action.sa_handler = onSwap;
    sigaction(SIGUSR2, &action, nullptr);

    // Every module plugged in is a fresh one, as configured by the options.
    const VirtualModule fresh = module;
    bool present = !options.absent;
    unsigned toggles = 0;
    unsigned swaps = 0;

    std::cout << slavePath << std::endl;

    auto logFrame
        = [&](char direction, const std::vector<std::uint8_t> &bytes, const std::string &note) {
              if (!log)
                  return;
              log << direction << ' ' << frameText(bytes);
              if (!note.empty())
                  log << "  (" << note << ')';
              log << '\n';
              log.flush();
          };

    long long lineFree = 0; // when the emulated line is next idle
    long long lastActivity = 0; // when the last byte was received or sent
    bool running = true;
    bool floodLogged = false;
    while (running) {
        // A flooding module sends whenever the line is free, whatever it is asked; with the line
        // emulation, a byte each character time.
        const bool floods = present && module.flooding();
        // The next byte is never more than a character time away: waited for here, to the
        // nanosecond, as the replies are.
        if (floods && options.lineDelay)
            sleepUntil(lineFree);
        pollfd fds[2] = { { g_signalPipe[0], POLLIN, 0 },
            { master, static_cast<short>(POLLIN | (floods ? POLLOUT : 0)), 0 } };
        int timeout = -1;
        if (module.transactionOpen()) {
            const long long quietUntil
                = lastActivity + module.quietEndsTransactionMs() * 1'000'000LL;
            timeout = static_cast<int>(std::max(0LL, (quietUntil - nanos(now())) / 1'000'000 + 1));
        }
        const int ready = poll(fds, options.deaf ? 1 : 2, timeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            std::perror("zam-sim: poll");
            break;
        }
        if (floods && (fds[1].revents & POLLOUT)) {
            if (log && !floodLogged) {
                log << "# flooding\n";
                log.flush();
                floodLogged = true;
            }
            // Without the line emulation as fast as the terminal takes them; never blocking, so
            // that signals and the host's bytes are still seen.
            std::uint8_t burst[256];
            const std::size_t count = options.lineDelay ? 1 : sizeof burst;
            for (std::size_t i = 0; i < count; ++i)
                burst[i] = module.floodByte();
            const int flags = fcntl(master, F_GETFL);
            fcntl(master, F_SETFL, flags | O_NONBLOCK);
            const ssize_t written = ::write(master, burst, count);
            fcntl(master, F_SETFL, flags);
            if (written < 0 && errno != EAGAIN && errno != EINTR) {
                std::perror("zam-sim: write");
                break;
            }
            // On the line's own schedule, so that late wake-ups add nothing up.
            lineFree = std::max(lineFree + kByteNanoseconds, nanos(now()));
        }
        if (ready == 0) {
            module.endTransaction();
            continue;
        }
        if (fds[0].revents) {
            char drained[64];
            while (::read(g_signalPipe[0], drained, sizeof drained) > 0) { }
        }
        if (g_stop)
            break;
        const auto pullOut = [&] {
            if (!options.dumpPath.empty())
                dumpMemory(options.dumpPath, module.memory);
            present = false;
            if (log)
                log << "# module pulled out\n" << std::flush;
        };
        const auto plugIn = [&] {
            module = fresh;
            // The file is read again, so that a test or a demonstration can plug in a module
            // that holds something else.
            if (!startMemory(options, module.memory))
                std::cerr << "zam-sim: cannot read "
                          << (options.memoryPath.empty() ? options.settingsPath
                                                         : options.memoryPath)
                          << "; the new module starts as the first did\n";
            present = true;
            if (log)
                log << "# module plugged in\n" << std::flush;
        };
        for (const unsigned seen = g_toggles.load(std::memory_order_relaxed); toggles != seen;
             ++toggles) {
            if (present)
                pullOut();
            else
                plugIn();
        }
        for (const unsigned seen = g_swaps.load(std::memory_order_relaxed); swaps != seen;
             ++swaps) {
            if (present)
                pullOut();
            plugIn();
        }
        if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            std::perror("zam-sim: read");
            break;
        }
        // A burst read at once came over the line one byte after another; the schedule follows
        // the line, not the moments this process happens to wake, so late wake-ups add nothing up.
        lineFree = std::max(lineFree, nanos(now()));
        if (!present) {
            // Nobody on the line: the bytes go nowhere.
            logFrame('<', std::vector<std::uint8_t>(buffer, buffer + n), "no module");
            continue;
        }
        for (ssize_t i = 0; i < n && running; ++i) {
            if (options.lineDelay) {
                lineFree += kByteNanoseconds;
                sleepUntil(lineFree);
            }
            const auto exchange = module.feed(buffer[i]);
            if (!exchange)
                continue;
            logFrame('<', exchange->request, exchange->reply.empty() ? exchange->note : "");
            if (options.replyDelay > 0 && !exchange->reply.empty()) {
                sleepUntil(nanos(now()) + options.replyDelay);
            }
            // With the line emulation a byte each character time; without it the reply goes in
            // one write and arrives whole, a doubled one too.
            const std::size_t step = options.lineDelay ? 1 : exchange->reply.size();
            bool stallLogged = false;
            for (std::size_t at = 0; at < exchange->reply.size();) {
                if (options.lineDelay) {
                    lineFree += kByteNanoseconds;
                    sleepUntil(lineFree);
                    // A module's UART sends a reply without a gap; this process may be kept
                    // waiting by a busy machine, and a test that times the line must know.
                    const long long behind = nanos(now()) - lineFree;
                    if (at > 0 && behind > kByteNanoseconds && !stallLogged && log) {
                        log << "# stalled: " << behind / 1000 << " us behind the line at byte "
                            << at << " of the reply\n";
                        log.flush();
                        stallLogged = true;
                    }
                }
                // A plug or pull signal may cut into the write: that is no failure of the line.
                ssize_t written;
                while ((written = ::write(master, exchange->reply.data() + at,
                            std::min(step, exchange->reply.size() - at)))
                        < 0
                    && errno == EINTR) { }
                if (written <= 0) {
                    std::perror("zam-sim: write");
                    running = false;
                    break;
                }
                at += static_cast<std::size_t>(written);
            }
            if (!exchange->reply.empty())
                logFrame('>', exchange->reply, exchange->note);
            if (running && !exchange->late.empty()) {
                sleepUntil(nanos(now()) + kLateAfterMs * 1'000'000LL);
                ssize_t written;
                while ((written = ::write(master, exchange->late.data(), exchange->late.size())) < 0
                    && errno == EINTR) { }
                if (written != static_cast<ssize_t>(exchange->late.size())) {
                    std::perror("zam-sim: write");
                    running = false;
                }
                logFrame('>', exchange->late, "late copy");
                lineFree = std::max(lineFree, nanos(now()));
            }
        }
        lastActivity = nanos(now());
    }

    if (present && !options.dumpPath.empty() && !dumpMemory(options.dumpPath, module.memory)) {
        std::cerr << "zam-sim: cannot write " << options.dumpPath << "\n";
        return 1;
    }
    ::close(slave);
    ::close(master);
    return 0;
}
