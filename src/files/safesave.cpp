#include "files/safesave.h"

#include "files/linkrule.h"
#include "files/safesave_p.h"

#include <QFile>
#include <QSaveFile>

using safesave::isSpecialFile;
using safesave::writeInPlace;

SaveResult saveFileSafely(const QString &path, const std::string &content, ReaderWait wait)
{
    // A save resolves a link itself and renames over its target, past the system's guard: the
    // guard's rule is kept here.
    if (!linksMayBeFollowed(QFile::encodeName(path).toStdString()))
        return SaveResult::CannotCreate;
    // Renaming a temporary file over /dev/null or a FIFO would put a regular file in its place.
    if (isSpecialFile(path))
        return writeInPlace(path, content, wait);
    // Unbuffered, so that a short write shows in write() itself: a buffered one would surface in
    // commit()'s final flush, whose failure QSaveFile lets pass, putting a cut file in place.
    // QSaveFile follows a symbolic link and replaces the file it names, keeping the link.
    QSaveFile file(path);
    // A file its user may write, in a folder where no temporary file can be made beside it, is
    // written in place as a last resort: refusing would keep the user from saving over it at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::CannotCreate;
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) == size && file.flush() && file.commit())
        return SaveResult::Done;
    file.cancelWriting();
    return SaveResult::WriteFailed;
}
