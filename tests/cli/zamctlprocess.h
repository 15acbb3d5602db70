#pragma once

// Runs zamctl (ZAMCTL_PATH) as a child process and keeps what it printed.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct ZamctlRun
{
    int status = -1; // -1: it did not end in time; -2: it crashed
    QByteArray out;
    QByteArray err;
};

inline ZamctlRun runZamctl(
    const QStringList &arguments, const QProcessEnvironment &environment, int timeoutMs = 30000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZAMCTL_PATH), arguments);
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
