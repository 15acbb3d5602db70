#pragma once

// Runs the virtual module as a child process on its own pseudo-terminal.

#include "../childsignal.h"
#include "model/tables.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <array>
#include <csignal>

class SimProcess
{
public:
    // Starts zam-sim with the line emulation off and a frame log; memory, when given, is its
    // starting memory.
    explicit SimProcess(QStringList arguments = {}, const zam::Image *memory = nullptr)
    {
        if (memory) {
            setNextMemory(*memory);
            arguments << QStringLiteral("--memory") << m_dir.filePath(QStringLiteral("memory.txt"));
        }
        if (!arguments.contains(QStringLiteral("--delay")))
            arguments << QStringLiteral("--no-delay");
        arguments.removeAll(QStringLiteral("--delay"));
        arguments << QStringLiteral("--log") << m_dir.filePath(QStringLiteral("frames.log"))
                  << QStringLiteral("--dump") << m_dir.filePath(QStringLiteral("dump.txt"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(ZAM_SIM_PATH), arguments);
        if (m_process.waitForStarted(5000)) {
            while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) { }
            path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        }
    }
    ~SimProcess() { stop(); }

    // Ends the module; its memory can then be read.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    bool stoppedCleanly() const
    {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // Every frame so far: "< ?042", "> \x05\x0D", ...
    QStringList frames() const
    {
        QFile file(m_dir.filePath(QStringLiteral("frames.log")));
        file.open(QIODevice::ReadOnly);
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The requests only, without notes.
    QStringList requests() const
    {
        QStringList result;
        for (const QString &line : frames()) {
            if (line.startsWith(QLatin1String("< ")))
                result << line.mid(2).section(QLatin1String("  ("), 0, 0);
        }
        return result;
    }

    // Pulls the module out or plugs a fresh one in, and waits until the module has done so.
    bool toggleModule() { return signalModule(SIGUSR1, 1); }

    // The module pulled out and a new one plugged in, in one step: no probe can find the slot
    // empty in between.
    bool swapModule() { return signalModule(SIGUSR2, 2); }

    // What the next module plugged in holds; the module must have been started with a memory.
    void setNextMemory(const zam::Image &memory)
    {
        QFile file(m_dir.filePath(QStringLiteral("memory.txt")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&file);
        for (int a = 0; a < zam::kAddressCount; ++a)
            out << QString::asprintf("%03d %d\n", a, memory[a]);
    }

    qint64 pid() const { return m_process.processId(); }

    zam::Image memory()
    {
        stop();
        return dump();
    }

    // The memory as last dumped: at exit, or by the last module pulled out.
    zam::Image dump() const
    {
        zam::Image image {};
        QFile file(m_dir.filePath(QStringLiteral("dump.txt")));
        file.open(QIODevice::ReadOnly);
        // "NNN V" in decimal; the leading zeros are no octal.
        const QStringList lines
            = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char(' '));
            const int address = fields.value(0).toInt(nullptr, 10);
            if (fields.size() == 2 && address >= 0 && address < zam::kAddressCount)
                image[address] = static_cast<std::uint8_t>(fields[1].toInt(nullptr, 10));
        }
        return image;
    }

    QString path;

private:
    // Sends the signal and waits for the log to show marks more modules plugged in or pulled out.
    bool signalModule(int signal, qsizetype marks)
    {
        const auto count = [this] {
            return frames().filter(QRegularExpression(QStringLiteral("^# module"))).size();
        };
        const qsizetype before = count();
        if (!signalChild(m_process, signal))
            return false;
        return QTest::qWaitFor([&] { return count() >= before + marks; }, 5000);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

// A memory in which every address holds a different byte, one of them CR.
inline zam::Image distinctMemory()
{
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>((a * 37 + 11) % 256);
    image[10] = 0x0D;
    return image;
}
