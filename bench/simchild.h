#pragma once

// A virtual module (ZAM_SIM_PATH) as a child process for as long as a measurement needs it.

#include <QProcess>
#include <QString>
#include <QStringList>

struct Sim
{
    explicit Sim(QStringList arguments)
    {
        process.start(QStringLiteral(ZAM_SIM_PATH), arguments);
        process.waitForStarted();
        while (!process.canReadLine() && process.waitForReadyRead(5000)) { }
        path = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~Sim()
    {
        process.terminate();
        process.waitForFinished();
    }
    QProcess process;
    QString path;
};
