// A Windows console takes the bytes a program writes in its output code page, and interprets
// escape sequences only when asked to (Windows 10 and later). Both are set for this process's
// run and put back at its end: the console outlives zamctl, and the shell in it expects its own.
#include "cli/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace console {

namespace {

UINT g_codePage = 0; // the console's output code page before, 0 when not changed
struct Mode
{
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD before = 0;
    bool changed = false;
    bool sequences = false;
};
Mode g_modes[2]; // standard output, standard error

HANDLE handleOf(std::FILE *stream)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

Mode *modeOf(std::FILE *stream)
{
    const HANDLE handle = handleOf(stream);
    for (Mode &mode : g_modes) {
        if (mode.handle == handle && handle != INVALID_HANDLE_VALUE)
            return &mode;
    }
    return nullptr;
}

} // namespace

void prepare()
{
    // The same bytes as elsewhere: no "\r" added before each "\n".
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    std::FILE *streams[2] = { stdout, stderr };
    bool console = false;
    for (int i = 0; i < 2; ++i) {
        Mode &mode = g_modes[i];
        mode.handle = handleOf(streams[i]);
        if (!::GetConsoleMode(mode.handle, &mode.before))
            continue;
        console = true;
        const DWORD wanted
            = mode.before | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
        if (wanted == mode.before) {
            mode.sequences = true;
        } else if (::SetConsoleMode(mode.handle, wanted)) {
            mode.changed = true;
            mode.sequences = true;
        }
        // An older console refuses the flag: it shows plain lines only.
    }
    if (console) {
        const UINT before = ::GetConsoleOutputCP();
        if (before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
            g_codePage = before;
    }
}

void restore()
{
    std::fflush(stdout);
    std::fflush(stderr);
    for (Mode &mode : g_modes) {
        if (mode.changed)
            ::SetConsoleMode(mode.handle, mode.before);
        mode.changed = false;
    }
    if (g_codePage != 0)
        ::SetConsoleOutputCP(g_codePage);
    g_codePage = 0;
}

bool isTerminal(std::FILE *stream)
{
    // _isatty() holds NUL and every other character device for a terminal too.
    DWORD mode = 0;
    return ::GetConsoleMode(handleOf(stream), &mode) != 0;
}

bool drawsInPlace(std::FILE *stream)
{
    if (const Mode *mode = modeOf(stream))
        return mode->sequences;
    DWORD mode = 0;
    return ::GetConsoleMode(handleOf(stream), &mode) && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

int columns(std::FILE *stream)
{
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (!::GetConsoleScreenBufferInfo(handleOf(stream), &info))
        return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

} // namespace console
