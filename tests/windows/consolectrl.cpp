// consolectrl: runs a console program in this console and, each time it is told, sends the program
// what a person's keys or mouse would. For tests that run a Windows program under Wine from a
// Linux script.
//
//   consolectrl [--out FILE] [--err FILE] [--screen FILE] [--report FILE] EVENT TRIGGER PROGRAM
//   [ARGUMENT]...
//
// EVENT, sent each time the file TRIGGER appears (the file is removed):
//   c       Ctrl+C to every process of the console, as the key does
//   break   Ctrl+Break to the program's own process group (it is started in a new one)
//   close   WM_CLOSE to the console's window, as its close button does
//   thread-c, thread-break, thread-close
//           what the console does for each of its processes on that event: a thread started in
//           the program at the system's CtrlRoutine, with the event for it; after a close, the
//           program is ended as Windows ends it, when its handlers return or five seconds on
// --out, --err: the program's standard output and error go to FILE instead of this one's.
// --screen: at the end, the text of the console's screen buffer up to the cursor's line goes to
// FILE, as UTF-8, a line for each row with the blanks at its end taken off.
// --report: this helper's own lines go to FILE instead of standard error: "EVENT sent" or
// "EVENT not sent (ERROR)" for each event, at the end "exit N" (in hex above 255, as the system's
// NTSTATUS values are). The exit status is the program's.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::FILE *g_report = stderr;

BOOL WINAPI keepOn(DWORD)
{
    return TRUE; // a Ctrl+C sent to the whole console is for the program, not this one
}

std::wstring quoted(const wchar_t *argument)
{
    std::wstring out = L"\"";
    for (const wchar_t *p = argument;; ++p) {
        int slashes = 0;
        while (*p == L'\\') {
            ++p;
            ++slashes;
        }
        if (!*p) {
            out.append(slashes * 2, L'\\');
            break;
        }
        if (*p == L'"')
            out.append(slashes * 2 + 1, L'\\');
        else
            out.append(slashes, L'\\');
        out += *p;
    }
    return out + L"\"";
}

bool isEnding(HANDLE process)
{
    const auto sleep = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void *>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "Sleep")));
    const HANDLE probe = ::CreateRemoteThread(process, nullptr, 0, sleep, nullptr, 0, nullptr);
    if (!probe)
        return true;
    ::CloseHandle(probe);
    return false;
}

BOOL dispatch(HANDLE process, DWORD type)
{
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void *>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    if (!routine)
        return FALSE;
    const HANDLE thread = ::CreateRemoteThread(process, nullptr, 0, routine,
        reinterpret_cast<void *>(static_cast<ULONG_PTR>(type)), 0, nullptr);
    if (!thread)
        return FALSE;
    // The window closed: Windows ends the process once its handlers are done, or after five
    // seconds, whichever comes first. A process that is ending by itself ends the handler's
    // thread too; it takes no new thread, and is left to end.
    if (type == CTRL_CLOSE_EVENT) {
        const HANDLE both[2] = { thread, process };
        const DWORD first = ::WaitForMultipleObjects(2, both, FALSE, 5000);
        if (first == WAIT_OBJECT_0 && isEnding(process))
            ::WaitForSingleObject(process, INFINITE);
        else if (first != WAIT_OBJECT_0 + 1)
            ::TerminateProcess(process, STATUS_CONTROL_C_EXIT);
    }
    ::CloseHandle(thread);
    return TRUE;
}

BOOL send(const std::wstring &event, const PROCESS_INFORMATION &child)
{
    if (event == L"c")
        return ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    if (event == L"break")
        return ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, child.dwProcessId);
    if (event == L"close") {
        const HWND window = ::GetConsoleWindow();
        return window && ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (event == L"thread-c")
        return dispatch(child.hProcess, CTRL_C_EVENT);
    if (event == L"thread-break")
        return dispatch(child.hProcess, CTRL_BREAK_EVENT);
    if (event == L"thread-close")
        return dispatch(child.hProcess, CTRL_CLOSE_EVENT);
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

HANDLE inheritable(const wchar_t *path)
{
    SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
    return ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool saveScreen(const wchar_t *path)
{
    const HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (screen == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(screen, &info))
        return false;
    std::FILE *out = ::_wfopen(path, L"wb");
    if (!out)
        return false;
    std::wstring row(info.dwSize.X, L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD got = 0;
        ::ReadConsoleOutputCharacterW(screen, row.data(), info.dwSize.X, COORD { 0, y }, &got);
        std::wstring text = row.substr(0, got);
        text.erase(text.find_last_not_of(L' ') + 1);
        char bytes[4096];
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
            bytes, sizeof bytes, nullptr, nullptr);
        std::fwrite(bytes, 1, n, out);
        std::fputc('\n', out);
    }
    std::fclose(out);
    ::CloseHandle(screen);
    return true;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    const wchar_t *screen = nullptr;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == L'-'; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--out") {
            startup.hStdOutput = inheritable(argv[i + 1]);
            startup.dwFlags |= STARTF_USESTDHANDLES;
        } else if (option == L"--err") {
            startup.hStdError = inheritable(argv[i + 1]);
            startup.dwFlags |= STARTF_USESTDHANDLES;
        } else if (option == L"--screen") {
            screen = argv[i + 1];
        } else if (option == L"--report") {
            g_report = ::_wfopen(argv[i + 1], L"wb");
            if (!g_report)
                return 2;
            std::setvbuf(g_report, nullptr, _IONBF, 0);
        } else {
            break;
        }
    }
    if (argc - i < 3) {
        std::fputs("usage: consolectrl [--out FILE] [--err FILE] [--screen FILE] [--report FILE] "
                   "EVENT TRIGGER "
                   "PROGRAM [ARGUMENT]...\n",
            stderr);
        return 2;
    }
    const std::wstring event = argv[i];
    const wchar_t *trigger = argv[i + 1];
    std::wstring command;
    for (int k = i + 2; k < argc; ++k)
        command += (k > i + 2 ? L" " : L"") + quoted(argv[k]);
    ::SetConsoleCtrlHandler(keepOn, TRUE);

    PROCESS_INFORMATION child {};
    const DWORD flags = event == L"break" ? CREATE_NEW_PROCESS_GROUP : 0;
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
            &startup, &child)) {
        std::fprintf(g_report, "cannot start the program (%lu)\n", ::GetLastError());
        return 2;
    }
    while (::WaitForSingleObject(child.hProcess, 50) == WAIT_TIMEOUT) {
        if (::GetFileAttributesW(trigger) == INVALID_FILE_ATTRIBUTES)
            continue;
        ::DeleteFileW(trigger);
        if (send(event, child))
            std::fprintf(g_report, "%ls sent\n", event.c_str());
        else
            std::fprintf(g_report, "%ls not sent (%lu)\n", event.c_str(), ::GetLastError());
    }
    DWORD status = 0;
    ::GetExitCodeProcess(child.hProcess, &status);
    if (screen && !saveScreen(screen))
        std::fprintf(g_report, "screen not saved (%lu)\n", ::GetLastError());
    std::fprintf(g_report, status > 255 ? "exit 0x%lX\n" : "exit %lu\n", status);
    return static_cast<int>(status);
}
