// A Windows console takes the bytes a program writes in its output code page, which is the
// console's, shared with every program in it and seldom UTF-8: text for a console is written as
// the characters themselves instead. Escape sequences are interpreted only when asked for
// (Windows 10 and later); the mode that asks is set for this run and put back at its end, as the
// console outlives zamctl and the shell in it expects its own.
#include "cli/console.h"

#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <string>
#include <windows.h>

namespace console {

namespace {

struct Stream
{
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool console = false;
    DWORD before = 0; // the console's output mode as found
    bool changed = false;
    bool sequences = false;
};
Stream g_streams[2]; // standard output, standard error

HANDLE handleOf(std::FILE *stream)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

Stream *streamOf(std::FILE *stream)
{
    if (stream == stdout)
        return &g_streams[0];
    if (stream == stderr)
        return &g_streams[1];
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
    bool anyConsole = false;
    for (std::FILE *file : { stdout, stderr }) {
        Stream &stream = *streamOf(file);
        stream.handle = handleOf(file);
        stream.console = ::GetConsoleMode(stream.handle, &stream.before) != 0;
        anyConsole = anyConsole || stream.console;
    }
    // An older console refuses the mode, another shows the sequences as text: either shows plain
    // lines only.
    if (!anyConsole || !actsOnSequences())
        return;
    for (Stream &stream : g_streams) {
        DWORD mode = 0;
        if (!stream.console || !::GetConsoleMode(stream.handle, &mode))
            continue;
        const DWORD wanted = mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
        // Standard output and error are often the one console: its mode is put back once.
        if (wanted == mode)
            stream.sequences = true;
        else if (::SetConsoleMode(stream.handle, wanted))
            stream.changed = stream.sequences = true;
    }
}

void restore()
{
    std::fflush(stdout);
    std::fflush(stderr);
    for (Stream &stream : g_streams) {
        if (stream.changed)
            ::SetConsoleMode(stream.handle, stream.before);
        stream.changed = false;
    }
}

bool write(std::FILE *file, std::string_view text)
{
    const Stream *stream = streamOf(file);
    if (!stream || !stream->console)
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Whatever was written before through the C library comes first.
    std::fflush(file);
    if (text.empty())
        return true;
    std::wstring wide(text.size(), L'\0');
    wide.resize(::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
        wide.data(), static_cast<int>(wide.size())));
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        if (!::WriteConsoleW(stream->handle, wide.data() + done,
                static_cast<DWORD>(wide.size() - done), &written, nullptr)
            || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool drawsInPlace(std::FILE *file)
{
    const Stream *stream = streamOf(file);
    return stream && stream->sequences;
}

int columns(std::FILE *file)
{
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (!::GetConsoleScreenBufferInfo(handleOf(file), &info))
        return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

} // namespace console
