// Special files and writing in place, through POSIX calls.
#include "files/safesave_p.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safesave {

// Whether path (through any links) names something that exists and is neither a regular file
// nor a folder: a device, a FIFO, a socket.
bool isSpecialFile(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

SaveResult writeInPlace(const QString &path, const std::string &content, ReaderWait wait)
{
    // Without waiting, a FIFO that nobody reads fails the open at once instead of holding it
    // (and a window) for good; the writes then block as usual.
    const int fd = ::open(QFile::encodeName(path).constData(),
        O_WRONLY | O_TRUNC | O_CLOEXEC | (wait == ReaderWait::DoNotWait ? O_NONBLOCK : 0));
    if (fd < 0)
        return SaveResult::CannotCreate;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return SaveResult::CannotCreate;
    }
    QFile file;
    if (!file.open(
            fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return SaveResult::CannotCreate;
    }
    const auto size = static_cast<qint64>(content.size());
    return file.write(content.data(), size) == size ? SaveResult::Done : SaveResult::WriteFailed;
}

} // namespace safesave
