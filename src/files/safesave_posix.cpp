// Special files, writing in place and the replacement, through POSIX calls and Qt's QSaveFile.
#include "files/safesave_p.h"

#include <QFile>
#include <QSaveFile>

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

// QSaveFile writes an unnamed file where the system has them, syncs it and renames it over the
// target, keeping the target's permissions; it follows a symbolic link and replaces the file it
// names, keeping the link.
struct Replacement::Private
{
    explicit Private(const QString &path)
        : file(path)
    {
    }
    QSaveFile file;
};

Replacement::Replacement(const QString &path)
    : d(std::make_unique<Private>(path))
{
}

Replacement::~Replacement() = default; // an uncommitted QSaveFile leaves the target alone

bool Replacement::open()
{
    // A file its user may write, in a folder where no temporary file can be made beside it, is
    // written in place as a last resort: refusing would keep the user from saving over it at all.
    d->file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write shows in write() itself: a buffered one would surface in
    // commit()'s final flush, whose failure QSaveFile lets pass, putting a cut file in place.
    return d->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool Replacement::write(const char *data, qint64 size)
{
    if (d->file.write(data, size) == size)
        return true;
    d->file.cancelWriting();
    return false;
}

bool Replacement::commit()
{
    if (d->file.flush() && d->file.commit())
        return true;
    d->file.cancelWriting();
    return false;
}

} // namespace safesave

QString qtOpenName(const QString &path)
{
    return path;
}
