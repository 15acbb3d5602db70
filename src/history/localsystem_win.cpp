// The process table and the account through the Windows API.
#include "history/localsystem.h"

#include <windows.h>

#include <lmcons.h>

namespace zam::history::local {

namespace {

// FILETIME counts 100 ns steps from 1601; the epoch is 11644473600 s later.
qint64 epochSeconds(const FILETIME &time)
{
    const quint64 ticks = (quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return qint64(ticks / 10000000ULL) - 11644473600LL;
}

} // namespace

bool processRunning(qint64 pid, qint64 startedBy)
{
    if (pid <= 0 || pid > qint64(MAXDWORD))
        return false;
    const HANDLE process
        = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process) {
        // Another user's process, or one with more rights, is there all the same.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    // A process that has ended stays there for as long as a handle to it is open; its handle is
    // signalled then, which no exit code can fake (STILL_ACTIVE is a number a program may return).
    DWORD code = 0;
    FILETIME created {}, exited {}, kernel {}, user {};
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT
        && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    const bool known = GetProcessTimes(process, &created, &exited, &kernel, &user);
    CloseHandle(process);
    // Windows hands a number out again within seconds, far sooner than Linux does.
    return running && (!known || epochSeconds(created) <= startedBy);
}

QString accountName()
{
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (!GetUserNameW(name, &size) || size == 0)
        return {};
    return QString::fromWCharArray(name, int(size) - 1); // size counts the terminating zero
}

QString passwordFileName()
{
    return QStringLiteral("%APPDATA%\\postgresql\\pgpass.conf");
}

QString certificateExample()
{
    return QStringLiteral("C:\\ssl\\company-ca.crt");
}

} // namespace zam::history::local
