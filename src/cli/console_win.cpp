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

// Whether the console acts on escape sequences rather than showing them: a console may take the
// mode that asks for them and still print them as text (Wine's does). Tried on a screen buffer of
// its own that is never shown: a sequence that moves the cursor back must leave it at the start.
bool actsOnSequences()
{
    const HANDLE buffer = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE)
        return false;
    bool acts = false;
    if (::SetConsoleMode(buffer, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        constexpr char kProbe[] = "ab\033[2D\033[K";
        DWORD written = 0;
        CONSOLE_SCREEN_BUFFER_INFO info {};
        acts = ::WriteConsoleA(buffer, kProbe, sizeof kProbe - 1, &written, nullptr)
            && ::GetConsoleScreenBufferInfo(buffer, &info) && info.dwCursorPosition.X == 0;
    }
    ::CloseHandle(buffer);
    return acts;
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
        if (::GetConsoleMode(mode.handle, &mode.before))
            console = true;
    }
    if (!console)
        return;
    const UINT before = ::GetConsoleOutputCP();
    if (before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        g_codePage = before;
    // An older console refuses the mode, another shows the sequences as text: either shows plain
    // lines only.
    if (!actsOnSequences())
        return;
    for (Mode &mode : g_modes) {
        if (!::GetConsoleMode(mode.handle, &mode.before))
            continue;
        const DWORD wanted
            = mode.before | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
        if (wanted == mode.before)
            mode.sequences = true;
        else if (::SetConsoleMode(mode.handle, wanted))
            mode.changed = mode.sequences = true;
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
    const Mode *mode = modeOf(stream);
    return mode && mode->sequences;
}

int columns(std::FILE *stream)
{
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (!::GetConsoleScreenBufferInfo(handleOf(stream), &info))
        return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

} // namespace console
