#pragma once

#include <QProcess>

#include <csignal>
#include <sys/types.h>

// Signals a test's child process. A QProcess that has already ended reports process id 0, and
// kill(0, ...) would signal the whole process group: the test runner and every test beside it.
inline bool signalChild(const QProcess &process, int signal)
{
    const auto pid = static_cast<pid_t>(process.processId());
    return pid > 0 && ::kill(pid, signal) == 0;
}
