#pragma once

// Runs zamctl (ZAMCTL_PATH) as a child process and keeps what it printed.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>

struct ZamctlRun
{
    int status = -1; // -1: it did not end in time; -2: it crashed
    QByteArray out;
    QByteArray err;
};

// What a started zamctl printed once it has ended, within timeoutMs (killed after it).
inline ZamctlRun finishZamctl(QProcess &process, int timeoutMs = 30000)
{
    ZamctlRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// childSetup, when given, runs in the child before zamctl starts (to drop root, set a limit);
// program, when given, is a copy of zamctl to run instead.
inline ZamctlRun runZamctl(const QStringList &arguments, const QProcessEnvironment &environment,
    int timeoutMs = 30000, const std::function<void()> &childSetup = {},
    const QString &program = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(program.isEmpty() ? QStringLiteral(ZAMCTL_PATH) : program, arguments);
    return finishZamctl(process, timeoutMs);
}
