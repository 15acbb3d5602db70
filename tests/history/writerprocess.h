#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// history_writer, a second program on the same history, started with the given arguments; its
// standard error passes through to the test's.
inline QProcess *startWriter(QObject *parent, const QStringList &arguments)
{
    auto *process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(HISTORY_WRITER_PATH), arguments);
    return process;
}

// The next line it says, once said (empty when it said nothing for 10 s).
inline QByteArray waitForLine(QProcess &process)
{
    while (!process.canReadLine() && process.waitForReadyRead(10000)) { }
    return process.readLine().trimmed();
}
