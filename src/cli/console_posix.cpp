#include "cli/console.h"

#include <csignal>
#include <sys/ioctl.h>
#include <unistd.h>

namespace console {

void prepare()
{
    // A reader that goes away (zamctl ... | head) must not end the process in the middle of a
    // Send: a closed pipe shows as a write error, which stops the printing and nothing else.
    std::signal(SIGPIPE, SIG_IGN);
}

void restore()
{
}

bool write(std::FILE *stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

bool drawsInPlace(std::FILE *stream)
{
    return ::isatty(fileno(stream)) == 1;
}

int columns(std::FILE *stream)
{
    winsize size {};
    if (::ioctl(fileno(stream), TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

} // namespace console
