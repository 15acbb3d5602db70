#pragma once

// The POSIX half of specialfiles.h: a device node, a FIFO, symbolic links.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// What the path itself is (a link is not followed): "file", "folder", "character device 1,3",
// "block device 8,0", "fifo", "socket", "link to NAME", "nothing".
inline QString pathKind(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(name.constData(), target, sizeof target);
        return QStringLiteral("link to ") + QFile::decodeName(QByteArray(target, n < 0 ? 0 : n));
    }
    if (S_ISREG(info.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("%1 device %2,%3")
            .arg(S_ISCHR(info.st_mode) ? QStringLiteral("character") : QStringLiteral("block"))
            .arg(major(info.st_rdev))
            .arg(minor(info.st_rdev));
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("other");
}

// The reading end of a FIFO, opened without waiting for a writer: a save into the FIFO then
// neither blocks nor meets a closed pipe.
class FifoReader
{
public:
    explicit FifoReader(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK))
    {
    }
    ~FifoReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // What has been written so far.
    QByteArray readAll()
    {
        QByteArray all;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            all.append(buffer, n);
        return all;
    }

private:
    int m_fd;
};

// Should a write into a FIFO wait for a reader, this one comes after 20 s and drains the FIFO
// until finish(), so that the test fails instead of hanging.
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
            while (!m_finished.wait_for(lock, std::chrono::milliseconds(10), done))
                reader.readAll();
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

// The targets by name, each made in dir; returns the name to save to, empty when it cannot be
// made here (a device node needs root):
//   "device"          null.zam, a character device with /dev/null's numbers (1,3): what is
//                     written to it is dropped
//   "fifo"            pipe.zam, a FIFO
//   "link"            link.zam, a link to target.zam beside it, which holds older bytes
//   "link to device"  link.zam, a link to null.zam as "device" makes it
//   "dangling link"   link.zam, a link to target.zam, which does not exist yet
inline QString makeTarget(const QDir &dir, const QString &kind)
{
    const auto made = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto device = [&]() {
        return ::mknod(
                   QFile::encodeName(made("null.zam")).constData(), S_IFCHR | 0666, makedev(1, 3))
            == 0;
    };
    const auto link = [&](const char *to) {
        return ::symlink(to, QFile::encodeName(made("link.zam")).constData()) == 0;
    };
    if (kind == QLatin1String("device"))
        return device() ? made("null.zam") : QString();
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(made("pipe.zam")).constData(), 0600) == 0
            ? made("pipe.zam")
            : QString();
    if (kind == QLatin1String("link")) {
        QFile target(made("target.zam"));
        if (!target.open(QIODevice::WriteOnly) || target.write("older bytes\n") != 12)
            return {};
        return link("target.zam") ? made("link.zam") : QString();
    }
    if (kind == QLatin1String("link to device"))
        return device() && link("null.zam") ? made("link.zam") : QString();
    if (kind == QLatin1String("dangling link"))
        return link("target.zam") ? made("link.zam") : QString();
    return {};
}
