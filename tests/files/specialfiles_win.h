#pragma once

// The Windows half of specialfiles.h. A named pipe is Windows' FIFO, in a namespace of its own:
// the FIFO a test names in its folder (pipe.zam) is the pipe \\.\pipe\zam-test-PID-HASH-pipe.zam,
// which exists while its reader serves it.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <windows.h>

inline bool isPipeName(const QString &path)
{
    return path.startsWith(QLatin1String("\\\\.\\pipe\\"), Qt::CaseInsensitive);
}

// The pipe that stands for a FIFO of that path.
inline QString pipeFor(const QString &path)
{
    if (isPipeName(path))
        return path;
    const QByteArray hash = QCryptographicHash::hash(
        QDir::cleanPath(QDir::fromNativeSeparators(path)).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("\\\\.\\pipe\\zam-test-%1-%2-%3")
        .arg(GetCurrentProcessId())
        .arg(QString::fromLatin1(hash.toHex().left(12)), QFileInfo(path).fileName());
}

inline QString pathKind(const QString &path)
{
    if (isPipeName(path))
        return QStringLiteral("fifo");
    // By the name it has in the folder: a reserved name is looked up as a file, not the device.
    const QString name = QStringLiteral("\\\\?\\")
        + QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(name.utf16()));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return QStringLiteral("nothing");
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return QStringLiteral("link to ") + QFileInfo(QFileInfo(path).symLinkTarget()).fileName();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return QStringLiteral("folder");
    return QStringLiteral("file");
}

// The server end of the pipe, without a thread: readAll() takes what its writers have put in so
// far, as a read of a FIFO opened without waiting does. Some instances listen all the while, so a
// writer (or a look at the pipe) always finds one.
class FifoReader
{
public:
    explicit FifoReader(const QString &path)
        : m_name(pipeFor(path))
    {
        listen(0);
    }
    ~FifoReader()
    {
        for (const HANDLE pipe : m_pipes)
            CloseHandle(pipe);
    }
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    bool isOpen() const { return !m_pipes.empty(); }
    // What has been written so far.
    QByteArray readAll()
    {
        QByteArray all;
        std::vector<HANDLE> open;
        int listening = 0;
        for (const HANDLE pipe : m_pipes) {
            for (;;) {
                DWORD available = 0;
                if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
                    if (GetLastError() == ERROR_BROKEN_PIPE) {
                        CloseHandle(pipe); // its writer has gone, and all it wrote is read
                    } else {
                        open.push_back(pipe); // still listening
                        ++listening;
                    }
                    break;
                }
                if (available == 0) {
                    open.push_back(pipe);
                    break;
                }
                QByteArray chunk(int(available), Qt::Uninitialized);
                DWORD n = 0;
                if (!ReadFile(pipe, chunk.data(), available, &n, nullptr))
                    continue;
                all.append(chunk.constData(), int(n));
            }
        }
        m_pipes = open;
        listen(listening);
        return all;
    }

private:
    void listen(int listening)
    {
        for (; listening < kListening; ++listening) {
            const HANDLE pipe = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(m_name.utf16()),
                PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                PIPE_UNLIMITED_INSTANCES, 65536, 65536, 0, nullptr);
            if (pipe == INVALID_HANDLE_VALUE)
                return;
            m_pipes.push_back(pipe);
        }
    }

    static constexpr int kListening = 4;
    QString m_name;
    std::vector<HANDLE> m_pipes;
};

// Windows opens a pipe that nobody serves at once, with an error; should a write wait for a server
// all the same, this one comes after 20 s, so that the test fails instead of hanging.
class LateFifoReader
{
public:
    explicit LateFifoReader(const QString &path)
        : m_thread([this, path] {
            std::unique_lock lock(m_mutex);
            const auto done = [this] { return m_done; };
            if (m_finished.wait_for(lock, std::chrono::seconds(20), done))
                return;
            m_came = true;
            FifoReader reader(path);
            m_finished.wait(lock, done);
        })
    {
    }
    ~LateFifoReader() { finish(); }
    LateFifoReader(const LateFifoReader &) = delete;
    LateFifoReader &operator=(const LateFifoReader &) = delete;

    // Ends the wait; whether the reader had to come.
    bool finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_came;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_came = false;
    std::thread m_thread; // last: it starts once the members it uses exist
};

inline QString makeTarget(const QDir &dir, const QString &kind)
{
    const auto made = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    // Windows may refuse a link to a user without the right to make one, and Wine makes none.
    const auto link = [&](const char *to) {
        const QString name = QDir::toNativeSeparators(made("link.zam"));
        const QString target = QString::fromLatin1(to);
        return CreateSymbolicLinkW(reinterpret_cast<const wchar_t *>(name.utf16()),
                   reinterpret_cast<const wchar_t *>(target.utf16()),
                   SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
            && pathKind(made("link.zam")).startsWith(QLatin1String("link to "));
    };
    if (kind == QLatin1String("fifo"))
        return pipeFor(made("pipe.zam"));
    if (kind == QLatin1String("link")) {
        QFile target(made("target.zam"));
        if (!target.open(QIODevice::WriteOnly) || target.write("older bytes\n") != 12)
            return {};
        target.close();
        return link("target.zam") ? made("link.zam") : QString();
    }
    if (kind == QLatin1String("dangling link"))
        return link("target.zam") ? made("link.zam") : QString();
    return {}; // no device node; so no link to one
}
